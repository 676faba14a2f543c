#pragma once
// The property record of one cell. Each property has a set-bit; a property whose bit is clear is
// absent and its getter gives the default. Records are layered by merging: only the properties
// set in the source are copied.

#include "Components/Controls/Cellgrid/engine/GridTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cellgrid {

class CellFormat;

enum CellProperty : std::uint32_t {
    kPropText = 0x1,
    kPropSecondText = 0x2,
    kPropLabel = 0x4,
    kPropDataType = 0x8,
    kPropValue10 = 0x10,
    kPropCellType = 0x20,
    kPropExtendedStyle = 0x40,
    kPropTextColour = 0x80,
    kPropBackColour = 0x100,
    kPropHighlightTextColour = 0x200,
    kPropHighlightBackColour = 0x400,
    kPropBorder = 0x800,
    kPropBorderPen = 0x1000,
    kPropFont = 0x2000,
    kPropBitmap = 0x4000,
    kPropAlignment = 0x8000,
    kPropExtraData = 0x10000,
    kPropJoin = 0x20000,
    kPropFormatObject = 0x200000,
    kPropStyleCell = 0x800000,
    kPropReadOnly = 0x1000000,
    kPropDecimals = 0x2000000,
};

enum CellDataType : int {
    kDataText = 1,
    kDataNumber = 2,
};

enum CellAlignment : std::uint16_t {
    kAlignLeft = 0x1,
    kAlignRight = 0x2,
    kAlignCentre = 0x4,
    kAlignBottom = 0x10,
    kAlignMiddle = 0x20,
};

enum CellBorder : std::uint16_t {
    kBorderRecessed = 0x1000,
    kBorderRaised = 0x2000,
};

class CTableCell {
public:
    void SetText(const std::string& text);
    void SetNumber(double value);
    void SetDecimals(int decimals);
    // Null when the text is absent.
    const char* GetText() const;
    int GetTextLength() const;
    double GetNumber() const;
    int GetBool() const;
    int GetLabel(std::string& label) const;
    const char* GetLabel() const;
    int GetDataType() const;

    void SetTextColour(Colour colour);
    Colour GetTextColour() const;
    void SetBackColour(Colour colour);
    Colour GetBackColour() const;
    Colour GetHighlightTextColour() const;
    Colour GetHighlightBackColour() const;
    void SetAlignment(int alignment);
    int GetAlignment() const;
    void SetBorder(int border);
    int GetBorder() const;
    GridPen* GetBorderPen() const;
    void SetFont(GridFont* font);
    GridFont* GetFont() const;
    GridBitmap* GetBitmap() const;
    int GetReadOnly() const;
    int GetCellType() const;
    int GetExtendedStyle() const;
    int GetJoin(int& start, int& column, int& row) const;
    CellFormat* GetFormatObject() const;
    CTableCell* GetStyleCell() const;

    int IsSet(std::uint32_t mask) const;
    void SetPropertyFlags(std::uint32_t mask);
    void ClearAll();

    void AddTo(CTableCell& target) const;
    void AddFrom(const CTableCell& source);
    void CopyTo(CTableCell& target) const;
    void CopyFrom(const CTableCell& source);

private:
    void MergeFrom(const CTableCell& source);
    void MergeTextsFrom(const CTableCell& source);
    void MergeNumbersFrom(const CTableCell& source);
    void MergeColoursFrom(const CTableCell& source);
    void MergeResourcesFrom(const CTableCell& source);
    void MergeExtraDataFrom(const CTableCell& source);
    bool has(std::uint32_t bit) const { return (m_flags & bit) != 0; }

    std::uint32_t m_flags = 0;
    CellFormat* m_formatObject = nullptr;
    CTableCell* m_styleCell = nullptr;
    std::string m_text;
    std::string m_secondText;
    std::string m_label;
    int m_dataType = kDataText;
    int m_readOnly = 0;
    int m_value10 = 0;
    std::int16_t m_decimals = 0;
    int m_cellType = 0;
    int m_extendedStyle = 0;
    Colour m_textColour = 0;
    Colour m_backColour = 0;
    Colour m_highlightTextColour = 0;
    Colour m_highlightBackColour = 0;
    std::uint16_t m_border = 0;
    GridPen* m_borderPen = nullptr;
    GridFont* m_font = nullptr;
    GridBitmap* m_bitmap = nullptr;
    std::uint16_t m_alignment = 0;
    std::vector<unsigned char> m_extraData;
    std::int16_t m_joinStart = 0;
    int m_joinRow = 0;
    int m_joinColumn = 0;
};

} // namespace cellgrid
