/*
 * Edits substations through CNetworkEditBase, taking each one's network from a list filled from
 * the configuration's stations. The list and the tree share the chosen network: fillNetworks
 * preselects tree()->selectedStationId, and activating an item writes its id back there. Insert
 * and update both carry g_userStationId as a parameter, so the database refuses a network that
 * fails the networkIsUsers condition.
 */
#include "handbook/CaddSubstationForm.h"
#include "ui_CaddSubstationForm.h"

#include "data/CConfiguration.h"
#include "data/CurrentUser.h"
#include "data/MainWindowLink.h"
#include "data/UserAccess.h"
#include "handbook/CsubstationLineForm.h"

CaddSubstationForm::CaddSubstationForm(QWidget *parent)
    : CNetworkEditBase(parent)
    , ui(new Ui::CaddSubstationForm)
{
    ui->setupUi(this);
    RefBookEditSetup setup;
    setup.addTitle = QStringLiteral("Добавить подстанцию");
    setup.editTitle = QStringLiteral("Изменить выбранную подстанцию");
    setup.journalCategory = QStringLiteral("Vintaro.handbook.addSubstationForm");
    // Without a network the substation would belong to none and no tree would show it;
    // without a name nobody could tell it from the others.
    setup.required = {ui->comboBox1};
    setup.names = {ui->substationTextBox};
    bind(setup);
}

CaddSubstationForm::~CaddSubstationForm()
{
    delete ui;
}

void CaddSubstationForm::fillNetworks()
{
    CConfiguration *config = g_mainWindowLink->config;
    config->loadStations();
    ui->comboBox1->clear();
    for (const StationRec &station : qAsConst(config->stations))
        ui->comboBox1->addItem(station.name, station.id);
    const int chosen = ui->comboBox1->findData(tree()->selectedStationId);
    // With no network chosen in the tree, or one no longer listed, findData returns -1 and the
    // first network becomes current.
    ui->comboBox1->setCurrentIndex(chosen >= 0 ? chosen : 0);
}

void CaddSubstationForm::showForAdd()
{
    fillNetworks();
    ui->substationTextBox->clear();
}

void CaddSubstationForm::showForEdit()
{
    fillNetworks();
    // Looks in the configuration's substations as last loaded; a substation not found there keeps
    // the name field's previous text.
    for (const SubstationRec &substation : qAsConst(g_mainWindowLink->config->substations)) {
        if (substation.sbs_id == tree()->selectedSubstationId) {
            ui->substationTextBox->setText(substation.name);
            return;
        }
    }
}

int CaddSubstationForm::chosenNetworkId() const
{
    // An empty list has no current data, and toInt then gives 0.
    return ui->comboBox1->currentData().toInt();
}

void CaddSubstationForm::journalTypedValues()
{
    journal.info(QStringLiteral("Подстанция:") + ui->substationTextBox->text());
}

CNetworkEditBase::NameCheck CaddSubstationForm::nameCheck()
{
    // A substation name is looked for in every network.
    return {{QStringLiteral("SELECT sbs_id FROM SUBSTATION WHERE Name=$1"), {ui->substationTextBox->text()}},
            QStringLiteral("Подстанция с таким именем существует, создать?")};
}

RefBookStatement CaddSubstationForm::insertStatement()
{
    // The SELECT inserts nothing when the chosen network ($2) fails the condition over $3. The
    // lookup paired with it is of the network row, not of the substation.
    return {QStringLiteral("INSERT INTO SUBSTATION (Name, bs_id) SELECT $1, $2::int WHERE ")
                + networkIsUsers(QStringLiteral("$2::int"), 3),
            {ui->substationTextBox->text(), chosenNetworkId(), g_userStationId},
            QStringLiteral("SELECT 1 FROM STATION WHERE id=$1"),
            chosenNetworkId()};
}

RefBookStatement CaddSubstationForm::updateStatement()
{
    // Both the current bs_id and the target $2 must pass the check, so moving a substation needs
    // both networks to pass.
    return {QStringLiteral("UPDATE SUBSTATION SET Name=$1, bs_id=$2 WHERE sbs_id=$3 AND ")
                + networkIsUsers(QStringLiteral("bs_id"), 4) + QStringLiteral(" AND ")
                + networkIsUsers(QStringLiteral("$2::int"), 4),
            {ui->substationTextBox->text(), chosenNetworkId(), tree()->selectedSubstationId, g_userStationId},
            QStringLiteral("SELECT 1 FROM SUBSTATION WHERE sbs_id=$1"),
            tree()->selectedSubstationId};
}

void CaddSubstationForm::on_pushButton_clicked()
{
    save();
}

void CaddSubstationForm::on_pushButton_2_clicked()
{
    cancel();
}

void CaddSubstationForm::on_comboBox1_activated(int index)
{
    // Keeping the tree's choice in step makes a later fillNetworks preselect this network.
    if (index >= 0)
        tree()->selectedStationId = ui->comboBox1->itemData(index).toInt();
}
