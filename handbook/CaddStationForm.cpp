/*
 * Edits electric networks through CNetworkEditBase. The constructor hands the titles, the journal
 * category and the name field to bind. The base then calls the overrides here to fill the field,
 * check the name, decide whether writing is allowed and get the SQL. The network chosen in the
 * tree (tree()->selectedStationId) is the row an edit targets, and the two buttons only start the
 * base's save and cancel.
 */
#include "handbook/CaddStationForm.h"
#include "ui_CaddStationForm.h"

#include "data/CConfiguration.h"
#include "data/CurrentUser.h"
#include "data/MainWindowLink.h"
#include "data/UserAccess.h"
#include "handbook/CsubstationLineForm.h"

#include <QMessageBox>

CaddStationForm::CaddStationForm(QWidget *parent)
    : CNetworkEditBase(parent)
    , ui(new Ui::CaddStationForm)
{
    ui->setupUi(this);
    RefBookEditSetup setup;
    setup.addTitle = QStringLiteral("Добавить эл.сеть");
    setup.editTitle = QStringLiteral("Изменить эл.сеть");
    setup.journalCategory = QStringLiteral("Vintaro.handbook.addStationForm");
    // A network without a name could not be told from the others.
    setup.names = {ui->substationTextBox};
    bind(setup);
}

CaddStationForm::~CaddStationForm()
{
    delete ui;
}

void CaddStationForm::showForAdd()
{
    ui->substationTextBox->clear();
}

void CaddStationForm::showForEdit()
{
    // The names as the tree last loaded them; a network not among them keeps the field as it was.
    for (const StationRec &station : qAsConst(g_mainWindowLink->config->stations)) {
        if (station.id == tree()->selectedStationId) {
            ui->substationTextBox->setText(station.name);
            return;
        }
    }
}

void CaddStationForm::journalTypedValues()
{
    journal.info(QStringLiteral("Эл.Сеть:") + ui->substationTextBox->text());
}

CNetworkEditBase::NameCheck CaddStationForm::nameCheck()
{
    // A duplicate name is not refused outright: the query finds networks of the same name and the
    // text asks whether to create one anyway.
    return {{QStringLiteral("SELECT id FROM STATION WHERE Name=$1"), {ui->substationTextBox->text()}},
            QStringLiteral("Эл. сеть с таким именем существуе, создать?")};
}

bool CaddStationForm::mayWrite(bool adding)
{
    // A new network would lie outside the one the user is bound to.
    if (adding && g_userStationId != 0) {
        QMessageBox::warning(this, QStringLiteral("Внимание"),
                             QStringLiteral("Пользователь, привязанный к электрической сети, не может добавлять сети."));
        return false;
    }
    return CNetworkEditBase::mayWrite(adding);
}

RefBookStatement CaddStationForm::insertStatement()
{
    // The WHERE clause repeats mayWrite's rule in the database. With g_userStationId 2 the SELECT
    // yields no row and nothing is inserted; with 0 the typed name goes in.
    return {QStringLiteral("INSERT INTO STATION (Name) SELECT $1 WHERE $2::int = 0"),
            {ui->substationTextBox->text(), g_userStationId}};
}

RefBookStatement CaddStationForm::updateStatement()
{
    // $3 is g_userStationId, the parameter of the condition networkIsUsers builds over id. The
    // statement is paired with a lookup of the chosen network by its id.
    return {QStringLiteral("UPDATE STATION SET Name=$1 WHERE id=$2 AND ") + networkIsUsers(QStringLiteral("id"), 3),
            {ui->substationTextBox->text(), tree()->selectedStationId, g_userStationId},
            QStringLiteral("SELECT 1 FROM STATION WHERE id=$1"),
            tree()->selectedStationId};
}

void CaddStationForm::on_pushButton_clicked()
{
    save();
}

void CaddStationForm::on_pushButton_2_clicked()
{
    cancel();
}
