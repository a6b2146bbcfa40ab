/*
 * Fills the class, brand and temperature-coefficient combo boxes from the configuration caches,
 * and moves a wire type between the dialog's fields and the bound values of TYPEWIRES_USER
 * statements. listClasses must come first: it makes class item i stand for config().classWires
 * entry i, which chooseClass and indexOfClass rely on. chooseClass fills brands and betas together
 * with brandIds and betaIds, so item k of each list has its id at position k. showRecord and
 * values convert between ids and items through those lists, so they hold only while the lists
 * match the current class.
 */
#include "handbook/WireTypeFields.h"

#include "data/CConfiguration.h"
#include "data/MainWindowLink.h"
#include "data/UserNumber.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {
CConfiguration &config()
{
    return *g_mainWindowLink->config;
}

// Finds a brand's class by a linear search of markWires; an unknown brand gives 0, which
// indexOfClass turns into -1 unless a class has id 0.
int classOfBrand(int mk_w_id)
{
    for (const MarkWireRec &brand : config().markWires)
        if (brand.mk_w_id == mk_w_id)
            return brand.c_w_id;
    return 0;
}

// The position of a class in classWires is also its item index in the class box; -1 when absent,
// and setCurrentIndex(-1) then leaves no class chosen.
int indexOfClass(int classId)
{
    const QList<ClassWireRec> &classes = config().classWires;
    for (int i = 0; i < classes.size(); ++i)
        if (classes.at(i).id == classId)
            return i;
    return -1;
}
}

void WireTypeFields::listClasses(const std::function<bool(int classId)> &choosable) const
{
    config().loadClassWires();
    config().loadMarkWires();
    config().loadBetaTable();
    classes->clear();
    brands->clear();
    betas->clear();
    auto *items = qobject_cast<QStandardItemModel *>(classes->model());
    for (const ClassWireRec &wireClass : qAsConst(config().classWires)) {
        classes->addItem(wireClass.name);
        // Item count - 1 is the entry just added; once disabled it stays listed but cannot be
        // picked.
        if (!choosable(wireClass.id))
            items->item(classes->count() - 1)->setEnabled(false);
    }
}

void WireTypeFields::chooseClass(int index) const
{
    brands->clear();
    betas->clear();
    brandIds->clear();
    betaIds->clear();
    // The lists are cleared before this check, so -1 or a stale index leaves the brands and
    // coefficients empty.
    if (index < 0 || index >= config().classWires.size())
        return;
    const int classId = config().classWires.at(index).id;
    for (const MarkWireRec &brand : qAsConst(config().markWires)) {
        if (brand.c_w_id != classId)
            continue;
        brands->addItem(brand.name);
        brandIds->append(brand.mk_w_id);
    }
    for (const BetaRec &beta : qAsConst(config().betaTable)) {
        for (const QString &part : beta.name.split(QLatin1Char(';'))) {
            bool whole = false;
            // A beta name is a ';' list of class ids: with classId 2, "2;4" lists the row and "12"
            // does not; the ok flag stops a non-number part, which toInt reads as 0, from matching
            // class 0.
            if (part.toInt(&whole) != classId || !whole)
                continue;
            betas->addItem(beta.val);
            betaIds->append(beta.id);
        }
    }
}

void WireTypeFields::showRecord(const TypeWireRec &record) const
{
    SAl->setText(generalNumberText(record.SAl));
    Sst->setText(generalNumberText(record.Sst));
    dpr->setText(generalNumberText(record.dpr));
    dst->setText(generalNumberText(record.dst));
    mAl->setText(generalNumberText(record.mAl));
    mst->setText(generalNumberText(record.mst));
    r20->setText(generalNumberText(record.r20));
    maxTemp->setText(generalNumberText(record.maxTempInLongTime));
    classes->setCurrentIndex(indexOfClass(classOfBrand(record.mk_w_id)));
    // The class handler preselected the first brand and coefficient: the record's instead.
    brands->setCurrentIndex(brandIds->indexOf(record.mk_w_id));
    // betaIds holds doubles, so b must equal the stored id exactly; -1 from indexOf leaves no
    // coefficient chosen.
    betas->setCurrentIndex(betaIds->indexOf(record.b));
}

TypeWireRec WireTypeFields::typedNumbers() const
{
    TypeWireRec typed;
    typed.SAl = parseUserNumber(SAl->text());
    typed.Sst = parseUserNumber(Sst->text());
    typed.mAl = parseUserNumber(mAl->text());
    typed.mst = parseUserNumber(mst->text());
    typed.dpr = parseUserNumber(dpr->text());
    typed.r20 = parseUserNumber(r20->text());
    typed.dst = parseUserNumber(dst->text());
    typed.maxTempInLongTime = parseUserNumber(maxTemp->text());
    return typed;
}

QVector<QVariant> WireTypeFields::values(const QString &name, double dst) const
{
    const TypeWireRec typed = typedNumbers();
    // QList::value gives 0 for index -1, so a missing brand or coefficient choice binds 0; the
    // order is that of insertColumns.
    return {name,
            brandIds->value(brands->currentIndex()),
            typed.SAl,
            typed.Sst,
            typed.mAl,
            typed.mst,
            typed.dpr,
            typed.r20,
            betaIds->value(betas->currentIndex()),
            dst,
            typed.maxTempInLongTime};
}

QString WireTypeFields::insertColumns()
{
    return QStringLiteral("(name, mk_w_id, sal, sst, mal, mst, dpr, r20, b, dst, maxTempInLongTime)");
}

RefBookStatement WireTypeFields::updateStatement(const QString &name, double dst, int t_w_id) const
{
    QVector<QVariant> bound = values(name, dst);
    // $12, the WHERE id, follows the eleven shared values.
    bound << storedWireTypeId(t_w_id);
    return {QStringLiteral("UPDATE TYPEWIRES_USER SET name=$1, mk_w_id=$2, sal=$3, sst=$4, mal=$5, mst=$6, dpr=$7, "
                           "r20=$8, b=$9, dst=$10, maxTempInLongTime=$11 WHERE t_w_id=$12"),
            bound};
}
