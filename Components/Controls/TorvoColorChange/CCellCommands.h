#pragma once
// Blocks of cells of the shown routine: copied as the "CC-Clipboard" text (rows relative to the first selected
// row, times relative to the selection start), pasted over or inserted into other rows and times, deleted as
// changes or as time. Each edit is one undo step of the control's editor.

#include "Components/Controls/TorvoColorChange/CSequenceTimeline.h"

#include <string>

namespace torvocolorchange {

class CTorvoColorChangeCtrl;

// Rows and times (ms) of a rectangle of cells; the anchor comes first, so either pair may be reversed.
struct CellSelection {
    int firstRow = -1;
    int lastRow = -1;
    double start = 0.0;
    double end = 0.0;

    bool Exists() const { return firstRow >= 0; }
    void OrderRows();
    void OrderTimes();
};

class CCellCommands {
public:
    enum class PasteMode { Overwrite, Insert };
    enum class DeleteMode { Changes, Cells };

    explicit CCellCommands(CTorvoColorChangeCtrl& control);

    // The copied-cells text of the selection (its rows ordered); empty when no change of the routine lies at or
    // after the selection start.
    std::u16string CopyText(CellSelection& selection) const;
    // False when nothing was pasted: no selection or routine, or the text is no copied-cells text. The
    // selection becomes the pasted block.
    bool Paste(const std::u16string& text, CellSelection& selection, PasteMode mode);
    void Delete(const CellSelection& selection, DeleteMode mode);

private:
    struct Header {
        double width;
        int rows;
    };
    using Milliseconds = CSequenceTimeline::Milliseconds;

    static bool ReadHeader(std::u16string& text, Header& header);
    // False at a line that ends the paste.
    bool PasteLine(std::u16string& text, int firstRow, Milliseconds start, PasteMode mode);
    void FormatState(std::string& text, const CellSelection& selection) const;
    std::u16string SignalOf(int row) const;
    int RowCount() const;

    CTorvoColorChangeCtrl& m_control;
};

} // namespace torvocolorchange
