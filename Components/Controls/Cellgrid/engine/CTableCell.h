/*
 * Declares a cell record that keeps common values in the cell itself and the others in a
 * separately allocated block, with m_flags deciding which of them count. Setters write a value and
 * raise its bit, getters test the bit before reading, and merging goes by the source's bits. A
 * field alone therefore proves nothing, since it may hold an old value while its bit is clear.
 */
#pragma once
// The property record of one cell. Each property has a set-bit; a property whose bit is clear is
// absent and its getter gives the default. Records are layered by merging: only the properties
// set in the source are copied.

#include "Components/Controls/Cellgrid/engine/GridTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cellgrid {

class CellFormat;

// Each value is a single bit, so properties combine into one mask. A new property also needs its
// own line in the merge helpers; otherwise its bit would travel to the target without its value.
// Bits not named in kRareProperties count as rare.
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

// Every property but text, data type, text and background colour, border and alignment.
constexpr std::uint32_t kRareProperties = ~static_cast<std::uint32_t>(kPropText | kPropDataType | kPropTextColour |
                                                                      kPropBackColour | kPropBorder | kPropAlignment);

enum CellDataType : int {
    kDataText = 1,
    kDataNumber = 2,
};

// Horizontal and vertical choices are separate bits and can be joined: right and middle together
// are 0x22.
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
    // In bytes, as the string counts them; an absent text and an empty one both give 0.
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

    // The add methods layer the source over the target and keep what the source lacks; the copy
    // methods make the target's set of properties equal to the source's.
    void AddTo(CTableCell& target) const;
    void AddFrom(const CTableCell& source);
    void CopyTo(CTableCell& target) const;
    void CopyFrom(const CTableCell& source);

private:
    // Properties this system never sets live apart, so that a stored cell stays small.
    struct RareProperties {
        // The raw pointers in this block are copied as they are and never deleted by the cell, so
        // what they point to must outlive the cells that use it.
        CellFormat* formatObject = nullptr;
        CTableCell* styleCell = nullptr;
        std::string secondText;
        std::string label;
        int readOnly = 0;
        int value10 = 0;
        std::int16_t decimals = 0;
        int cellType = 0;
        int extendedStyle = 0;
        Colour highlightTextColour = 0;
        Colour highlightBackColour = 0;
        GridPen* borderPen = nullptr;
        GridFont* font = nullptr;
        GridBitmap* bitmap = nullptr;
        std::vector<unsigned char> extraData;
        std::int16_t joinStart = 0;
        int joinRow = 0;
        int joinColumn = 0;
    };

    // Owns the rare properties and copies them with the cell.
    class RarePointer {
    public:
        RarePointer() = default;
        // A deep copy, so that editing one cell's rare properties cannot change another's. Without
        // a block there is nothing to allocate.
        RarePointer(const RarePointer& other) : m_rare(other.m_rare ? new RareProperties(*other.m_rare) : nullptr) {}
        RarePointer& operator=(const RarePointer& other)
        {
            // The new block is built before the old one is released, so a failed allocation leaves
            // this cell's block as it was.
            if (this != &other)
                m_rare.reset(other.m_rare ? new RareProperties(*other.m_rare) : nullptr);
            return *this;
        }
        // Moving hands over the block without allocating. The source is left with none and reads
        // the defaults until its next edit().
        RarePointer(RarePointer&&) noexcept = default;
        RarePointer& operator=(RarePointer&&) noexcept = default;

        // The reference may be to the shared defaults, so do not hold on to it across an edit(),
        // which can create the cell's own block.
        const RareProperties& get() const;
        RareProperties& edit();

    private:
        std::unique_ptr<RareProperties> m_rare;
    };

    void MergeFrom(const CTableCell& source);
    void MergeCommonFrom(const CTableCell& source);
    void MergeRareFrom(const CTableCell& source);
    static void MergeRareTextsFrom(std::uint32_t sourceFlags, const RareProperties& from, RareProperties& to);
    static void MergeRareValuesFrom(std::uint32_t sourceFlags, const RareProperties& from, RareProperties& to);
    static void MergeRareResourcesFrom(std::uint32_t sourceFlags, const RareProperties& from, RareProperties& to);
    static void MergeExtraDataFrom(std::uint32_t sourceFlags, const RareProperties& from, RareProperties& to);
    // True if at least one bit of the argument is set, which is how MergeRareFrom can test the
    // whole rare mask in one call.
    bool has(std::uint32_t bit) const { return (m_flags & bit) != 0; }
    const RareProperties& rare() const { return m_rare.get(); }

    // The sole record of which properties are present; the initial values below do not count as
    // set.
    std::uint32_t m_flags = 0;
    std::string m_text;
    int m_dataType = kDataText;
    Colour m_textColour = 0;
    Colour m_backColour = 0;
    std::uint16_t m_border = 0;
    std::uint16_t m_alignment = 0;
    RarePointer m_rare;
};

} // namespace cellgrid
