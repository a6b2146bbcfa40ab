#pragma once

#include "input/CCheckComboSPG.h"
#include "tests/input/InputPageFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

// Driving the combined-melting pair window of the fixture's main window.
namespace pairWindow {

inline CCheckComboSPG *window(InputPageFixture &f)
{
    return f.window().comboWindow;
}

// The first (1) or second (2) list of schemes.
inline QTableWidget *list(InputPageFixture &f, int which)
{
    return window(f)->findChild<QTableWidget *>(which == 1 ? QStringLiteral("ComboSchem1")
                                                           : QStringLiteral("ComboSchem2"));
}

inline int rowOf(InputPageFixture &f, int which, const QString &key)
{
    for (int row = 0; row < list(f, which)->rowCount(); ++row)
        if (list(f, which)->item(row, 2)->text() == key)
            return row;
    return -1;
}

// A click on the description of the scheme with this key.
inline void click(InputPageFixture &f, int which, const QString &key)
{
    QTableWidget *table = list(f, which);
    const int row = rowOf(f, which, key);
    QVERIFY2(row >= 0, qPrintable(key));
    const QRect rect = table->visualItemRect(table->item(row, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// The user picks the combined entry of this id on the scheme page, which opens the window.
inline void open(InputPageFixture &f, int combinedId)
{
    f.window().schemePage->selectScheme(combinedId);
    QComboBox *schemes = f.window().schemePage->findChild<QComboBox *>(QStringLiteral("schemeComboBox"));
    QMetaObject::invokeMethod(schemes, "activated", Q_ARG(int, schemes->currentIndex()));
}

// In the open window, picks the pair and saves it.
inline void choose(InputPageFixture &f, const QString &first, const QString &second)
{
    click(f, 1, first);
    // The first list's click may have picked the partner already.
    const int partner = rowOf(f, 2, second);
    if (partner < 0 || !list(f, 2)->item(partner, 1)->isSelected())
        click(f, 2, second);
    window(f)->findChild<QPushButton *>(QStringLiteral("SaveButton"))->click();
}

} // namespace pairWindow
