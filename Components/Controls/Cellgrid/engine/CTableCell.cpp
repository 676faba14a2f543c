/*
 * Stores, reads and merges cell properties under the set-bits in m_flags. The add and copy methods
 * all end in MergeFrom, which joins the flags and then copies the common and rare values whose
 * bits the source has. The copy pair first overwrites the target's flags, so properties absent
 * from the source vanish, while the add pair keeps them. The rare block is allocated by the first
 * edit(); until then reads go to shared defaults.
 */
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

// The number is kept only as text, so GetNumber later gives back the rounded value: with two
// decimals, 2.718 is stored as 2.72.
void CTableCell::SetNumber(double value)
{
    // A negative precision counts as none given: six decimals, as without the decimals property.
    m_text = has(kPropDecimals) ? NumberText::format("%1.*lf", static_cast<int>(rare().decimals), value)
                                : NumberText::format("%lf", value);
    m_dataType = kDataNumber;
    m_flags |= kPropText | kPropDataType;
}

// Affects later SetNumber calls only; a text already stored is not formatted again.
void CTableCell::SetDecimals(int decimals)
{
    // The value is written before the bit is raised, so if allocating the rare block throws, the
    // property is not marked as set.
    m_rare.edit().decimals = static_cast<std::int16_t>(decimals);
    m_flags |= kPropDecimals;
}

const char* CTableCell::GetText() const { return has(kPropText) ? m_text.c_str() : nullptr; }

int CTableCell::GetTextLength() const { return has(kPropText) ? static_cast<int>(m_text.size()) : 0; }

// Parses the text whatever the data type says. An absent text and one that does not parse both
// give 0.0, so the result cannot tell them from a real zero.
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
    // A non-zero leading integer is true: "12" gives 1. "0" and texts without a number fall
    // through to the first-letter test, so "true" gives 1 while "0" and "yes" give 0.
    if (NumberText::scan(m_text.c_str(), "%ld", &value) == 1 && value != 0)
        return 1;
    return (m_text[0] == 'T' || m_text[0] == 't') ? 1 : 0;
}

// Returns 0 on success and 1 when there is no label, in which case the caller's string is left
// untouched.
int CTableCell::GetLabel(std::string& label) const
{
    if (!has(kPropLabel))
        return 1;
    label = rare().label;
    return 0;
}

const char* CTableCell::GetLabel() const { return has(kPropLabel) ? rare().label.c_str() : nullptr; }

int CTableCell::GetDataType() const { return has(kPropDataType) ? m_dataType : kDataText; }

void CTableCell::SetTextColour(Colour colour)
{
    m_textColour = colour;
    m_flags |= kPropTextColour;
}

Colour CTableCell::GetTextColour() const
{
    // The fallback is looked up on each call and not stored, so the property stays absent and a
    // merge does not pass it on.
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
    return has(kPropHighlightTextColour) ? rare().highlightTextColour : SystemColour(kColourHighlightText);
}

Colour CTableCell::GetHighlightBackColour() const
{
    return has(kPropHighlightBackColour) ? rare().highlightBackColour : SystemColour(kColourHighlight);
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

GridPen* CTableCell::GetBorderPen() const { return has(kPropBorderPen) ? rare().borderPen : nullptr; }

void CTableCell::SetFont(GridFont* font)
{
    m_rare.edit().font = font;
    m_flags |= kPropFont;
}

GridFont* CTableCell::GetFont() const { return has(kPropFont) ? rare().font : nullptr; }

GridBitmap* CTableCell::GetBitmap() const { return has(kPropBitmap) ? rare().bitmap : nullptr; }

int CTableCell::GetReadOnly() const { return has(kPropReadOnly) ? rare().readOnly : 0; }

int CTableCell::GetCellType() const { return has(kPropCellType) ? rare().cellType : 0; }

int CTableCell::GetExtendedStyle() const { return has(kPropExtendedStyle) ? rare().extendedStyle : 0; }

// Returns 1 and leaves the three outputs unchanged when the cell has no join, so callers must
// check the result before using them.
int CTableCell::GetJoin(int& start, int& column, int& row) const
{
    if (!has(kPropJoin))
        return 1;
    start = rare().joinStart;
    column = rare().joinColumn;
    row = rare().joinRow;
    return 0;
}

CellFormat* CTableCell::GetFormatObject() const { return has(kPropFormatObject) ? rare().formatObject : nullptr; }

CTableCell* CTableCell::GetStyleCell() const { return has(kPropStyleCell) ? rare().styleCell : nullptr; }

// One matching bit is enough: a mask of several properties gives 1 even if just one of them is
// set.
int CTableCell::IsSet(std::uint32_t mask) const { return (m_flags & mask) != 0 ? 1 : 0; }

// Replaces the whole set of bits without touching the values. Raising a bit this way exposes
// whatever its field holds, be it the default or a value from earlier; clearing one hides the
// value but does not erase it.
void CTableCell::SetPropertyFlags(std::uint32_t mask) { m_flags = mask; }

void CTableCell::ClearAll()
{
    // With no bit set, the getters answer with their defaults, so the -1 values below do not show
    // through them. Colours, font and the other fields not reset here keep their old contents,
    // hidden in the same way.
    m_flags = 0;
    m_text.clear();
    // This allocates the rare block if the cell had none.
    RareProperties& rare = m_rare.edit();
    rare.label.clear();
    rare.value10 = -1;
    rare.cellType = -1;
    rare.extendedStyle = -1;
    rare.joinRow = -1;
    rare.joinColumn = -1;
    rare.extraData.clear();
    rare.extraData.shrink_to_fit();
}

void CTableCell::AddTo(CTableCell& target) const { target.MergeFrom(*this); }

void CTableCell::AddFrom(const CTableCell& source) { MergeFrom(source); }

void CTableCell::CopyTo(CTableCell& target) const
{
    // Assigning the flags first drops the target's own properties; the merge then joins the same
    // bits again, which changes nothing, and copies the values.
    target.m_flags = m_flags;
    target.MergeFrom(*this);
}

void CTableCell::CopyFrom(const CTableCell& source)
{
    m_flags = source.m_flags;
    MergeFrom(source);
}

const CTableCell::RareProperties& CTableCell::RarePointer::get() const
{
    // One shared, constant block serves the cells without their own, so reading never allocates.
    static const RareProperties defaults;
    return m_rare ? *m_rare : defaults;
}

CTableCell::RareProperties& CTableCell::RarePointer::edit()
{
    if (!m_rare)
        m_rare = std::make_unique<RareProperties>();
    return *m_rare;
}

void CTableCell::MergeFrom(const CTableCell& source)
{
    // A cell merged with itself would not change, and the helpers below can rely on two distinct
    // records.
    if (&source == this)
        return;
    // Bits are only added here: a target with text merged with a source with a border ends up with
    // both.
    m_flags |= source.m_flags;
    MergeCommonFrom(source);
    MergeRareFrom(source);
}

void CTableCell::MergeCommonFrom(const CTableCell& source)
{
    if (source.has(kPropText))
        m_text = source.m_text;
    if (source.has(kPropDataType))
        m_dataType = source.m_dataType;
    if (source.has(kPropTextColour))
        m_textColour = source.m_textColour;
    if (source.has(kPropBackColour))
        m_backColour = source.m_backColour;
    if (source.has(kPropBorder))
        m_border = source.m_border;
    if (source.has(kPropAlignment))
        m_alignment = source.m_alignment;
}

void CTableCell::MergeRareFrom(const CTableCell& source)
{
    // Stops a source with only common properties from making the target allocate a rare block.
    // This is what keeps plain cells small when they are stored.
    if (!source.has(kRareProperties))
        return;
    // If the source has a rare bit but no block, as SetPropertyFlags can bring about, this refers
    // to the shared defaults and those values are copied.
    const RareProperties& from = source.rare();
    RareProperties& to = m_rare.edit();
    MergeRareTextsFrom(source.m_flags, from, to);
    MergeRareValuesFrom(source.m_flags, from, to);
    MergeRareResourcesFrom(source.m_flags, from, to);
    MergeExtraDataFrom(source.m_flags, from, to);
}

void CTableCell::MergeRareTextsFrom(std::uint32_t sourceFlags, const RareProperties& from, RareProperties& to)
{
    if ((sourceFlags & kPropSecondText))
        to.secondText = from.secondText;
    if ((sourceFlags & kPropLabel))
        to.label = from.label;
}

void CTableCell::MergeRareValuesFrom(std::uint32_t sourceFlags, const RareProperties& from, RareProperties& to)
{
    if ((sourceFlags & kPropReadOnly))
        to.readOnly = from.readOnly;
    if ((sourceFlags & kPropValue10))
        to.value10 = from.value10;
    if ((sourceFlags & kPropDecimals))
        to.decimals = from.decimals;
    if ((sourceFlags & kPropCellType))
        to.cellType = from.cellType;
    if ((sourceFlags & kPropExtendedStyle))
        to.extendedStyle = from.extendedStyle;
    if ((sourceFlags & kPropHighlightTextColour))
        to.highlightTextColour = from.highlightTextColour;
    if ((sourceFlags & kPropHighlightBackColour))
        to.highlightBackColour = from.highlightBackColour;
    // The three join values share one bit and must be copied together, or the target would mix two
    // joins.
    if ((sourceFlags & kPropJoin)) {
        to.joinStart = from.joinStart;
        to.joinRow = from.joinRow;
        to.joinColumn = from.joinColumn;
    }
}

// Copies pointers, not the objects behind them, so source and target then share the same font,
// pen, bitmap, format object and style cell.
void CTableCell::MergeRareResourcesFrom(std::uint32_t sourceFlags, const RareProperties& from, RareProperties& to)
{
    if ((sourceFlags & kPropFormatObject))
        to.formatObject = from.formatObject;
    if ((sourceFlags & kPropStyleCell))
        to.styleCell = from.styleCell;
    if ((sourceFlags & kPropBorderPen))
        to.borderPen = from.borderPen;
    if ((sourceFlags & kPropFont))
        to.font = from.font;
    if ((sourceFlags & kPropBitmap))
        to.bitmap = from.bitmap;
}

void CTableCell::MergeExtraDataFrom(std::uint32_t sourceFlags, const RareProperties& from, RareProperties& to)
{
    if (!(sourceFlags & kPropExtraData))
        return;
    // Running out of memory here does not reach the caller: the target is left with empty extra
    // data and the rest of the merge stands.
    try {
        to.extraData = from.extraData;
    } catch (const std::bad_alloc&) {
        to.extraData.clear();
    }
}

} // namespace cellgrid
