#include "handbook/RefBookWindow.h"

#include "data/CDbConnection.h"
#include "data/CurrentUser.h"
#include "data/UserAccess.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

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

void wrapHeaderTexts(QTableWidget *table)
{
    QHeaderView *header = table->horizontalHeader();
    // An elided text would be cut to one line before it could wrap.
    header->setTextElideMode(Qt::ElideNone);
    const int wrapped = int(header->defaultAlignment()) | Qt::TextWordWrap;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetrics metrics(header->font());
    int textHeight = metrics.height();
    for (int c = 0; c < table->columnCount(); ++c) {
        QTableWidgetItem *item = table->horizontalHeaderItem(c);
        if (!item)
            continue;
        // A section sized to its text would wrap it on rounding alone.
        const bool givenWidth = header->sectionResizeMode(c) == QHeaderView::Interactive
                                || header->sectionResizeMode(c) == QHeaderView::Fixed;
        if (!givenWidth)
            continue;
        item->setTextAlignment(wrapped);
        const int width = std::max(header->sectionSize(c) - 2 * margin, 1);
        const QRect lines = metrics.boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), wrapped, item->text());
        textHeight = std::max(textHeight, lines.height());
    }
    header->setMinimumHeight(textHeight + 2 * margin + 2);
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
