/*
 * Edits line segments through CNetworkEditBase: bind receives the required wire-type list, the
 * name field and the two number fields, and the base calls the overrides to fill, journal, check
 * and write. Both add and edit read the segment chosen in the tree for its wire type, and the
 * segment belongs to the line tree()->selectedLineId. As the user leaves the length or wire-count
 * field, an event filter range-checks it; that check only warns and colours.
 */
#include "handbook/CaddSublineForm.h"
#include "ui_CaddSublineForm.h"

#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "data/MainWindowLink.h"
#include "data/RangeCheck.h"
#include "data/UserAccess.h"
#include "data/UserNumber.h"
#include "handbook/CsubstationLineForm.h"
#include "handbook/SegmentWrites.h"

#include <QFocusEvent>
#include <QMessageBox>

CaddSublineForm::CaddSublineForm(QWidget *parent)
    : CNetworkEditBase(parent)
    , ui(new Ui::CaddSublineForm)
{
    ui->setupUi(this);
    RefBookEditSetup setup;
    setup.addTitle = QStringLiteral("Добавить новый участок");
    setup.editTitle = QStringLiteral("Изменить выбранный участок");
    setup.journalCategory = QStringLiteral("Vintaro.handbook.addSublineForm");
    // A segment without a name could not be told from the others of its line.
    setup.required = {ui->typeWiresComboBox};
    setup.names = {ui->nameTextBox};
    // The length is stored as the program writes numbers; a wire count must be whole.
    setup.numbers = {{ui->lengthTextBox, ui->label_5, false, true}, {ui->numberWiresTextBox, ui->label_6, true}};
    bind(setup);
    // Without these filters eventFilter never sees the two fields lose focus, and the range
    // warnings do not appear.
    ui->lengthTextBox->installEventFilter(this);
    ui->numberWiresTextBox->installEventFilter(this);
}

CaddSublineForm::~CaddSublineForm()
{
    delete ui;
}

bool CaddSublineForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only leaving the field counts, not another window (such as the warning itself) taking the focus.
    const auto leftField = [event] {
        if (event->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    };
    // The event is always passed on to the base afterwards, so the check never swallows the focus
    // change.
    if (leftField()) {
        if (watched == ui->lengthTextBox)
            checkValueInRanges(QStringLiteral("lenghtLine"), parseUserNumber(ui->lengthTextBox->text()),
                               ui->lengthTextBox);
        else if (watched == ui->numberWiresTextBox)
            checkValueInRanges(QStringLiteral("nWires"), parseUserNumber(ui->numberWiresTextBox->text()),
                               ui->numberWiresTextBox);
    }
    return CNetworkEditBase::eventFilter(watched, event);
}

void CaddSublineForm::checkValueInRanges(const QString &code, double value, QLineEdit *field)
{
    const CConfiguration *config = g_mainWindowLink->config;
    const RangeRec *range = findRange(config->ranges, code);
    // A code without a configured range, or checking switched off, leaves the field's colour as it
    // was.
    if (!range || !config->checkRanges)
        return;
    const bool outside = isOutsideRange(*range, value);
    if (outside)
        QMessageBox::warning(this, QStringLiteral("Внимание"), outOfRangeText(*range));
    // The colour is set on each check, so a value brought back into range loses its red.
    colourRangeValue(field, outside);
}

CaddSublineForm::StoredSegment CaddSublineForm::readChosenSegment() const
{
    StoredSegment segment;
    PGresult *result = nullptr;
    // Row 0 is read only when execQueryParams returns more than 0, so with no segment chosen or
    // its row gone the defaults stay; clearResult runs on both paths.
    if (g_dbConnection.execQueryParams(
            QStringLiteral("SELECT name, length, p_count, t_w_id FROM LINESEGMENT WHERE l_s_id=$1"),
            {tree()->selectedSegmentId}, result)
        > 0) {
        segment.name = cellText(result, 0, 0);
        segment.length = cellDouble(result, 0, 1);
        segment.wires = cellInt(result, 0, 2);
        segment.wireTypeId = cellInt(result, 0, 3);
    }
    g_dbConnection.clearResult(result);
    return segment;
}

void CaddSublineForm::fillWireTypes(int wireTypeId)
{
    CConfiguration *config = g_mainWindowLink->config;
    config->loadTypeWires();
    ui->typeWiresComboBox->clear();
    for (const TypeWireRec &type : qAsConst(config->typeWires))
        ui->typeWiresComboBox->addItem(type.name, type.t_w_id);
    const int chosen = ui->typeWiresComboBox->findData(wireTypeId);
    // For id 0 (no stored segment) or an id not in the list, findData gives -1 and the first type
    // is picked.
    ui->typeWiresComboBox->setCurrentIndex(chosen >= 0 ? chosen : 0);
}

void CaddSublineForm::showForAdd()
{
    // A new segment starts with the wire type of the segment chosen last.
    fillWireTypes(readChosenSegment().wireTypeId);
    ui->nameTextBox->clear();
    ui->lengthTextBox->clear();
    ui->numberWiresTextBox->clear();
}

void CaddSublineForm::showForEdit()
{
    const StoredSegment segment = readChosenSegment();
    fillWireTypes(segment.wireTypeId);
    ui->nameTextBox->setText(segment.name);
    ui->lengthTextBox->setText(generalNumberText(segment.length));
    ui->numberWiresTextBox->setText(QString::number(segment.wires));
}

void CaddSublineForm::journalTypedValues()
{
    journal.info(QStringLiteral("Участок:") + ui->nameTextBox->text());
    journal.info(QStringLiteral("ID:") + QString::number(tree()->selectedLineId));
    journal.info(QStringLiteral("Протяжённость:") + ui->lengthTextBox->text());
    journal.info(QStringLiteral("Кол-во проводов в фазе:") + ui->numberWiresTextBox->text());
    journal.info(QStringLiteral("Тип провода:") + ui->typeWiresComboBox->currentText());
}

CNetworkEditBase::NameCheck CaddSublineForm::nameCheck()
{
    // The name is checked only within the chosen line: the same name on another line passes
    // without the question.
    return {{QStringLiteral("SELECT l_s_id FROM LINESEGMENT WHERE Name=$1 AND l_id=$2"),
             {ui->nameTextBox->text(), tree()->selectedLineId}},
            QStringLiteral("Участок с таким именем существует, создать?")};
}

// Parameters $1 to $5 of both statements, in this order: name, line, length, wires, wire type id.
// Wire-count text that toInt cannot read becomes 0.
QVector<QVariant> CaddSublineForm::segmentValues() const
{
    // The fields have passed the number checks; the length shows the form it is stored in.
    return {ui->nameTextBox->text(), tree()->selectedLineId, parseUserNumber(ui->lengthTextBox->text()),
            ui->numberWiresTextBox->text().toInt(), ui->typeWiresComboBox->currentData().toInt()};
}

RefBookStatement CaddSublineForm::insertStatement()
{
    // The five segment values go through withUsersNetwork before use; the insert is paired with a
    // lookup of the chosen line.
    return {insertSegmentSql(), withUsersNetwork(segmentValues()), QStringLiteral("SELECT 1 FROM LINE WHERE l_id=$1"),
            tree()->selectedLineId};
}

RefBookStatement CaddSublineForm::updateStatement()
{
    // $6 is the segment and $7 g_userStationId. The condition is applied both to the line the
    // segment has now (l_id) and to the one it is given ($2), so neither may fail it.
    QVector<QVariant> values = segmentValues();
    values << tree()->selectedSegmentId << g_userStationId;
    return {QStringLiteral("UPDATE LINESEGMENT SET Name=$1, l_id=$2, length=$3, p_count=$4, t_w_id=$5 WHERE l_s_id=$6 AND ")
                + lineInUsersNetwork(QStringLiteral("l_id"), 7) + QStringLiteral(" AND ")
                + lineInUsersNetwork(QStringLiteral("$2::int"), 7),
            values, QStringLiteral("SELECT 1 FROM LINESEGMENT WHERE l_s_id=$1"), tree()->selectedSegmentId};
}

void CaddSublineForm::on_pushButton_clicked()
{
    save();
}

void CaddSublineForm::on_pushButton_2_clicked()
{
    cancel();
}
