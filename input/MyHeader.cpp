/*
 * A header that draws a check box in section 0 and flips it on a click. The mark lives in the
 * model's header data, so the model, not the header, keeps it.
 */
#include "input/MyHeader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

MyHeader::MyHeader(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
}

bool MyHeader::isChecked() const
{
    // Without a model the box always reads as cleared, and setChecked does nothing.
    return model() && model()->headerData(0, orientation(), Qt::CheckStateRole).toBool();
}

void MyHeader::setChecked(bool checked)
{
    if (!model())
        return;
    model()->setHeaderData(0, orientation(), checked, Qt::CheckStateRole);
    viewport()->update();
}

void MyHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The painter is restored so that the base section painting leaves no state on the check box
    // drawing.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (logicalIndex != 0 || !model())
        return;
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rect;
    QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    // The indicator is moved to 3 px from the section's left edge, whatever the style puts there.
    indicator.moveLeft(rect.x() + 3);
    option.rect = indicator;
    option.state = QStyle::State_Enabled | (isChecked() ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter);
}

void MyHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class handles the release first, so sorting or selection behave as usual before the
    // mark flips.
    QHeaderView::mouseReleaseEvent(event);
    if (!model())
        return;
    const int position = orientation() == Qt::Horizontal ? event->pos().x() : event->pos().y();
    // Only a release over section 0 toggles. The position is taken along the header's orientation.
    if (logicalIndexAt(position) != 0)
        return;
    const bool wasChecked = isChecked();
    setChecked(!wasChecked);
    // The signal carries the mark before the click, so a receiver sees true when every row is to
    // be cleared.
    emit toggled(wasChecked);
}
