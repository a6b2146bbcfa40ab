#pragma once

#include <QWidget>

class CAdministrationUsersEdit;
class CLogger;
namespace Ui {
class CAdministrationUsers;
}

// The window "Пользователи": lists the users and adds, edits and deletes them.
class CAdministrationUsers : public QWidget
{
    Q_OBJECT
public:
    explicit CAdministrationUsers(QWidget *parent = nullptr);
    ~CAdministrationUsers() override;

    // Reloads the users cache and the table.
    void fillTable();

    CAdministrationUsersEdit *editForm = nullptr;
    int selectedRow = -1;
    CLogger *logger = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_addButton_clicked();
    void on_editButton_clicked();
    void on_deleteButton_clicked();
    void on_closeButton_clicked();
    void on_tableWidget1_cellClicked(int row, int column);

private:
    Ui::CAdministrationUsers *ui;
};
