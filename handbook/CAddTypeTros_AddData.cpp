/*
 * A dialog that supplies the missing current, reactance and resistance table of one protection
 * wire type. loadWireInfo must run first: it fills m_wire and the Name field from TYPEWIRES or
 * TYPEWIRES_USER. OK then reads the typed reactance, computes ten points from the wire's Sst and
 * r20, and stops if any point is not finite. Otherwise it inserts the three lists into TROSWIRE or
 * TROSWIRE_USER and accepts only once the insert succeeds, so the caller can read the table back.
 * missingTrosTableMessage is the text for users who may not add rows.
 */
#include "handbook/CAddTypeTros_AddData.h"

#include "ui_CAddTypeTros_AddData.h"

#include "data/CDbConnection.h"
#include "data/UserNumber.h"
#include "handbook/SteelWireTables.h"
#include "handbook/TrosTableText.h"

#include <QMessageBox>

#include <cmath>

QString missingTrosTableMessage(const QString &wireName)
{
    return QStringLiteral("У типа троса «%1» нет таблицы тока, активного и индуктивного сопротивлений.\n"
                          "Добавить её может пользователь с правом добавления записей.")
        .arg(wireName);
}

CAddTypeTros_AddData::CAddTypeTros_AddData(QWidget *parent)
    : QDialog(parent), ui(new Ui::CAddTypeTros_AddData)
{
    ui->setupUi(this);
    ui->X200->setValidator(newTableNumberValidator(ui->X200));
    // Leaves the field empty whatever text the form gave it, so OK refuses until a number is
    // typed.
    ui->X200->clear();
}

CAddTypeTros_AddData::~CAddTypeTros_AddData()
{
    delete ui;
}

int CAddTypeTros_AddData::loadWireInfo(int t_w_id)
{
    const bool userType = isUserWireType(t_w_id);
    const QString sql = userType
        ? QStringLiteral("SELECT TYPEWIRES_USER.name, TYPEWIRES_USER.Sst, TYPEWIRES_USER.r20 "
                         "FROM TYPEWIRES_USER WHERE t_w_id=$1")
        : QStringLiteral("SELECT TYPEWIRES.name, TYPEWIRES.Sst, TYPEWIRES.r20 FROM TYPEWIRES "
                         "WHERE t_w_id=$1");
    PGresult *result = nullptr;
    // The user-type flag chooses the table, and the key is bound as $1 in the form that table
    // stores.
    const int rows = g_dbConnection.execQueryParams(
        sql, {storedWireTypeId(t_w_id)}, result);
    // With several rows the last one wins; with none, m_wire and the Name field keep what they
    // had.
    for (int r = 0; r < rows; ++r) {
        m_wire.t_w_id = t_w_id;
        m_wire.name = cellText(result, r, 0);
        m_wire.Sst = cellDouble(result, r, 1);
        m_wire.r20 = cellDouble(result, r, 2);
        ui->Name->setText(m_wire.name);
    }
    g_dbConnection.clearResult(result);
    return rows;
}

void CAddTypeTros_AddData::on_OkButton_clicked()
{
    // A blank reactance would store a table of zeros that is never asked for again.
    bool readable = false;
    const double x200 = parseUserNumber(ui->X200->text(), &readable);
    // Name is only set by loadWireInfo, so an empty name means no wire was found.
    if (ui->Name->text().isEmpty() || !readable) {
        QMessageBox::warning(this, QStringLiteral("Внимание"),
                             QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }

    double currents[10], x[10], r[10];
    // Each of the ten points gets a current, a reactance and a resistance from the wire's steel
    // cross-section, its r20 and the typed x200.
    calcSteelWireRX(m_wire.Sst, m_wire.r20, x200, currents, x, r);
    for (int i = 0; i < 10; ++i) {
        // A cross-section of zero or less, or any non-finite value among the ten points, rejects
        // the whole table before anything is written.
        if (m_wire.Sst <= 0 || !std::isfinite(x[i]) || !std::isfinite(r[i])) {
            QMessageBox::warning(this, QStringLiteral("Внимание"),
                                 uncomputableTableMessage(m_wire.name, m_wire.Sst, m_wire.r20));
            return;
        }
    }

    QString error;
    // On a failed insert the dialog stays open with its input.
    if (!storeTable(currents, x, r, error)) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"),
                              QStringLiteral("Таблица троса не сохранена:\n%1").arg(error));
        return;
    }
    accept();
}

// Stores each array as one text list and binds the key as $1, then I, X and R as $2 to $4. A
// catalogue row also gets R1 and R2 set to 0, which the user table does not have. Success means
// the server answered PGRES_COMMAND_OK.
bool CAddTypeTros_AddData::storeTable(const double currents[10], const double x[10],
                                      const double r[10], QString &error)
{
    const QString I = formatTrosList(currents, 10);
    const QString X = formatTrosList(x, 10);
    const QString R = formatTrosList(r, 10);
    const bool userType = isUserWireType(m_wire.t_w_id);
    const QString sql = userType
        ? QStringLiteral("INSERT INTO TROSWIRE_USER (t_w_id, I, X, R) VALUES ($1,$2,$3,$4)")
        : QStringLiteral("INSERT INTO TROSWIRE (t_w_id, I, X, R, R1, R2) VALUES ($1,$2,$3,$4,0,0)");
    const int id = storedWireTypeId(m_wire.t_w_id);
    return g_dbConnection.execCommandParams(sql, {id, I, X, R}, error) == PGRES_COMMAND_OK;
}
