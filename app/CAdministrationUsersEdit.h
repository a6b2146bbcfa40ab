#pragma once

#include "data/ReferenceRecords.h"

#include <QWidget>

class CAdministrationUsers;
class CLogger;
namespace Ui {
class CAdministrationUsersEdit;
}

// The dialog that adds a user (mode "add") or edits the chosen one (mode "edit").
// A stored password is never shown: left empty on edit, it stays as stored.
class CAdministrationUsersEdit : public QWidget
{
    Q_OBJECT
public:
    explicit CAdministrationUsersEdit(CAdministrationUsers *parent);
    ~CAdministrationUsersEdit() override;

    QString mode;
    UserRec user; // the user being edited; its Id keys the UPDATE
    CLogger *logger = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    void fillRoles();
    void fillNetworks();
    bool isAdding() const { return mode == QLatin1String("add"); }
    // Refuses (with a message) what cannot be stored; true when the input may be saved.
    bool validate();
    bool loginTaken(const QString &login, int exceptId, QString &error) const;
    bool roleAdministers(int roleId) const;
    enum StoreResult { Stored, Refused, Gone };
    StoreResult store(QString &error);
    void fail(const QString &text);

    CAdministrationUsers *m_list;
    Ui::CAdministrationUsersEdit *ui;
};
