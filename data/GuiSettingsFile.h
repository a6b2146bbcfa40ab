#pragma once

#include <QDomDocument>
#include <QString>

class QHeaderView;
class QWidget;
class QXmlStreamWriter;

// gui.ini in the working directory: an XML document (root "NewDataSet") with
// the column widths of a few tables, the column order of the segment table and
// the sizes of a few list windows. The main window writes it at exit by handing
// its stream to each owning form; each form reads its own elements back.
namespace GuiSettingsFile {
QString path();

// One element per column 0..count-1: "pos", for ordered tables "pos_new" (the
// column's visual position), then "size".
void writeColumns(QXmlStreamWriter &xml, const QString &element, const QHeaderView *header, int count);
void writeOrderedColumns(QXmlStreamWriter &xml, const QString &element, const QHeaderView *header, int count);
// One element with "width" and "height" of the window without its frame.
void writeWindowSize(QXmlStreamWriter &xml, const QString &element, const QWidget *window);

// The parsed file; a null document when it is missing, no regular file (a
// pipe, a device), larger than such a file grows or not well-formed, in which
// case every reader keeps the defaults.
QDomDocument load();
// Widths of the columns named by the element's "pos".
void applyColumnWidths(const QDomDocument &doc, const QString &element, QHeaderView *header);
// Widths, then moves every column to its saved visual position.
void applyOrderedColumns(const QDomDocument &doc, const QString &element, QHeaderView *header);
// Resizes the window to the first such element, at most as large as the
// available area of its screen, and centres it there; false (nothing changed)
// without one.
bool applyWindowSize(const QDomDocument &doc, const QString &element, QWidget *window);
}
