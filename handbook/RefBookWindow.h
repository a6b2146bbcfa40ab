#pragma once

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

// Hides the buttons the logged-in role may not use: Add without the create
// right, Edit without the edit right, Delete without the delete right. The
// rights do not change during a run, so a hidden button is never shown again.
void hideButtonsWithoutRights(QPushButton *addButton, QPushButton *editButton, QPushButton *deleteButton);
