// Builds the user manual as one PDF from its Markdown chapters:
//   vintaro-manual-pdf SOURCE_DIR PICTURE_DIR OUTPUT.pdf
// SOURCE_DIR holds title.md (the title page) and the chapters NN-*.md, read in
// name order; a picture named "pictures/x.png" is taken from PICTURE_DIR, any
// other from beside the chapters. Chapters and sections are numbered, each
// chapter starts a page, a heading never ends one, the contents list every chapter and section with its
// page, and every page but the title carries its number.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <QTextTable>
#include <QAbstractTextDocumentLayout>

#include <cstdio>
#include <memory>

namespace {

const QString kTitle = QStringLiteral("Руководство пользователя ПК Винтаро-4.0");
constexpr qreal kMarginMm = 20;
constexpr int kBodyPointSize = 10;

struct Heading
{
    int level;
    QString text; // with its number
    int page = 0; // counted from the first page of the file
};

QString readText(const QString &path, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read ") + path;
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// One document laid out on the writer's pages, with the margins inside each page.
std::unique_ptr<QTextDocument> newDocument(QPdfWriter &writer)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(kBodyPointSize);
    doc->setDefaultFont(font);
    doc->setDefaultStyleSheet(QStringLiteral("table { border-collapse: collapse; }"));
    return doc;
}

// Lengths inside the document (margins, picture sizes) are in 96 dpi units,
// which the layout scales to the writer's resolution; the page size is in the
// writer's own units.
constexpr qreal kLayoutDpi = 96;

void layOut(QTextDocument &doc, QPdfWriter &writer)
{
    const qreal margin = kMarginMm / 25.4 * kLayoutDpi;
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    frame.setMargin(margin);
    doc.rootFrame()->setFrameFormat(frame);
    doc.setPageSize(QSizeF(writer.width(), writer.height()));
}

// Pictures come in at most as wide as the text and never wider than their
// pixels; tables get thin borders.
bool fitPicturesAndTables(QTextDocument &doc, const QDir &sources, const QDir &pictures, QPdfWriter &writer,
                          QString &error)
{
    const qreal textWidthPx = (writer.pageLayout().pageSize().size(QPageSize::Millimeter).width() - 2 * kMarginMm) /
                              25.4 * kLayoutDpi;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QString name = image.name();
            const QString path = name.startsWith(QLatin1String("pictures/"))
                                     ? pictures.filePath(name.mid(int(qstrlen("pictures/"))))
                                     : sources.filePath(name);
            const QImage picture(path);
            if (picture.isNull()) {
                error = QStringLiteral("missing picture ") + path;
                return false;
            }
            doc.addResource(QTextDocument::ImageResource, QUrl(name), picture);
            const qreal width = qMin<qreal>(picture.width(), textWidthPx);
            image.setWidth(width);
            image.setHeight(width * picture.height() / picture.width());
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
    for (QTextFrame *child : doc.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child)) {
            QTextTableFormat format = table->format();
            format.setBorder(0.5);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setCellPadding(3);
            format.setCellSpacing(0);
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            table->setFormat(format);
        }
    }
    return true;
}

// Numbers the chapters ("1.") and sections ("1.2."), starts each chapter on a
// new page and returns the headings in order.
QList<Heading> numberHeadings(QTextDocument &doc)
{
    QList<Heading> headings;
    int chapter = 0, section = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level != 1 && level != 2)
            continue;
        QString number;
        if (level == 1) {
            number = QStringLiteral("%1.").arg(++chapter);
            section = 0;
        } else {
            number = QStringLiteral("%1.%2.").arg(chapter).arg(++section);
        }
        QTextCursor cursor(block);
        cursor.insertText(number + QLatin1Char(' '));
        if (level == 1 && chapter > 1) {
            QTextBlockFormat format;
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.mergeBlockFormat(format);
        }
        headings.append({level, block.text(), 0});
    }
    return headings;
}

// Where the first line of a block or, inside a table, its table starts, in
// document coordinates (a block's own top may stay above a page break that
// pushes its lines down).
qreal topOf(const QTextDocument &doc, const QTextBlock &block)
{
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    QTextFrame *frame = doc.frameAt(block.position());
    while (frame && frame->parentFrame() && frame->parentFrame() != doc.rootFrame())
        frame = frame->parentFrame();
    if (frame && frame != doc.rootFrame())
        return layout->frameBoundingRect(frame).top();
    const qreal top = layout->blockBoundingRect(block).top();
    const QTextLayout *lines = block.layout();
    return lines && lines->lineCount() > 0 ? top + lines->lineAt(0).y() : top;
}

// The first section heading left alone at the foot of a page, or an invalid block.
QTextBlock orphanHeading(const QTextDocument &doc)
{
    const qreal pageHeight = doc.pageSize().height();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextBlock next = block.next();
        if (block.blockFormat().headingLevel() < 2 || !next.isValid())
            continue;
        if (int(topOf(doc, next) / pageHeight) > int(topOf(doc, block) / pageHeight))
            return block;
    }
    return QTextBlock();
}

// Such a heading moves to the next page, where its text starts; one at a time,
// each on a whole new layout, as every move shifts what follows.
void keepHeadingsWithText(QTextDocument &doc)
{
    for (;;) {
        doc.documentLayout()->documentSize(); // lays the whole document out
        const QTextBlock heading = orphanHeading(doc);
        if (!heading.isValid())
            return;
        QTextBlockFormat format;
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(heading).mergeBlockFormat(format);
    }
}

void findPages(const QTextDocument &doc, QList<Heading> &headings, int firstPage)
{
    const qreal pageHeight = doc.pageSize().height();
    int i = 0;
    for (QTextBlock block = doc.begin(); block.isValid() && i < headings.size(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level != 1 && level != 2)
            continue;
        headings[i++].page = firstPage + int(topOf(doc, block) / pageHeight);
    }
}

// The contents as a two-column table: heading, page.
void fillContents(QTextDocument &doc, const QList<Heading> &headings)
{
    QTextCursor cursor(&doc);
    QTextBlockFormat titleFormat;
    titleFormat.setHeadingLevel(1);
    titleFormat.setBottomMargin(12);
    QTextCharFormat titleChars;
    titleChars.setFontPointSize(16);
    titleChars.setFontWeight(QFont::Bold);
    cursor.setBlockFormat(titleFormat);
    cursor.insertText(QStringLiteral("Содержание"), titleChars);

    QTextTableFormat tableFormat;
    tableFormat.setBorder(0);
    tableFormat.setCellPadding(2);
    tableFormat.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    tableFormat.setColumnWidthConstraints(
        {QTextLength(QTextLength::PercentageLength, 90), QTextLength(QTextLength::PercentageLength, 10)});
    cursor.movePosition(QTextCursor::End);
    QTextTable *table = cursor.insertTable(headings.size(), 2, tableFormat);
    for (int row = 0; row < headings.size(); ++row) {
        const Heading &heading = headings.at(row);
        QTextCharFormat chars;
        chars.setFontWeight(heading.level == 1 ? QFont::Bold : QFont::Normal);
        QTextCursor cell = table->cellAt(row, 0).firstCursorPosition();
        QTextBlockFormat indent;
        indent.setLeftMargin(heading.level == 1 ? 0 : 16);
        if (heading.level == 1 && row > 0)
            indent.setTopMargin(6);
        cell.setBlockFormat(indent);
        cell.insertText(heading.text, chars);
        QTextCursor page = table->cellAt(row, 1).firstCursorPosition();
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        if (heading.level == 1 && row > 0)
            right.setTopMargin(6);
        page.setBlockFormat(right);
        page.insertText(QString::number(heading.page), chars);
    }
}

// Draws every page of the document, numbered from firstNumber (0: no numbers).
void paintPages(QTextDocument &doc, QPdfWriter &writer, QPainter &painter, int firstNumber, bool &firstPageOfFile)
{
    const QSizeF page = doc.pageSize();
    const qreal margin = kMarginMm / 25.4 * writer.logicalDpiY();
    QFont numberFont(QStringLiteral("DejaVu Sans"));
    numberFont.setPointSize(9);
    for (int index = 0; index < doc.pageCount(); ++index) {
        if (!firstPageOfFile)
            writer.newPage();
        firstPageOfFile = false;
        painter.save();
        painter.translate(0, -index * page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, index * page.height(), page.width(), page.height());
        painter.setClipRect(context.clip);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        if (firstNumber > 0) {
            painter.save();
            painter.setFont(numberFont);
            const QRectF footer(margin, page.height() - margin, page.width() - 2 * margin, margin / 2);
            painter.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter, QString::number(firstNumber + index));
            painter.restore();
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: vintaro-manual-pdf SOURCE_DIR PICTURE_DIR OUTPUT.pdf\n");
        return 2;
    }
    const QDir sources(args.at(1));
    const QDir pictures(args.at(2));
    const QString output = args.at(3);

    QString error;
    const QString titleText = readText(sources.filePath(QStringLiteral("title.md")), error);
    QString chapters;
    const QStringList chapterFiles =
        sources.entryList({QStringLiteral("[0-9][0-9]-*.md")}, QDir::Files, QDir::Name);
    for (const QString &file : chapterFiles)
        chapters += readText(sources.filePath(file), error) + QStringLiteral("\n\n");
    if (!error.isEmpty() || chapterFiles.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error.isEmpty() ? QStringLiteral("no chapters in ") + sources.path()
                                                                 : error));
        return 1;
    }

    const QString partial = output + QStringLiteral(".part");
    QPdfWriter writer(partial);
    writer.setTitle(kTitle);
    writer.setCreator(QStringLiteral("ПК Винтаро-4.0"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));

    auto title = newDocument(writer);
    title->setMarkdown(titleText);
    auto body = newDocument(writer);
    body->setMarkdown(chapters);
    if (!fitPicturesAndTables(*title, sources, pictures, writer, error) ||
        !fitPicturesAndTables(*body, sources, pictures, writer, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QList<Heading> headings = numberHeadings(*body);
    layOut(*title, writer);
    layOut(*body, writer);
    keepHeadingsWithText(*body);

    // The contents' length does not depend on the page numbers it shows, so
    // one trial layout tells where the chapters start.
    auto contents = newDocument(writer);
    fillContents(*contents, headings);
    layOut(*contents, writer);
    const int bodyFirstPage = title->pageCount() + contents->pageCount() + 1;
    findPages(*body, headings, bodyFirstPage);
    contents = newDocument(writer);
    fillContents(*contents, headings);
    layOut(*contents, writer);

    {
        QPainter painter(&writer);
        bool first = true;
        paintPages(*title, writer, painter, 0, first);
        paintPages(*contents, writer, painter, title->pageCount() + 1, first);
        paintPages(*body, writer, painter, bodyFirstPage, first);
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
