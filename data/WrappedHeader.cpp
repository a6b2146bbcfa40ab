/*
 * Lets a header's section texts wrap and keeps its minimum height at the tallest wrapped text plus
 * margins. wrapHeaderTexts turns wrapping on and calls fitHeight on resizes, count changes and
 * header-data changes, then once at once.
 */
#include "data/WrappedHeader.h"

#include <QHeaderView>
#include <QStyle>

namespace {

// Each visible section's text is measured wrapped to its width less both margins, at least 1 px
// wide, in a 10000 px tall room. Without a model the height stays as it is.
void fitHeight(QHeaderView *header)
{
    const QAbstractItemModel *model = header->model();
    if (!model)
        return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int height = 0;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString text = model->headerData(section, header->orientation()).toString();
        const QRect room(0, 0, qMax(1, header->sectionSize(section) - 2 * margin), 10000);
        height = qMax(height, header->fontMetrics().boundingRect(room, Qt::TextWordWrap, text).height());
    }
    header->setMinimumHeight(height + 2 * margin);
}

} // namespace

void wrapHeaderTexts(QHeaderView *header)
{
    header->setDefaultAlignment(header->defaultAlignment() | Qt::Alignment(Qt::TextWordWrap));
    header->setTextElideMode(Qt::ElideNone);
    QObject::connect(header, &QHeaderView::sectionResized, header, [header] { fitHeight(header); });
    QObject::connect(header, &QHeaderView::sectionCountChanged, header, [header] { fitHeight(header); });
    // Only the model present at this call is watched for text changes.
    if (header->model())
        QObject::connect(header->model(), &QAbstractItemModel::headerDataChanged, header,
                         [header] { fitHeight(header); });
    fitHeight(header);
}
