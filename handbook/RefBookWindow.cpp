#include "handbook/RefBookWindow.h"

#include "data/CurrentUser.h"

#include <QHeaderView>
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
