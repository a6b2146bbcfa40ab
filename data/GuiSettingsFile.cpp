/*
 * Reads and writes gui.ini. The writers put one XML element per column or window into the caller's
 * stream, and load parses the whole file once, so each form can apply its own elements from the
 * same document. Readers tolerate missing or damaged data: absent or non-numeric children read as
 * 0. A failed load gives a null document, on which every apply function finds no elements and
 * changes nothing.
 */
#include "data/GuiSettingsFile.h"

#include "data/RegularFile.h"

#include <QHeaderView>
#include <QScreen>
#include <QWidget>
#include <QXmlStreamWriter>

namespace {
// Far more than the few tables and windows it describes.
const qint64 kLargestFile = 4 * 1024 * 1024;

// A missing child counts as 0.
int childNumber(const QDomElement &element, const QString &name)
{
    // Non-numeric text also gives 0, so a garbled entry targets column 0 or sets a width of 0.
    return element.firstChildElement(name).text().toInt();
}

void writeColumnElements(QXmlStreamWriter &xml, const QString &element, const QHeaderView *header, int count,
                         bool withOrder)
{
    for (int column = 0; column < count; ++column) {
        xml.writeStartElement(element);
        // "pos" is the logical column index. "pos_new", when written, is where the column stands
        // on screen, which applyOrderedColumns uses to restore the order.
        xml.writeTextElement(QStringLiteral("pos"), QString::number(column));
        if (withOrder)
            xml.writeTextElement(QStringLiteral("pos_new"), QString::number(header->visualIndex(column)));
        xml.writeTextElement(QStringLiteral("size"), QString::number(header->sectionSize(column)));
        xml.writeEndElement();
    }
}
}

QString GuiSettingsFile::path()
{
    return QStringLiteral("gui.ini");
}

void GuiSettingsFile::writeColumns(QXmlStreamWriter &xml, const QString &element, const QHeaderView *header,
                                   int count)
{
    writeColumnElements(xml, element, header, count, false);
}

void GuiSettingsFile::writeOrderedColumns(QXmlStreamWriter &xml, const QString &element,
                                          const QHeaderView *header, int count)
{
    writeColumnElements(xml, element, header, count, true);
}

void GuiSettingsFile::writeWindowSize(QXmlStreamWriter &xml, const QString &element, const QWidget *window)
{
    xml.writeStartElement(element);
    xml.writeTextElement(QStringLiteral("width"), QString::number(window->width()));
    xml.writeTextElement(QStringLiteral("height"), QString::number(window->height()));
    xml.writeEndElement();
}

QDomDocument GuiSettingsFile::load()
{
    QByteArray bytes;
    // The failure is filled in but not reported: any problem only means the defaults stay.
    FileFailure failure;
    QDomDocument doc;
    // A failed read and bytes that are not well-formed XML both give a null document, never a
    // partly filled one.
    if (!readRegularFile(path(), kLargestFile, bytes, failure) || !doc.setContent(bytes))
        return QDomDocument();
    return doc;
}

void GuiSettingsFile::applyColumnWidths(const QDomDocument &doc, const QString &element, QHeaderView *header)
{
    // The search covers the whole document, and each element found sets the width of the column
    // its "pos" names.
    const QDomNodeList columns = doc.elementsByTagName(element);
    for (int i = 0; i < columns.size(); ++i) {
        const QDomElement column = columns.at(i).toElement();
        header->resizeSection(childNumber(column, QStringLiteral("pos")), childNumber(column, QStringLiteral("size")));
    }
}

void GuiSettingsFile::applyOrderedColumns(const QDomDocument &doc, const QString &element, QHeaderView *header)
{
    const QDomNodeList columns = doc.elementsByTagName(element);
    for (int k = 0; k < columns.size(); ++k) {
        const QDomElement column = columns.at(k).toElement();
        // Element k sets one width, then k also serves as the target visual position. For example,
        // with pos 0→pos_new 2, 1→0 and 2→1: k=0 moves column 1 from visual 1 to 0; k=1 moves
        // column 2 from visual 2 to 1; at k=2 column 0 already stands at 2.
        header->resizeSection(childNumber(column, QStringLiteral("pos")), childNumber(column, QStringLiteral("size")));
        // Placing positions in ascending order leaves the ones already placed untouched.
        for (int j = 0; j < columns.size(); ++j) {
            const QDomElement other = columns.at(j).toElement();
            if (childNumber(other, QStringLiteral("pos_new")) != k)
                continue;
            const int from = header->visualIndex(childNumber(other, QStringLiteral("pos")));
            // A negative from means "pos" names no column; a k at or beyond the header's count
            // would move past its end.
            if (from >= 0 && from != k && k < header->count())
                header->moveSection(from, k);
        }
    }
}

bool GuiSettingsFile::applyWindowSize(const QDomDocument &doc, const QString &element, QWidget *window)
{
    // Only the first matching element under the root is read. A null document or a missing element
    // gives a null element here.
    const QDomElement saved = doc.documentElement().elementsByTagName(element).at(0).toElement();
    if (saved.isNull())
        return false;
    const QSize size(childNumber(saved, QStringLiteral("width")), childNumber(saved, QStringLiteral("height")));
    const QScreen *screen = window->screen();
    // Without a screen there is no area to bound by, so the saved size is used unchanged.
    if (!screen) {
        window->resize(size);
        return true;
    }
    // A size saved on a larger screen shrinks to this one.
    const QRect area = screen->availableGeometry();
    window->resize(size.boundedTo(area.size()));
    // Centres on the area's midpoint, whose right edge is inclusive, and qMax keeps the top-left
    // corner inside. For example, an area 0..1919 wide and a window of width 800 give x = 959 −
    // 400 = 559.
    window->move(qMax(area.left(), (area.left() + area.right()) / 2 - window->width() / 2),
                 qMax(area.top(), (area.top() + area.bottom()) / 2 - window->height() / 2));
    return true;
}
