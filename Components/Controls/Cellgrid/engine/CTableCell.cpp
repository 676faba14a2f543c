#include "Components/Controls/Cellgrid/engine/CTableCell.h"

#include "Platform/Text/NumberText.h"

#include <new>

namespace cellgrid {

using platform::NumberText;

void CTableCell::SetText(const std::string& text)
{
    m_text = text;
    m_dataType = kDataText;
    m_flags |= kPropText | kPropDataType;
}

void CTableCell::SetNumber(double value)
{
    // A negative precision counts as none given: six decimals, as without the decimals property.
    m_text = has(kPropDecimals) ? NumberText::format("%1.*lf", static_cast<int>(m_decimals), value)
                                : NumberText::format("%lf", value);
    m_dataType = kDataNumber;
    m_flags |= kPropText | kPropDataType;
}

void CTableCell::SetDecimals(int decimals)
{
    m_decimals = static_cast<std::int16_t>(decimals);
    m_flags |= kPropDecimals;
}

const char* CTableCell::GetText() const { return has(kPropText) ? m_text.c_str() : nullptr; }

int CTableCell::GetTextLength() const { return has(kPropText) ? static_cast<int>(m_text.size()) : 0; }

double CTableCell::GetNumber() const
{
    double value = 0.0;
    if (!has(kPropText) || !NumberText::parseDouble(m_text, value))
        return 0.0;
    return value;
}

int CTableCell::GetBool() const
{
    if (!has(kPropText) || m_text.empty())
        return 0;
    long value = 0;
    if (NumberText::scan(m_text.c_str(), "%ld", &value) == 1 && value != 0)
        return 1;
    return (m_text[0] == 'T' || m_text[0] == 't') ? 1 : 0;
}

int CTableCell::GetLabel(std::string& label) const
{
    if (!has(kPropLabel))
        return 1;
    label = m_label;
    return 0;
}

const char* CTableCell::GetLabel() const { return has(kPropLabel) ? m_label.c_str() : nullptr; }

int CTableCell::GetDataType() const { return has(kPropDataType) ? m_dataType : kDataText; }

void CTableCell::SetTextColour(Colour colour)
{
    m_textColour = colour;
    m_flags |= kPropTextColour;
}

Colour CTableCell::GetTextColour() const
{
    return has(kPropTextColour) ? m_textColour : SystemColour(kColourWindowText);
}

void CTableCell::SetBackColour(Colour colour)
{
    m_backColour = colour;
    m_flags |= kPropBackColour;
}

Colour CTableCell::GetBackColour() const { return has(kPropBackColour) ? m_backColour : SystemColour(kColourWindow); }

Colour CTableCell::GetHighlightTextColour() const
{
    return has(kPropHighlightTextColour) ? m_highlightTextColour : SystemColour(kColourHighlightText);
}

Colour CTableCell::GetHighlightBackColour() const
{
    return has(kPropHighlightBackColour) ? m_highlightBackColour : SystemColour(kColourHighlight);
}

void CTableCell::SetAlignment(int alignment)
{
    m_alignment = static_cast<std::uint16_t>(alignment);
    m_flags |= kPropAlignment;
}

int CTableCell::GetAlignment() const { return has(kPropAlignment) ? m_alignment : 0; }

void CTableCell::SetBorder(int border)
{
    m_border = static_cast<std::uint16_t>(border);
    m_flags |= kPropBorder;
}

int CTableCell::GetBorder() const { return has(kPropBorder) ? m_border : 0; }

GridPen* CTableCell::GetBorderPen() const { return has(kPropBorderPen) ? m_borderPen : nullptr; }

void CTableCell::SetFont(GridFont* font)
{
    m_font = font;
    m_flags |= kPropFont;
}

GridFont* CTableCell::GetFont() const { return has(kPropFont) ? m_font : nullptr; }

GridBitmap* CTableCell::GetBitmap() const { return has(kPropBitmap) ? m_bitmap : nullptr; }

int CTableCell::GetReadOnly() const { return has(kPropReadOnly) ? m_readOnly : 0; }

int CTableCell::GetCellType() const { return has(kPropCellType) ? m_cellType : 0; }

int CTableCell::GetExtendedStyle() const { return has(kPropExtendedStyle) ? m_extendedStyle : 0; }

int CTableCell::GetJoin(int& start, int& column, int& row) const
{
    if (!has(kPropJoin))
        return 1;
    start = m_joinStart;
    column = m_joinColumn;
    row = m_joinRow;
    return 0;
}

CellFormat* CTableCell::GetFormatObject() const { return has(kPropFormatObject) ? m_formatObject : nullptr; }

CTableCell* CTableCell::GetStyleCell() const { return has(kPropStyleCell) ? m_styleCell : nullptr; }

int CTableCell::IsSet(std::uint32_t mask) const { return (m_flags & mask) != 0 ? 1 : 0; }

void CTableCell::SetPropertyFlags(std::uint32_t mask) { m_flags = mask; }

void CTableCell::ClearAll()
{
    m_flags = 0;
    m_text.clear();
    m_label.clear();
    m_value10 = -1;
    m_cellType = -1;
    m_extendedStyle = -1;
    m_joinRow = -1;
    m_joinColumn = -1;
    m_extraData.clear();
    m_extraData.shrink_to_fit();
}

void CTableCell::AddTo(CTableCell& target) const { target.MergeFrom(*this); }

void CTableCell::AddFrom(const CTableCell& source) { MergeFrom(source); }

void CTableCell::CopyTo(CTableCell& target) const
{
    target.m_flags = m_flags;
    target.MergeFrom(*this);
}

void CTableCell::CopyFrom(const CTableCell& source)
{
    m_flags = source.m_flags;
    MergeFrom(source);
}

void CTableCell::MergeFrom(const CTableCell& source)
{
    if (&source == this)
        return;
    m_flags |= source.m_flags;
    MergeTextsFrom(source);
    MergeNumbersFrom(source);
    MergeColoursFrom(source);
    MergeResourcesFrom(source);
    MergeExtraDataFrom(source);
}

void CTableCell::MergeTextsFrom(const CTableCell& source)
{
    if (source.has(kPropText))
        m_text = source.m_text;
    if (source.has(kPropSecondText))
        m_secondText = source.m_secondText;
    if (source.has(kPropLabel))
        m_label = source.m_label;
}

void CTableCell::MergeNumbersFrom(const CTableCell& source)
{
    if (source.has(kPropDataType))
        m_dataType = source.m_dataType;
    if (source.has(kPropReadOnly))
        m_readOnly = source.m_readOnly;
    if (source.has(kPropValue10))
        m_value10 = source.m_value10;
    if (source.has(kPropDecimals))
        m_decimals = source.m_decimals;
    if (source.has(kPropCellType))
        m_cellType = source.m_cellType;
    if (source.has(kPropExtendedStyle))
        m_extendedStyle = source.m_extendedStyle;
    if (source.has(kPropBorder))
        m_border = source.m_border;
    if (source.has(kPropAlignment))
        m_alignment = source.m_alignment;
    if (source.has(kPropJoin)) {
        m_joinStart = source.m_joinStart;
        m_joinRow = source.m_joinRow;
        m_joinColumn = source.m_joinColumn;
    }
}

void CTableCell::MergeColoursFrom(const CTableCell& source)
{
    if (source.has(kPropTextColour))
        m_textColour = source.m_textColour;
    if (source.has(kPropBackColour))
        m_backColour = source.m_backColour;
    if (source.has(kPropHighlightTextColour))
        m_highlightTextColour = source.m_highlightTextColour;
    if (source.has(kPropHighlightBackColour))
        m_highlightBackColour = source.m_highlightBackColour;
}

void CTableCell::MergeResourcesFrom(const CTableCell& source)
{
    if (source.has(kPropFormatObject))
        m_formatObject = source.m_formatObject;
    if (source.has(kPropStyleCell))
        m_styleCell = source.m_styleCell;
    if (source.has(kPropBorderPen))
        m_borderPen = source.m_borderPen;
    if (source.has(kPropFont))
        m_font = source.m_font;
    if (source.has(kPropBitmap))
        m_bitmap = source.m_bitmap;
}

void CTableCell::MergeExtraDataFrom(const CTableCell& source)
{
    if (!source.has(kPropExtraData))
        return;
    try {
        m_extraData = source.m_extraData;
    } catch (const std::bad_alloc&) {
        m_extraData.clear();
    }
}

} // namespace cellgrid
