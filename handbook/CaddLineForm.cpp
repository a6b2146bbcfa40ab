/*
 * Edits overhead lines in table LINE, following the network tree returned by tree(). fillLists
 * reloads substations, voltage classes and lines, and fills the two combo boxes with names and
 * their keys as item data. Adding proposes a name from the chosen class and substation; editing
 * shows the name and class of the tree's selected line. Both statements carry
 * substationInUsersNetwork conditions, and each also carries an existence query with its key.
 * Picking a substation in the box writes it back to the tree.
 */
#include "handbook/CaddLineForm.h"
#include "ui_CaddLineForm.h"

#include "data/CConfiguration.h"
#include "data/CurrentUser.h"
#include "data/MainWindowLink.h"
#include "data/UserAccess.h"
#include "data/UserNumber.h"
#include "handbook/CsubstationLineForm.h"

CaddLineForm::CaddLineForm(QWidget *parent)
    : CNetworkEditBase(parent)
    , ui(new Ui::CaddLineForm)
{
    ui->setupUi(this);
    RefBookEditSetup setup;
    setup.addTitle = QStringLiteral("Добавить линию");
    setup.editTitle = QStringLiteral("Изменить выбранную линию");
    setup.journalCategory = QStringLiteral("Vintaro.handbook.addLineForm");
    // A line without a substation or voltage class would vanish from every list,
    // one without a name could not be told from the others.
    setup.required = {ui->oneSubstationComboBox, ui->comboBox1};
    setup.names = {ui->nameTextBox};
    bind(setup);
}

CaddLineForm::~CaddLineForm()
{
    delete ui;
}

void CaddLineForm::fillLists()
{
    CConfiguration *config = g_mainWindowLink->config;
    config->loadSubstations();
    config->loadVoltages();
    config->loadLines();
    ui->oneSubstationComboBox->clear();
    for (const SubstationRec &substation : qAsConst(config->substations))
        ui->oneSubstationComboBox->addItem(substation.name, substation.sbs_id);
    // If the tree's substation is not in the list, findData gives -1 and the first substation
    // becomes current.
    const int chosen = ui->oneSubstationComboBox->findData(tree()->selectedSubstationId);
    ui->oneSubstationComboBox->setCurrentIndex(chosen >= 0 ? chosen : 0);
    ui->comboBox1->clear();
    for (const VoltageRec &voltage : qAsConst(config->voltages))
        ui->comboBox1->addItem(generalNumberText(voltage.value), voltage.vlt_id);
}

void CaddLineForm::showForAdd()
{
    fillLists();
    // For example, class "110" and substation "X" give "ВЛ  110 X", with two spaces after "ВЛ".
    ui->nameTextBox->setText(QStringLiteral("ВЛ  ") + ui->comboBox1->currentText() + QLatin1Char(' ')
                             + ui->oneSubstationComboBox->currentText());
}

void CaddLineForm::showForEdit()
{
    fillLists();
    // This is a linear search of the reloaded lines. If none matches, the name keeps its previous
    // text and the first voltage class stays current.
    for (const LineRec &line : qAsConst(g_mainWindowLink->config->lines)) {
        if (line.l_id == tree()->selectedLineId) {
            ui->nameTextBox->setText(line.name);
            // The substation box stays on the tree's substation from fillLists. A line whose class
            // is missing from the list gets index -1, which leaves no class chosen.
            ui->comboBox1->setCurrentIndex(ui->comboBox1->findData(line.vlt_id));
            return;
        }
    }
}

int CaddLineForm::chosenSubstationId() const
{
    // With nothing chosen, currentData is an invalid QVariant, and toInt gives 0.
    return ui->oneSubstationComboBox->currentData().toInt();
}

int CaddLineForm::chosenVoltageId() const
{
    return ui->comboBox1->currentData().toInt();
}

CNetworkEditBase::NameCheck CaddLineForm::nameCheck()
{
    // A name counts as a duplicate only within the same substation, and the message lets the user
    // create the line anyway.
    return {{QStringLiteral("SELECT l_id FROM LINE WHERE Name=$1 AND sbs_id=$2"),
             {ui->nameTextBox->text(), chosenSubstationId()}},
            QStringLiteral("Линия с таким именем существует, создать?")};
}

RefBookStatement CaddLineForm::insertStatement()
{
    // INSERT ... SELECT ... WHERE adds the row only when the condition holds. The 4 tells the
    // condition that g_userStationId is the fourth parameter, matching its place in the list
    // below. The second substation is always 0.
    return {QStringLiteral("INSERT INTO LINE (Name, sbs_id, sbs_id_2, vlt_id) SELECT $1, $2::int, 0, $3::int WHERE ")
                + substationInUsersNetwork(QStringLiteral("$2::int"), 4),
            {ui->nameTextBox->text(), chosenSubstationId(), chosenVoltageId(), g_userStationId},
            QStringLiteral("SELECT 1 FROM SUBSTATION WHERE sbs_id=$1"),
            chosenSubstationId()};
}

RefBookStatement CaddLineForm::updateStatement()
{
    // The condition is applied twice, to the line's current substation column and to the new
    // substation in $2, so both must pass. The 5 matches g_userStationId, the fifth parameter.
    return {QStringLiteral("UPDATE LINE SET Name=$1, sbs_id=$2, sbs_id_2=0, vlt_id=$3 WHERE l_id=$4 AND ")
                + substationInUsersNetwork(QStringLiteral("sbs_id"), 5) + QStringLiteral(" AND ")
                + substationInUsersNetwork(QStringLiteral("$2::int"), 5),
            {ui->nameTextBox->text(), chosenSubstationId(), chosenVoltageId(), tree()->selectedLineId,
             g_userStationId},
            QStringLiteral("SELECT 1 FROM LINE WHERE l_id=$1"),
            tree()->selectedLineId};
}

QString CaddLineForm::savedLine(bool added) const
{
    return added ? QStringLiteral("Добавление линии") : QStringLiteral("Изменена линия");
}

void CaddLineForm::on_pushButton_clicked()
{
    save();
}

void CaddLineForm::on_pushButton_2_clicked()
{
    cancel();
}

void CaddLineForm::on_oneSubstationComboBox_activated(int index)
{
    // A negative index is ignored. Storing the choice in the tree makes the next fillLists select
    // the same substation.
    if (index >= 0)
        tree()->selectedSubstationId = ui->oneSubstationComboBox->itemData(index).toInt();
}
