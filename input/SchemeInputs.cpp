/*
 * Maps each melting scheme key to the settings-page inputs it needs. There are twelve rows, and
 * each row is shared by several scheme keys.
 */
#include "input/SchemeInputs.h"

#include <QStringList>

namespace {

struct SchemeRow
{
    QStringList keys;
    SchemeInputs inputs;
};

// Columns: xSys1, rSys1, uLin1, xReak1, rZaz1, xSys2, rSys2, uLin2, xReak2,
// rZaz2, rUd, segment table. Only the AC phase schemes show the table.
const QList<SchemeRow> &schemeRows()
{
    // Built once on first use. The twelve values are in the declaration order of SchemeInputs'
    // fields, so reordering either breaks every row.
    static const QList<SchemeRow> rows = {
        {{"cAuto_DC", "cF_FZ11", "cF_2FZ11"}, {1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0}},
        {{"cCombo_DC", "cCombo_AC"}, {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{"cF_F10", "cF_F20", "cF_2F10", "cF_2F20", "cTTD"}, {1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{"cF_F11", "cF_F22", "cF_2F11", "cF_2F22"}, {1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0}},
        {{"cF_FZ10", "cF_Z10"}, {1, 0, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0}},
        {{"cF_2FZ10"}, {1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {{"cTZD", "c2TZD"}, {1, 0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0}},
        {{"cTTW"}, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{"cTZW", "cTZW_UF", "c2TZW", "c2TZW_UF"}, {1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 0}},
        {{"c3FKz", "c2FKz"}, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {{"cZmY", "cZmD", "cF_ZY", "cF_ZD", "c3F_ZY", "c3F_ZD"}, {1, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 1}},
        {{"cVstr"}, {1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 1}},
    };
    return rows;
}

} // namespace

bool schemeInputs(const QString &key, SchemeInputs &inputs)
{
    for (const SchemeRow &row : schemeRows()) {
        // No key appears in two rows, so the first match is the only one. For example, "cTTW" sets
        // just xSys1, rSys1 and uLin1.
        if (row.keys.contains(key)) {
            inputs = row.inputs;
            return true;
        }
    }
    return false;
}
