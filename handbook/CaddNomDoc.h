#pragma once

#include <QStringList>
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
    // The name the chosen file gets in the document folder, and whether it is
    // copied there. A different file of that name stays unless the user, told
    // which documents open it, has it replaced; else the copy gets a free
    // name. False when the user cancels or the documents cannot be read.
    bool chooseStoredName(const QString &source, const QString &chosenName, QString &fileName, bool &copying);
    static QString replaceQuestion(const QString &fileName, const QStringList &users, const QString &freeName);
    void copyFailed(const QString &reason);

    Ui::CaddNomDoc *ui;
};
