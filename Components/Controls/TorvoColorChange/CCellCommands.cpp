/*
 * Turns a rectangle of rows and times into text and back into changes of the timeline, and deletes
 * such a rectangle. CopyText writes a header with the width in milliseconds and the row count,
 * then lines with a time in seconds, a relative row and a value; Paste reads the header first and
 * then takes line after line off the front of the text. The control supplies the timeline, the row
 * order and the values at a given time. Edits run inside a block operation of the control and are
 * taken back when the interlock check does not answer 1.
 */
#include "Components/Controls/TorvoColorChange/CCellCommands.h"

#include "Components/Controls/TorvoColorChange/CTorvoColorChangeCtrl.h"

#include "Platform/Text/NumberText.h"
#include "Shared/ColourChangeModel/MarkerReaders.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace torvocolorchange {

namespace {

using Milliseconds = CSequenceTimeline::Milliseconds;

std::string utf8(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

std::u16string utf16(const std::string& text)
{
    return QString::fromStdString(text).toStdU16String();
}

// Halves round away from zero, so 1499.5 becomes 1500. The value must fit the integer type, which
// is why times read from a text are compared with endMark first.
Milliseconds wholeMilliseconds(double milliseconds)
{
    return static_cast<Milliseconds>(std::llround(milliseconds));
}

} // namespace

void CellSelection::OrderRows()
{
    if (firstRow > lastRow)
        std::swap(firstRow, lastRow);
}

// CopyText and Delete take start as the earlier time and do not order the pair themselves; a
// reversed pair would give a negative copied width, which ReadHeader refuses.
void CellSelection::OrderTimes()
{
    if (start > end)
        std::swap(start, end);
}

CCellCommands::CCellCommands(CTorvoColorChangeCtrl& control)
    : m_control(control)
{
}

// The row is not checked here, so callers keep it from 0 to RowCount() - 1.
std::u16string CCellCommands::SignalOf(int row) const
{
    return m_control.GetSequenceWindow().GetSignalNames()[static_cast<std::size_t>(row)];
}

int CCellCommands::RowCount() const
{
    return static_cast<int>(m_control.GetSequenceWindow().GetSignalNames().size());
}

// With rows 2 to 3 and times 1000 to 3000, a change of row 3 to 1 at 1500 gives the header
// dX=2000, dY=2 and the line dTime=0.5,nSignal1=[1].
std::u16string CCellCommands::CopyText(CellSelection& selection) const
{
    if (!selection.Exists())
        return {};
    selection.OrderRows();
    const std::vector<CSequenceTimeline::TimedChange> changes = m_control.GetTimeline().GetChanges();
    const auto first = std::find_if(changes.begin(), changes.end(), [&](const CSequenceTimeline::TimedChange& change) {
        return static_cast<double>(change.time) >= selection.start;
    });
    if (first == changes.end())
        return {};
    std::string text = platform::NumberText::format("CC-Clipboard: dX=%G, dY=%i\n", selection.end - selection.start,
                                                    selection.lastRow - selection.firstRow + 1);
    FormatState(text, selection);
    // Stops at the first change at or after the selection end, so it relies on GetChanges being in
    // time order. A change exactly at the end is left out.
    for (auto change = first; change != changes.end() && static_cast<double>(change->time) < selection.end; ++change) {
        const int row = m_control.GetSequenceWindow().RowOf(change->signal);
        // An empty value is not written because PasteLine takes one as the end of the paste.
        if (row < selection.firstRow || row > selection.lastRow || change->value.empty())
            continue;
        text += platform::NumberText::format("dTime=%G,nSignal%i=[%s]\r\n",
                                             (static_cast<double>(change->time) - selection.start) * 0.001,
                                             row - selection.firstRow, utf8(change->value).c_str());
    }
    return utf16(text);
}

// Writes the values in force at the selection start as lines with dTime=0, since the changes that
// set them may lie before the selection and would otherwise be missing from the copy.
void CCellCommands::FormatState(std::string& text, const CellSelection& selection) const
{
    const std::optional<std::vector<std::u16string>> state =
        m_control.GetValuesAt(wholeMilliseconds(selection.start));
    if (!state)
        return;
    for (int row = selection.firstRow; row <= selection.lastRow && row < static_cast<int>(state->size()); ++row) {
        const std::u16string& value = (*state)[static_cast<std::size_t>(row)];
        if (!value.empty())
            text += platform::NumberText::format("dTime=0,nSignal%i=[%s]\r\n", row - selection.firstRow,
                                                 utf8(value).c_str());
    }
}

// A width that is no finite number of at least 0 ms, or that reaches past the chart's end, pastes nothing.
bool CCellCommands::ReadHeader(std::u16string& text, Header& header)
{
    if (text.find(u"CC-Clipboard") == std::u16string::npos)
        return false;
    header.width = kvcolourchange::ReadDoubleBetweenMarkers(text, u"dX=", u",", 0.0);
    header.rows = kvcolourchange::ReadIntBetweenMarkers(text, u"dY=", u"\n", 0);
    const std::size_t lineEnd = text.find(u'\n');
    // The negated comparisons also refuse NaN, for which a plain test for less than 0 would be
    // false.
    if (lineEnd == std::u16string::npos || !(header.width >= 0.0) ||
        !(header.width < static_cast<double>(CSequenceTimeline::endMark)))
        return false;
    text.erase(0, lineEnd + 1);
    return true;
}

bool CCellCommands::Paste(const std::u16string& clipboardText, CellSelection& selection, PasteMode mode)
{
    if (!selection.Exists() || !m_control.HasRoutine())
        return false;
    selection.OrderRows();
    std::u16string text = clipboardText;
    Header header{};
    if (!ReadHeader(text, header))
        return false;
    const Milliseconds start = wholeMilliseconds(std::max(selection.start, 0.0));
    const Milliseconds end = start + wholeMilliseconds(header.width);
    const int firstRow = selection.firstRow;
    // Cuts the block at the last row: with 4 rows, dY=3 at row 2 ends at row 3. A dY of 0 or less
    // ends before firstRow, so the row loops below do nothing.
    const int lastTarget = std::min(RowCount() - 1, firstRow + std::max(header.rows, 0) - 1);
    CSequenceTimeline& timeline = m_control.GetTimeline();
    const std::u16string routine = m_control.GetSequenceWindow().GetRoutineName();
    m_control.BeginBlockOperation();
    m_control.ClearWaitFlag(routine);
    // Read before the rows change. Overwrite needs the values at the block's end and Insert those
    // at its start, so that the rows can continue with them after the pasted block.
    const std::optional<std::vector<std::u16string>> kept =
        m_control.GetValuesAt(mode == PasteMode::Overwrite ? end : start);
    if (!kept) {
        m_control.EndBlockOperation();
        return false;
    }
    for (int row = firstRow; row <= lastTarget; ++row) {
        if (mode == PasteMode::Overwrite)
            timeline.RemoveChangesInInterval(SignalOf(row), start, end);
        else
            timeline.ShiftChanges(SignalOf(row), start, end - start);
    }
    // Up to three leftover characters, such as a last line break, are too short for a line and end
    // the loop.
    while (text.size() > 3) {
        if (!PasteLine(text, firstRow, start, mode)) {
            m_control.EndBlockOperation();
            return true;
        }
    }
    // Puts the kept values back at the block's end; otherwise the last pasted value of a row would
    // run on past it.
    for (int row = firstRow; row <= lastTarget; ++row)
        timeline.InsertChange(SignalOf(row), (*kept)[static_cast<std::size_t>(row)], end);
    m_control.NormalizeSequence();
    m_control.ApplyWaitFlag(routine);
    // The selection stays at least one row high even when the header gave no rows.
    selection = {firstRow, std::max(lastTarget, firstRow), static_cast<double>(start), static_cast<double>(end)};
    m_control.Reparse();
    m_control.UpdateLength();
    if (mode == PasteMode::Insert)
        m_control.EndBlockOperation();
    if (m_control.CheckAllInterlocks() != 1)
        m_control.TakeBackDeclinedEdit();
    if (mode == PasteMode::Overwrite)
        m_control.EndBlockOperation();
    return true;
}

// A line before the selection start (negative or unreadable dTime) is skipped: no change goes before time 0.
bool CCellCommands::PasteLine(std::u16string& text, int firstRow, Milliseconds start, PasteMode mode)
{
    const double offset = kvcolourchange::ReadDoubleBetweenMarkers(text, u"dTime=", u",", 0.0);
    const int relativeRow = kvcolourchange::ReadIntBetweenMarkers(text, u"nSignal", u"=", 0);
    const std::u16string value = kvcolourchange::ReadTextBetweenMarkers(text, u"=[", u"]", u"");
    if (value.empty())
        return false;
    // Added as long long, because the relative row comes from the text and the sum could overflow
    // an int.
    const long long row = static_cast<long long>(firstRow) + relativeRow;
    if (row >= 0 && row < RowCount()) {
        const std::u16string signal = SignalOf(static_cast<int>(row));
        if (signal.empty())
            return false;
        // dTime is in seconds: 0.5 pasted at a start of 1000 ms lands at 1500 ms.
        if (offset >= 0.0 && offset * 1000.0 < static_cast<double>(CSequenceTimeline::endMark))
            m_control.GetTimeline().InsertChange(signal, value, start + wholeMilliseconds(offset * 1000.0));
    }
    const std::u16string_view lineEnd = mode == PasteMode::Overwrite ? u"\r\n" : u"\n";
    // CopyText ends its value lines with \r\n, so both searches find them. Without a line end the
    // rest is dropped; either way the text gets shorter, so the loop in Paste comes to an end.
    const std::size_t end = text.find(lineEnd);
    text.erase(0, end == std::u16string::npos ? text.size() : end + lineEnd.size());
    return true;
}

// The rows must already be in order, or the loop does not run. DeleteMode::Changes keeps the times
// and sets the span to 0: a row at 1 since 500, deleted from 1000 to 2000, gets 0 at 1000 and 1
// again at 2000.
void CCellCommands::Delete(const CellSelection& selection, DeleteMode mode)
{
    if (!selection.Exists() || !m_control.HasRoutine())
        return;
    CSequenceTimeline& timeline = m_control.GetTimeline();
    const Milliseconds from = wholeMilliseconds(std::max(selection.start, 0.0));
    const Milliseconds to = wholeMilliseconds(std::max(selection.end, 0.0));
    m_control.BeginBlockOperation();
    for (int row = selection.firstRow; row <= selection.lastRow && row < RowCount(); ++row) {
        const std::u16string signal = SignalOf(row);
        if (mode == DeleteMode::Cells) {
            timeline.CutInterval(signal, from, to);
            continue;
        }
        // Read before the changes are removed, since the value at the end may come from a change
        // inside the span.
        const std::u16string after = timeline.GetValueAt(signal, to);
        timeline.RemoveChangesInInterval(signal, from, to);
        timeline.InsertChange(signal, u"0", from);
        timeline.InsertChange(signal, after, to);
    }
    m_control.UpdateLength();
    m_control.NormalizeSequence();
    m_control.EndBlockOperation();
    for (int check = 0; check < 2; ++check) {
        if (m_control.CheckAllInterlocks() != 1)
            m_control.TakeBackDeclinedEdit();
    }
}

} // namespace torvocolorchange
