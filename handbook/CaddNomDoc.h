#pragma once

#include <QWidget>

namespace Ui {
class CaddNomDoc;
}

// Adds a normative document or changes one: its title and its file, which is
// copied into the document folder; the table keeps only the file name.
class CaddNomDoc : public QWidget
{
    Q_OBJECT
public:
    explicit CaddNomDoc(QWidget *parent = nullptr);
    ~CaddNomDoc() override;

    // Set by the list window before it shows the dialog: "add" or "edit", and
    // for "edit" the row's key, title and file name.
    QString mode;
    QString id;
    QString description;
    QString url;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_pushButton_3_clicked();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    Ui::CaddNomDoc *ui;
};
