#pragma once

#include "data/PasswordHash.h"
#include "input/CNewTask.h"
#include "tests/input/InputPageFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// Driving the task panel of the fixture's main window.
namespace panel {

inline CNewTask *page(InputPageFixture &f)
{
    return f.window().taskPanel;
}

inline QTableWidget *table(InputPageFixture &f)
{
    return page(f)->findChild<QTableWidget *>(QStringLiteral("sublineTableWidget"));
}

inline QString cell(InputPageFixture &f, int row, int column)
{
    const QTableWidgetItem *item = table(f)->item(row, column);
    return item ? item->text() : QString();
}

inline QComboBox *wireTypes(InputPageFixture &f, int row)
{
    return qobject_cast<QComboBox *>(table(f)->cellWidget(row, 3));
}

inline QPushButton *button(InputPageFixture &f, const char *name)
{
    return page(f)->findChild<QPushButton *>(QLatin1String(name));
}

// The line confirmed as the network tree confirms it: line and substation, then the panel's refresh.
inline void chooseLine(InputPageFixture &f, int lineId)
{
    f.window().setChosenLineId(lineId);
    f.window().setChosenSubstationId(
        f.db().scalar(QStringLiteral("SELECT sbs_id FROM LINE WHERE l_id = %1").arg(lineId)).toInt());
    page(f)->refreshReferenceData();
}

// Row of the segment in the panel's list, -1 when it is not shown.
inline int rowOf(InputPageFixture &f, int l_s_id)
{
    const QList<TaskSegment> &segments = page(f)->segments;
    for (int i = 0; i < segments.size(); ++i)
        if (segments.at(i).l_s_id == l_s_id)
            return i;
    return -1;
}

// Types into a cell as the cell editor commits it.
inline void edit(InputPageFixture &f, int row, int column, const QString &text)
{
    table(f)->item(row, column)->setText(text);
}

// A user whose role has every right but the one named (a UsersRole column).
inline void addUserLacking(InputPageFixture &f, const QString &user, const QString &right)
{
    QStringList rights = {"IsSysCreate", "IsSysEdit", "IsSysRead", "IsSysPrint", "IsSysDelete", "IsCalcCreate",
                          "IsCalcEdit", "IsCalcRead", "IsCalcPrint", "IsCalcDelete", "IsAdmin"};
    QStringList values;
    for (const QString &each : rights)
        values << (each == right ? QStringLiteral("false") : QStringLiteral("true"));
    f.db().exec(QStringLiteral("INSERT INTO UsersRole (Name, %1) VALUES ('%2', %3)")
                    .arg(rights.join(QLatin1Char(',')), user, values.join(QLatin1Char(','))));
    f.db().exec(QStringLiteral("INSERT INTO Users (UserName, Password, UserRole, UserLan) "
                               "SELECT '%1', '%2', Id, 0 FROM UsersRole WHERE Name = '%1'")
                    .arg(user, PasswordHash::hash(QStringLiteral("p"))));
}

inline QComboBox *schemeCombo(InputPageFixture &f, const char *name)
{
    return f.window().schemePage->findChild<QComboBox *>(QLatin1String(name));
}

// Ids of the scheme page's offered schemes that carry the mark, in list order.
inline QStringList markedSchemes(InputPageFixture &f, int SchemeRec::*mark)
{
    QStringList ids;
    for (const SchemeRec &each : f.window().schemePage->offeredSchemes)
        if (each.*mark == 1)
            ids << QString::number(each.scheme_id);
    return ids;
}

// Logs in again through the login window; the pages start a new calculation.
inline bool loginAs(InputPageFixture &f, const QString &user, const QString &password)
{
    CConfiguration *login = f.window().config;
    login->findChild<QLineEdit *>(QStringLiteral("UserLogin"))->setText(user);
    login->findChild<QLineEdit *>(QStringLiteral("UserPassword"))->setText(password);
    login->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    f.reset();
    return !login->isVisible();
}

} // namespace panel
