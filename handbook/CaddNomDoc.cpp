/*
 * Adds or changes a regulatory document: a title plus a file kept in the documents folder, stored
 * in nomdoc as discription and url. The caller sets mode, description, url and id, and showEvent
 * fills the fields from them. On save, the form checks the user's rights and the input, and
 * chooses the stored file name, asking whether to replace or rename when another file already has
 * that name. It then prepares the copy, writes the row inside a transaction, puts the file in
 * place, commits the transaction, refreshes the list and hides.
 */
#include "handbook/CaddNomDoc.h"
#include "ui_CaddNomDoc.h"

#include "data/BlankText.h"
#include "data/CDbConnection.h"
#include "data/CDbReadCheck.h"
#include "data/CDbTransaction.h"
#include "data/FileDialogs.h"
#include "data/UserAccess.h"
#include "handbook/CRefBookEditBase.h"
#include "handbook/CnormDoc.h"
#include "handbook/HandbookLink.h"
#include "handbook/NormDocFiles.h"
#include "handbook/RefBookWindow.h"

#include <QFileInfo>
#include <QMessageBox>

CaddNomDoc::CaddNomDoc(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CaddNomDoc)
{
    ui->setupUi(this);
    makeReferenceWindow(this);
}

CaddNomDoc::~CaddNomDoc()
{
    delete ui;
}

void CaddNomDoc::showEvent(QShowEvent *event)
{
    // Every mode other than "add" fills the fields as for editing.
    if (mode == QLatin1String("add")) {
        setWindowTitle(QStringLiteral("Добавить нормативный документ"));
        ui->textBox1->clear();
        ui->textBox2->clear();
    } else {
        setWindowTitle(QStringLiteral("Изменить нормативный документ"));
        ui->textBox1->setText(description);
        ui->textBox2->setText(normDocPath(url));
        // The cursor is moved to position 0 so that long texts show their beginning.
        ui->textBox1->setCursorPosition(0);
        ui->textBox2->setCursorPosition(0);
    }
    QWidget::showEvent(event);
}

void CaddNomDoc::on_pushButton_3_clicked()
{
    const QString path = askOpenFileName(this, QStringLiteral("Открыть"), QString(), QString());
    // A cancelled dialog returns an empty path and leaves the previous path in place.
    if (!path.isEmpty())
        ui->textBox2->setText(path);
}

void CaddNomDoc::on_pushButton_clicked()
{
    const bool adding = mode == QLatin1String("add");
    // Rights are checked only for "add" and "edit"; any other mode skips the check and writes no
    // row, because its statement stays empty.
    if ((adding || mode == QLatin1String("edit")) && !checkUserRight(this, adding ? UserRight::Create : UserRight::Edit))
        return;
    const QString title = ui->textBox1->text();
    const QString source = ui->textBox2->text();
    // The title must contain more than blanks, while the path only has to be non-empty.
    if (isBlankText(title)) {
        QMessageBox::warning(this, QStringLiteral("Внимание"), QStringLiteral("Задайте наименование"));
        return;
    }
    if (source.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Внимание"), QStringLiteral("Задайте путь к файлу"));
        return;
    }
    // For example, "C:/docs/a.pdf" gives "a.pdf". A path without "/" makes lastIndexOf return -1,
    // so the whole text is taken.
    const QString chosenName = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    QString fileName = chosenName;
    bool copying = true;
    // A source that is not a plain file name keeps its name and is copied without any question.
    if (isPlainFileName(chosenName) && !chooseStoredName(source, chosenName, fileName, copying))
        return;

    // The file and the row naming it go in together: the copy waits beside
    // its place until the row is written, and the row waits for the file.
    NormDocFileCopy file;
    QString error;
    // The copy is prepared before the transaction opens, so a failing source stops the save before
    // anything is written to the database.
    if (copying && !file.prepare(source, fileName, error)) {
        copyFailed(error);
        return;
    }
    CDbTransaction transaction(g_dbConnection);
    if (!transaction.isOpen()) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Данные не сохранены:\n") + transaction.error());
        return;
    }
    RefBookStatement statement;
    if (mode == QLatin1String("add"))
        statement = {QStringLiteral("INSERT INTO nomdoc (discription, url) VALUES ($1, $2)"), {title, fileName}};
    else if (mode == QLatin1String("edit"))
        statement = {QStringLiteral("UPDATE nomdoc SET discription=$1, url=$2 WHERE id=$3"),
                     {title, fileName, id.toInt()}};
    // If the statement fails, the method returns before the file is committed, so the prepared
    // file is never put in place.
    if (!statement.sql.isEmpty() && !runSavingStatement(this, statement))
        return;
    // A failure to put the file in place returns before the transaction is committed.
    if (!file.commit(error)) {
        copyFailed(error);
        return;
    }
    if (!transaction.commit()) {
        QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Данные не сохранены:\n") + transaction.error());
        return;
    }
    // The list is refreshed and the form hidden only after every step succeeds; any failure keeps
    // the form open with what was typed.
    g_handbookLink->normDoc->fillTable();
    hide();
}

void CaddNomDoc::copyFailed(const QString &reason)
{
    QMessageBox::critical(this, QStringLiteral("Ошибка"), QStringLiteral("Копирование не удалось.\n") + reason);
}

bool CaddNomDoc::chooseStoredName(const QString &source, const QString &chosenName, QString &fileName, bool &copying)
{
    fileName = chosenName;
    const NormDocTarget target = normDocTarget(source, chosenName);
    // Only a free name or a different file at the target needs copying; any other target is taken
    // as it stands.
    copying = target == NormDocTarget::Free || target == NormDocTarget::Different;
    // A file that cannot be copied asks nothing: the copy says why.
    if (target != NormDocTarget::Different || !QFileInfo(source).isFile())
        return true;

    // The check spans the query below, and report returns true when the read failed, which stops
    // the save.
    CDbReadCheck check;
    PGresult *result = nullptr;
    // The query reads every document. named collects every stored file name for freeNormDocName,
    // and users collects the titles of the other documents that open chosenName.
    const int rows = g_dbConnection.execQuery(QStringLiteral("SELECT id, discription, url FROM nomdoc ORDER BY id"), result);
    QStringList users;
    QStringList named;
    for (int row = 0; row < rows; ++row) {
        named << cellText(result, row, 2);
        // The ids are compared as text, so the document being edited never counts as one of its
        // own file's users.
        const bool edited = mode == QLatin1String("edit") && cellText(result, row, 0) == id;
        if (named.last() == chosenName && !edited)
            users << cellText(result, row, 1);
    }
    g_dbConnection.clearResult(result);
    if (check.report(this))
        return false;
    // A document given a new version of its own file, which no other opens.
    if (mode == QLatin1String("edit") && url == chosenName && users.isEmpty())
        return true;

    const QString freeName = freeNormDocName(chosenName, named);
    QMessageBox question(QMessageBox::Question, QStringLiteral("Вопрос"),
                         replaceQuestion(chosenName, users, freeName),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    question.setButtonText(QMessageBox::Yes, QStringLiteral("Заменить"));
    question.setButtonText(QMessageBox::No, QStringLiteral("Под новым именем"));
    question.setButtonText(QMessageBox::Cancel, QStringLiteral("Отмена"));
    // "Под новым именем" is the default, so pressing Enter never replaces a file.
    question.setDefaultButton(QMessageBox::No);
    // Yes keeps chosenName, so every listed user opens the new file; No stores the file under
    // freeName; Cancel or closing the box ends the save.
    switch (question.exec()) {
    case QMessageBox::Yes:
        return true;
    case QMessageBox::No:
        fileName = freeName;
        return true;
    default:
        return false;
    }
}

QString CaddNomDoc::replaceQuestion(const QString &fileName, const QStringList &users, const QString &freeName)
{
    // Each title of a document that opens the file goes on its own line, and the question ends
    // with the name offered as the alternative.
    QString text = QStringLiteral("В папке документов уже есть другой файл с именем «%1».").arg(fileName);
    if (users.isEmpty()) {
        text += QStringLiteral(" Ни один документ его не открывает.\nЗаменить этот файл");
    } else {
        text += QStringLiteral(" Его открывают документы:");
        for (const QString &title : users)
            text += QStringLiteral("\n«%1»").arg(title);
        text += QStringLiteral("\nЗаменить этот файл (эти документы тоже будут открывать новый)");
    }
    return text + QStringLiteral(" или сохранить новый файл под именем «%1»?").arg(freeName);
}

void CaddNomDoc::on_pushButton_2_clicked()
{
    // Cancelling only hides the form; showEvent refills the fields the next time it opens.
    hide();
}
