#pragma once

#include <QLabel>

class QTextLayout;

// A label of plain text that holds stored names, which may be far longer than
// a screen is wide (a name of 256 letters is one word). It looks as a QLabel
// does, each line of its text on one line, but asks its window for no more
// width than a line of 80 average letters: given less than its text needs, the
// text wraps, between words where it can and within a word wider than the
// label, and the label's height follows its width. QLabel's own word wrap
// stays off.
class NameLabel : public QLabel
{
    Q_OBJECT
public:
    explicit NameLabel(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The contents margins and the margin around the text, both sides together.
    QSize marginsSize() const;
    // Lays the text out at the width; returns the height it takes.
    qreal layOut(QTextLayout &layout, int width) const;
    bool fitsUnwrapped(int width) const { return width >= QLabel::sizeHint().width(); }
};
