#pragma once

#include <QHeaderView>

// A table header whose first section carries a check box that ticks or
// clears every row at once. The mark is the header data of section 0 under
// Qt::CheckStateRole in the table's model.
class MyHeader : public QHeaderView
{
    Q_OBJECT
public:
    explicit MyHeader(Qt::Orientation orientation, QWidget *parent = nullptr);

    bool isChecked() const;
    void setChecked(bool checked);

signals:
    // The box was clicked; wasChecked is its mark before the click.
    void toggled(bool wasChecked);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
