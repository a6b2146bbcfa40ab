#pragma once

#include "data/MessageBoxNotifier.h"

#include <QDialog>
#include <QStringList>

namespace Ui {
class CMigration;
}

// Builds the database from the two resource scripts and brings an older
// database forward. Run against a database that already holds data, the
// restore only adds what is missing.
class CMigration : public QDialog
{
    Q_OBJECT
public:
    // Without a notifier the user is told through message boxes over this dialog.
    explicit CMigration(QWidget *parent = nullptr, IUserNotifier *notifier = nullptr);
    ~CMigration() override;

    // How many of the system's 25 tables are missing.
    int checkTables();
    // Their names, in the order they are checked.
    QStringList missingTables();
    // Runs both scripts and sets the id sequences; true when afterwards every
    // table and every row the program cannot start without exists.
    bool restoreDatabase();
    // Sets the pictures of the seeded schemes; false (with the reason in error)
    // when the script cannot be read or a seeded scheme could not be given its picture.
    bool loadSchemeImages(QString *error = nullptr);
    // Decides from the schema version what to drop and add, then restores;
    // true when nothing was needed or the restore succeeded.
    bool upgrade();

private:
    QStringList missingRequiredRows();
    bool runCompactEditionScript();
    bool runMigrationScript();
    void runSilently(const QString &sql);

    Ui::CMigration *ui;
    MessageBoxNotifier m_boxes;
    IUserNotifier *m_notifier;
};
