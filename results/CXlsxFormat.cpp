/*
 * Sets all four borders at once and compares formats field by field, touched flag included, so
 * setFontBold(false) differs from a default format.
 */
#include "results/CXlsxFormat.h"

void CXlsxFormat::setBorderStyle(Border style)
{
    m_left = m_right = m_top = m_bottom = style;
    m_touched = true;
}

bool CXlsxFormat::operator==(const CXlsxFormat &other) const
{
    return m_touched == other.m_touched && m_bold == other.m_bold && m_fontSize == other.m_fontSize
           && m_hAlign == other.m_hAlign && m_vAlign == other.m_vAlign && m_wrap == other.m_wrap
           && m_left == other.m_left && m_right == other.m_right && m_top == other.m_top
           && m_bottom == other.m_bottom && m_fill == other.m_fill
           && m_numberFormat == other.m_numberFormat;
}
