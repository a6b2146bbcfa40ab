#pragma once

#include <QColor>
#include <QVariant>
#include <QVector>

class QPushButton;
class QTableWidget;
class QWidget;

// The behaviour and look every reference-book window shares, also those that
// are no check-box list (the network tree, documents, schemes, protection wires).

// A separate top-level window, application-modal; closing it only hides it.
void makeReferenceWindow(QWidget *window);

// The table look of the books: read-only, whole rows chosen one at a time,
// texts never elided, a solid grid, sections at least 20 pixels, no row header,
// and the column header hidden until the window shows it.
void setReferenceTableLook(QTableWidget *table);

// Header texts wrap within their sections (but those sized to their texts),
// keeping the header's alignment, and the header stays high enough for the
// longest as the sections' widths change.
void wrapHeaderTexts(QTableWidget *table);

// Hides the buttons the logged-in role may not use: Add without the create
// right, Edit without the edit right, Delete without the delete right. The
// rights do not change during a run, so a hidden button is never shown again.
void hideButtonsWithoutRights(QPushButton *addButton, QPushButton *editButton, QPushButton *deleteButton);

// Asks over the window whether to delete ("Удалить запись?"); true for Yes.
// Without the delete right it says so instead and gives false.
bool confirmDeletion(QWidget *window);

// Runs a DELETE with its values bound as $1, $2 ... A statement the server
// refuses is shown over the window ("Ошибка") and gives false.
bool runDeletingStatement(QWidget *window, const QString &sql, const QVector<QVariant> &values);

// The background of the rows of delivered catalogue wire types, which the
// user cannot change.
inline QColor catalogueRowColour()
{
    return QColor(240, 240, 210);
}
