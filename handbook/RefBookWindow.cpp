#include "handbook/RefBookWindow.h"

#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "data/UserAccess.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

void makeReferenceWindow(QWidget *window)
{
    window->setWindowFlags(window->windowFlags() | Qt::Window);
    window->setWindowModality(Qt::ApplicationModal);
}

void setReferenceTableLook(QTableWidget *table)
{
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(false);
    table->setTextElideMode(Qt::ElideNone);
    table->setShowGrid(true);
    table->setGridStyle(Qt::SolidLine);
    table->setCornerButtonEnabled(true);
    QHeaderView *columns = table->horizontalHeader();
    columns->setMinimumSectionSize(20);
    columns->setDefaultSectionSize(20);
    columns->setHighlightSections(false);
    columns->setStretchLastSection(false);
    columns->hide();
    table->verticalHeader()->hide();
}

void hideButtonsWithoutRights(QPushButton *addButton, QPushButton *editButton, QPushButton *deleteButton)
{
    if (!g_isCalcCreate)
        addButton->hide();
    if (!g_isCalcEdit)
        editButton->hide();
    if (!g_isCalcDelete)
        deleteButton->hide();
}

bool confirmDeletion(QWidget *window)
{
    if (!checkUserRight(window, UserRight::Delete))
        return false;
    return QMessageBox::question(window, QStringLiteral("Вопрос"), QStringLiteral("Удалить запись?"),
                                 QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

bool runDeletingStatement(QWidget *window, const QString &sql, const QVector<QVariant> &values)
{
    QString error;
    if (g_dbConnection.execCommandParams(sql, values, error) == PGRES_COMMAND_OK)
        return true;
    QMessageBox::critical(window, QStringLiteral("Ошибка"),
                          QStringLiteral("Запись не удалена:\n") + error);
    return false;
}
