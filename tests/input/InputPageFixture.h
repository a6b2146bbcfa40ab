#pragma once

#include "input/CschemeSlipTabPage.h"
#include "input/CsettingsTabPage.h"
#include "tests/app/StartedProgram.h"
#include "tests/support/SlotWarnings.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTableWidget>

#include <memory>

// One restored database and one logged-in main window for a whole test
// executable; each test starts from a new calculation.
class InputPageFixture
{
public:
    // False (with the reason in error) when the program could not start.
    bool start(QString &error, TestDatabase::Account account = TestDatabase::Account::Superuser)
    {
        m_db = std::make_unique<TestDatabase>(TestDatabase::Restored, true, account);
        if (!m_db->ok()) {
            error = m_db->error();
            return false;
        }
        m_db->writeIni(QStringLiteral("admin"), QStringLiteral("qorst"));
        m_app = std::make_unique<StartedProgram>();
        if (!m_app->loggedIn()) {
            error = QStringLiteral("login failed");
            return false;
        }
        return true;
    }

    // A new calculation with range checking and the journal on, no scheme and line 4.
    void reset()
    {
        MainWindow &w = window();
        w.config->checkRanges = true;
        w.config->logEnabled = true;
        w.lineWireClass.clear();
        w.taskState.schemeKey.clear();
        w.taskState.voltageClass = QStringLiteral("220");
        w.settingsPage->schemeTitle.clear();
        w.newCalculation();
        w.setChosenLineId(4);
        m_app->boxes.clear();
    }

    // Offers the types of scheme of the current line and chooses the one with this text.
    void chooseType(const QString &type)
    {
        CschemeSlipTabPage *scheme = window().schemePage;
        scheme->fillTypeScheme();
        scheme->setTypeSchemeIndex(
            scheme->findChild<QComboBox *>(QStringLiteral("typeschemeComboBox"))->findText(type));
    }

    TestDatabase &db() { return *m_db; }
    MainWindow &window() { return m_app->window; }
    MessageBoxWatcher &boxes() { return m_app->boxes; }
    CsettingsTabPage *page() { return window().settingsPage; }
    QLineEdit *field(const QString &name) { return page()->findChild<QLineEdit *>(name); }
    QCheckBox *box(const QString &name) { return page()->findChild<QCheckBox *>(name); }
    QTableWidget *table() { return page()->findChild<QTableWidget *>(QStringLiteral("xUdDataTableWidget")); }
    QString cell(int row, int column)
    {
        const QTableWidgetItem *item = table()->item(row, column);
        return item ? item->text() : QString();
    }

    static void focusIn(QLineEdit *field)
    {
        QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(field, &event);
    }
    static void focusOut(QLineEdit *field)
    {
        QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &event);
    }

    // Journal rows written after mark, as "level|logger|message".
    int journalMark() { return m_db->scalar(QStringLiteral("SELECT coalesce(max(Id), 0) FROM Log")).toInt(); }
    QStringList journalSince(int mark)
    {
        return m_db->rows(QStringLiteral("SELECT Level, Logger, Message FROM Log WHERE Id > %1 ORDER BY Id").arg(mark));
    }

    SlotWarnings slotWarnings; // installed before the forms are built

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<StartedProgram> m_app;
};
