#pragma once

#include <QWidget>

namespace Ui {
class CAdministrationRoles;
}

// The window "Роли": shows and saves the ten rights of one role at a time.
class CAdministrationRoles : public QWidget
{
    Q_OBJECT
public:
    explicit CAdministrationRoles(QWidget *parent = nullptr);
    ~CAdministrationRoles() override;

    // Reloads the roles cache and the role list.
    void fillRoles();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_comboBox1_currentIndexChanged(int index);
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    Ui::CAdministrationRoles *ui;
};
