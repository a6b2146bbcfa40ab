/*
 * Lets a plain-text label hold very long names. While its width fits the text unwrapped, QLabel
 * lays the text out and paints it as usual. When the label is narrower, layOut wraps the text with
 * QTextLayout, and both heightForWidth and paintEvent use that same layout, so the reserved height
 * matches what is drawn.
 */
#include "data/NameLabel.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {
// The most width the text asks for, in average letters: the line a wrapping
// QLabel tries first.
constexpr int kWidestLetters = 80;
} // namespace

NameLabel::NameLabel(QWidget *parent)
    : QLabel(parent)
{
    // A name is shown as stored, never read as markup.
    setTextFormat(Qt::PlainText);
}

QSize NameLabel::minimumSizeHint() const
{
    QSize least = QLabel::minimumSizeHint();
    // Caps the requested width at 80 average letters plus margins: 7-pixel letters and no margins
    // give 560 pixels, so a long name cannot force its window wider.
    least.setWidth(qMin(least.width(), fontMetrics().averageCharWidth() * kWidestLetters + marginsSize().width()));
    return least;
}

bool NameLabel::hasHeightForWidth() const
{
    return true;
}

int NameLabel::heightForWidth(int width) const
{
    // At or beyond the unwrapped width, the label is as tall as QLabel would make it.
    if (fitsUnwrapped(width))
        return QLabel::sizeHint().height();
    QTextLayout layout;
    // The layout height is rounded up so that a fractional last line is not cut off, and the
    // margins are added back.
    return int(std::ceil(layOut(layout, width - marginsSize().width()))) + marginsSize().height();
}

void NameLabel::paintEvent(QPaintEvent *event)
{
    if (fitsUnwrapped(width())) {
        QLabel::paintEvent(event);
        return;
    }
    // contentsRect already excludes the contents margins; the text margin comes off each side, as
    // marginsSize counts it.
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QTextLayout layout;
    const qreal height = layOut(layout, room.width());
    qreal top = room.top();
    // Wrapped text shorter than the label is shifted by its alignment; taller text starts at the
    // top.
    if (alignment() & Qt::AlignVCenter)
        top += qMax(0.0, (room.height() - height) / 2);
    else if (alignment() & Qt::AlignBottom)
        top += qMax(0.0, room.height() - height);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(room.left(), top));
}

QSize NameLabel::marginsSize() const
{
    const QMargins around = contentsMargins();
    return QSize(around.left() + around.right(), around.top() + around.bottom()) + QSize(2, 2) * margin();
}

qreal NameLabel::layOut(QTextLayout &layout, int width) const
{
    QString shown = text();
    // Newlines become Unicode line separators, so QTextLayout breaks lines there within its single
    // paragraph.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(shown);
    layout.setFont(font());
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A zero or negative width is treated as one pixel, and with wrapping allowed anywhere,
        // even one long word is split across lines.
        line.setLineWidth(qMax(width, 1));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}
