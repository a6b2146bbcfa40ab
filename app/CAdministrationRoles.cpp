/*
 * Edits the rights of one role at a time. The rights table ties each check box to a UserRoleRec
 * field and a UsersRole column, so showing and saving walk the same entries in the same order.
 * Showing the window reloads the roles cache into the combo box, and choosing a role copies its
 * fields into the boxes. Saving writes every box back in one UPDATE, then reloads the cache and
 * reselects the saved role.
 */
#include "app/CAdministrationRoles.h"
#include "ui_CAdministrationRoles.h"

#include "app/MainWindow.h"
#include "data/CConfiguration.h"
#include "data/CDbConnection.h"
#include "data/CDbReadCheck.h"
#include "data/DeletedRecordMessage.h"

#include <QMessageBox>

namespace {

// A right's check box and where the role's record and table keep it.
struct RightBinding
{
    QCheckBox *Ui::CAdministrationRoles::*box;
    int UserRoleRec::*field;
    const char *column;
};

// Each entry must name one right three times: saving builds its SET list from column, while
// showing reads field and sets box.
const RightBinding rights[] = {
    {&Ui::CAdministrationRoles::cSysCreate, &UserRoleRec::IsSysCreate, "IsSysCreate"},
    {&Ui::CAdministrationRoles::cSysEdit, &UserRoleRec::IsSysEdit, "IsSysEdit"},
    {&Ui::CAdministrationRoles::cSysRead, &UserRoleRec::IsSysRead, "IsSysRead"},
    {&Ui::CAdministrationRoles::cSysPrint, &UserRoleRec::IsSysPrint, "IsSysPrint"},
    {&Ui::CAdministrationRoles::cSysDelete, &UserRoleRec::IsSysDelete, "IsSysDelete"},
    {&Ui::CAdministrationRoles::cCalcCreate, &UserRoleRec::IsCalcCreate, "IsCalcCreate"},
    {&Ui::CAdministrationRoles::cCalcEdit, &UserRoleRec::IsCalcEdit, "IsCalcEdit"},
    {&Ui::CAdministrationRoles::cCalcRead, &UserRoleRec::IsCalcRead, "IsCalcRead"},
    {&Ui::CAdministrationRoles::cCalcPrint, &UserRoleRec::IsCalcPrint, "IsCalcPrint"},
    {&Ui::CAdministrationRoles::cCalcDelete, &UserRoleRec::IsCalcDelete, "IsCalcDelete"},
};

} // namespace

CAdministrationRoles::CAdministrationRoles(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CAdministrationRoles)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
}

CAdministrationRoles::~CAdministrationRoles()
{
    delete ui;
}

void CAdministrationRoles::showEvent(QShowEvent *event)
{
    fillRoles();
    ui->comboBox1->setCurrentIndex(0);
    QWidget::showEvent(event);
}

void CAdministrationRoles::fillRoles()
{
    CConfiguration *config = g_mainWindow->config;
    CDbReadCheck check;
    config->loadUsersRoles();
    ui->comboBox1->clear();
    // The role Id is stored as item data and items follow cache order. The slot below uses the
    // combo index directly as an index into usersRoles, so the two orders must stay the same.
    for (const UserRoleRec &role : qAsConst(config->usersRoles))
        ui->comboBox1->addItem(role.Name, role.Id);
    check.report(this);
}

void CAdministrationRoles::on_comboBox1_currentIndexChanged(int index)
{
    const QList<UserRoleRec> &roles = g_mainWindow->config->usersRoles;
    // Without a role (none could be read) no right is shown as granted.
    const bool shown = index >= 0 && index < roles.size();
    for (const RightBinding &right : rights)
        (ui->*right.box)->setChecked(shown && roles[index].*right.field == 1);
}

void CAdministrationRoles::on_pushButton_clicked()
{
    // With no role listed there is no Id to key the UPDATE.
    if (ui->comboBox1->currentIndex() < 0)
        return;
    const int roleId = ui->comboBox1->currentData().toInt();
    QStringList assignments;
    QVector<QVariant> values;
    for (const RightBinding &right : rights) {
        values.append(QString::fromLatin1(CDbConnection::boolText((ui->*right.box)->isChecked() ? 1 : 0)));
        // Parameters are numbered in the order they are appended. The first right becomes
        // IsSysCreate=$1 and the tenth IsCalcDelete=$10, and the role Id appended after the loop
        // becomes $11 in the WHERE clause.
        assignments.append(QStringLiteral("%1=$%2").arg(QLatin1String(right.column)).arg(values.size()));
    }
    values.append(roleId);
    QString error;
    int updated = 0;
    const int status = g_dbConnection.execCommandParams(
        QStringLiteral("UPDATE UsersRole SET %1 WHERE id=$%2").arg(assignments.join(QStringLiteral(", "))).arg(values.size()),
        values, error, &updated);
    if (status != PGRES_COMMAND_OK) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), error, QMessageBox::Ok);
        return;
    }
    // A command that succeeds but touches no row means the role is no longer stored. The list is
    // reloaded so that role is not offered again.
    if (updated == 0) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), deletedRecordMessage(),
                              QMessageBox::Ok);
        fillRoles();
        return;
    }
    // Reload so that switching roles, or saving again, starts from what is stored now.
    fillRoles();
    // findData gives -1 when the role is missing after the reload, and qMax then falls back to the
    // first role.
    ui->comboBox1->setCurrentIndex(qMax(0, ui->comboBox1->findData(roleId)));
}

void CAdministrationRoles::on_pushButton_2_clicked()
{
    hide();
}
