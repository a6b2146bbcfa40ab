// The protection-wire table loader of the configuration lives beside the
// dialog it opens, so that the data layer does not depend on the windows.
#include "data/CConfiguration.h"

#include "data/CDbConnection.h"
#include "data/FormWindows.h"
#include "data/UserAccess.h"
#include "handbook/CAddTypeTros_AddData.h"

#include <QMessageBox>

namespace {

int readTrosWires(int t_w_id, QList<TrosWireRec> &list)
{
    const bool userType = isUserWireType(t_w_id);
    const QString sql = userType ? QStringLiteral("SELECT * FROM TROSWIRE_USER WHERE t_w_id=$1")
                                 : QStringLiteral("SELECT * FROM TROSWIRE WHERE t_w_id=$1");
    PGresult *result = nullptr;
    const int rows = g_dbConnection.execQueryParams(
        sql, {storedWireTypeId(t_w_id)}, result);
    list.clear();
    for (int r = 0; r < rows; ++r) {
        TrosWireRec rec;
        rec.id = cellInt(result, r, 0);
        rec.t_w_id = cellInt(result, r, 1);
        rec.I = cellText(result, r, 2);
        rec.X = cellText(result, r, 3);
        rec.R = cellText(result, r, 4);
        // Only catalogue tables carry the steel cross-sections (mm²) they serve.
        if (!userType) {
            rec.R1 = cellInt(result, r, 5);
            rec.R2 = cellInt(result, r, 6);
        }
        list.append(rec);
    }
    g_dbConnection.clearResult(result);
    return rows;
}

} // namespace

int CConfiguration::loadTrosWire(int t_w_id)
{
    const int rows = readTrosWires(t_w_id, trosWires);
    if (rows != 0)
        return rows;
    // On the window the user works in, not on the hidden login window.
    QWidget *window = messageParent(this);
    CAddTypeTros_AddData dialog(window);
    if (dialog.loadWireInfo(t_w_id) <= 0)
        return 0;
    // Only a user who may add rows is asked for the missing table.
    if (!hasUserRight(UserRight::Create)) {
        QMessageBox::warning(window, QStringLiteral("Внимание"), missingTrosTableMessage(dialog.wireName()));
        return 0;
    }
    if (dialog.exec() == QDialog::Accepted)
        return readTrosWires(t_w_id, trosWires);
    return 0;
}
