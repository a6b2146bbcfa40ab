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

namespace {

// A section sized to its text would wrap it on rounding alone.
bool widthGiven(const QHeaderView *header, int section)
{
    return header->sectionResizeMode(section) != QHeaderView::ResizeToContents;
}

// Makes the header high enough for its longest text at the sections' present widths.
void fitHeaderHeight(QTableWidget *table)
{
    QHeaderView *header = table->horizontalHeader();
    const int wrapped = int(header->defaultAlignment()) | Qt::TextWordWrap;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetrics metrics(header->font());
    int textHeight = metrics.height();
    for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem *item = table->horizontalHeaderItem(c);
        if (!item || !widthGiven(header, c) || header->isSectionHidden(c))
            continue;
        const int width = std::max(header->sectionSize(c) - 2 * margin, 1);
        const QRect lines = metrics.boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX), wrapped, item->text());
        textHeight = std::max(textHeight, lines.height());
    }
    const int height = textHeight + 2 * margin + 2;
    if (header->minimumHeight() == height)
        return;
    header->setMinimumHeight(height);
    // The table places its header and rows anew only when told; a resize
    // that brought this here is still being laid out, hence later.
    QMetaObject::invokeMethod(table, "updateGeometries", Qt::QueuedConnection);
}

} // namespace

void wrapHeaderTexts(QTableWidget *table)
{
    QHeaderView *header = table->horizontalHeader();
    // An elided text would be cut to one line before it could wrap.
    header->setTextElideMode(Qt::ElideNone);
    const int wrapped = int(header->defaultAlignment()) | Qt::TextWordWrap;
    for (int c = 0; c < table->columnCount(); ++c)
        if (QTableWidgetItem *item = table->horizontalHeaderItem(c); item && widthGiven(header, c))
            item->setTextAlignment(wrapped);
    fitHeaderHeight(table);
    // Stretched sections follow the window's width, and the user may narrow a
    // section: the header's height follows them.
    QObject::connect(header, &QHeaderView::sectionResized, table, [table] { fitHeaderHeight(table); });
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
