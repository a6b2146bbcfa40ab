/*
 * Each setter stores its value through assign, which also marks the format as touched, and each
 * getter returns the stored field, which is the default until it is set.
 */
#pragma once

#include <QColor>
#include <QString>

// The look of one workbook cell. A default-constructed format sets nothing,
// so a cell written with it takes the format the cell (or its merge) already has.
class CXlsxFormat
{
public:
    enum class HAlign { General, Left, Center, Right };
    enum class VAlign { Bottom, Center, Top };
    enum class Border { None, Thin, Medium, Thick };

    // Setting a property marks the format as non-default even when the value equals the default.
    void setFontBold(bool bold) { assign(m_bold, bold); }
    void setFontSize(double size) { assign(m_fontSize, size); }
    void setHorizontalAlignment(HAlign align) { assign(m_hAlign, align); }
    void setVerticalAlignment(VAlign align) { assign(m_vAlign, align); }
    void setTextWrap(bool wrap) { assign(m_wrap, wrap); }
    // Also marks the format touched, like the single-side setters.
    void setBorderStyle(Border style);
    void setLeftBorderStyle(Border style) { assign(m_left, style); }
    void setRightBorderStyle(Border style) { assign(m_right, style); }
    void setTopBorderStyle(Border style) { assign(m_top, style); }
    void setBottomBorderStyle(Border style) { assign(m_bottom, style); }
    // A solid background.
    void setFillColor(const QColor &color) { assign(m_fill, color); }
    void setNumberFormat(const QString &format) { assign(m_numberFormat, format); }

    bool fontBold() const { return m_bold; }
    double fontSize() const { return m_fontSize; }
    HAlign horizontalAlignment() const { return m_hAlign; }
    VAlign verticalAlignment() const { return m_vAlign; }
    bool textWrap() const { return m_wrap; }
    Border leftBorderStyle() const { return m_left; }
    Border rightBorderStyle() const { return m_right; }
    Border topBorderStyle() const { return m_top; }
    Border bottomBorderStyle() const { return m_bottom; }
    QColor fillColor() const { return m_fill; }
    QString numberFormat() const { return m_numberFormat; }

    // True while no property has been set.
    bool isDefault() const { return !m_touched; }

    bool operator==(const CXlsxFormat &other) const;
    bool operator!=(const CXlsxFormat &other) const { return !(*this == other); }

private:
    // T is deduced from both arguments, so each setter passes a value of exactly its member's
    // type.
    template <typename T>
    void assign(T &member, const T &value)
    {
        member = value;
        m_touched = true;
    }

    // No member ever resets it, so once set it stays set, and a copy carries it along.
    bool m_touched = false;
    bool m_bold = false;
    double m_fontSize = 0; // 0: the workbook's default size
    HAlign m_hAlign = HAlign::General;
    VAlign m_vAlign = VAlign::Bottom;
    bool m_wrap = false;
    Border m_left = Border::None;
    Border m_right = Border::None;
    Border m_top = Border::None;
    Border m_bottom = Border::None;
    // A default QColor is invalid, which is how a format without a fill keeps it distinct from one
    // that has a fill colour.
    QColor m_fill;
    QString m_numberFormat;
};
