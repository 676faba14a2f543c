/*
 * Turns stored delays into absolute times and back: a change holds its distance from the change
 * before it, so queries sum delays from the routine's start, and edits correct neighbouring delays
 * to hold the other changes at their instants. The routine exists twice, as instructions in the
 * parser's program and as lines in the editor, so an edit updates both and shifts the model's line
 * numbers by the lines it adds or removes. The routine is looked up by name, and an instruction
 * index is good until the next insertion or removal. Lines between two instructions belong to the
 * earlier one and travel with it when it moves.
 */
#include "Components/Controls/TorvoColorChange/CSequenceTimeline.h"

#include "Shared/ColourChangeModel/CLomar_Routine.h"
#include "Shared/ColourChangeModel/CLomar_SetTMSignal.h"
#include "Shared/ColourChangeModel/LineText.h"
#include "Shared/ProgramText/AsciiText.h"
#include "Shared/ColourChangeModel/NumberFunctions.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace torvocolorchange {

using kvcolourchange::CLomar_Routine;
using kvcolourchange::CLomar_SetTMSignal;
using kvcolourchange::LineText;
using kvtext::AsciiText;
using Milliseconds = CSequenceTimeline::Milliseconds;

namespace {

// Saturates instead of overflowing. An addition overflows just when both operands have the same
// sign, so the sign of right alone tells which limit was passed.
Milliseconds sum(Milliseconds left, Milliseconds right)
{
    Milliseconds result = 0;
    if (__builtin_add_overflow(left, right, &result))
        return right > 0 ? std::numeric_limits<Milliseconds>::max() : std::numeric_limits<Milliseconds>::min();
    return result;
}

// Saturates like sum, with the sign test reversed: subtracting a negative number can pass the
// upper limit, subtracting a positive one the lower. This lets callers use the largest time as an
// open end.
Milliseconds difference(Milliseconds left, Milliseconds right)
{
    Milliseconds result = 0;
    if (__builtin_sub_overflow(left, right, &result))
        return right < 0 ? std::numeric_limits<Milliseconds>::max() : std::numeric_limits<Milliseconds>::min();
    return result;
}

// Values are compared as text without regard to ASCII case, not as numbers: "0" and "00" count as
// different values.
bool sameValue(const std::u16string& left, const std::u16string& right)
{
    return AsciiText::EqualNoCase(left, right);
}

// The ASCII characters that would continue a keyword into a longer word.
bool isWordCharacter(char16_t unit)
{
    return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') ||
           unit == u'_';
}

} // namespace

// The parser and the editor pointer are held by reference, so both must outlive the timeline, and
// an editor assigned later to the same pointer is the one used from then on. The routine name is a
// function because it is asked again at each lookup.
CSequenceTimeline::CSequenceTimeline(kvcolourchange::CLomarParser& parser,
                                     const com::ComPtr<TORVOEDITORSIMULATORLib::ITorvoEditorSimulator>& editor,
                                     std::function<std::u16string()> routineName)
    : m_parser(parser), m_editor(editor), m_routineName(std::move(routineName))
{
}

Milliseconds CSequenceTimeline::FromSeconds(double seconds)
{
    return kvcolourchange::RoundedMilliseconds(seconds);
}

// Callers test the result for null, as the name may match no routine.
CLomar_Routine* CSequenceTimeline::Routine() const
{
    return m_parser.GetProgram().FindRoutine(m_routineName());
}

// The type test is what makes the static_cast valid. Other instructions give null, which the loops
// here treat as an instruction that takes no time.
CLomar_SetTMSignal* CSequenceTimeline::Change(const CLomar_Routine& routine, int index)
{
    kvcolourchange::CLomar_Instruction* instruction = routine.GetInstructionAt(index);
    if (!instruction || instruction->GetType() != kvcolourchange::setTMSignalType)
        return nullptr;
    return static_cast<CLomar_SetTMSignal*>(instruction);
}

bool CSequenceTimeline::Matches(const CLomar_SetTMSignal& change, const std::u16string& signal)
{
    return AsciiText::EqualNoCase(change.GetSignalName(), signal);
}

// The time passed to visit already includes the change's own delay. Delays of 100, 0 and 50 ms are
// visited at 100, 100 and 150. Instructions of other types are skipped but still count in the
// index.
void CSequenceTimeline::WalkChanges(const std::function<bool(int, const CLomar_SetTMSignal&, Milliseconds)>& visit) const
{
    CLomar_Routine* routine = Routine();
    if (!routine)
        return;
    Milliseconds time = 0;
    for (int index = 0; index < routine->GetInstructionCount(); ++index) {
        const CLomar_SetTMSignal* change = Change(*routine, index);
        if (!change)
            continue;
        time = sum(time, change->GetDelayMilliseconds());
        if (!visit(index, *change, time))
            return;
    }
}

// The last matching change at or before t wins, so of several changes at one instant the lowest in
// the text decides. The result is empty when the signal has not changed by then.
std::u16string CSequenceTimeline::GetValueAt(const std::u16string& signal, Milliseconds t) const
{
    std::u16string value;
    WalkChanges([&](int, const CLomar_SetTMSignal& change, Milliseconds time) {
        // Times do not fall along the routine as long as no delay is negative, so the walk can end
        // at the first change after t.
        if (time > t)
            return false;
        if (Matches(change, signal))
            value = change.GetValueText();
        return true;
    });
    return value;
}

// Strictly before t: a change at t itself does not count. Stepping back with the returned time
// therefore makes progress.
Milliseconds CSequenceTimeline::GetPreviousChangeTime(const std::u16string& signal, Milliseconds t) const
{
    Milliseconds previous = noEarlierChange;
    WalkChanges([&](int, const CLomar_SetTMSignal& change, Milliseconds time) {
        if (time >= t)
            return false;
        if (Matches(change, signal))
            previous = time;
        return true;
    });
    return previous;
}

// Strictly after t, so a caller that wants to include t itself has to pass t - 1, as CutInterval
// does.
Milliseconds CSequenceTimeline::GetNextChangeTime(const std::u16string& signal, Milliseconds t) const
{
    Milliseconds next = noLaterChange;
    WalkChanges([&](int, const CLomar_SetTMSignal& change, Milliseconds time) {
        if (time > t && Matches(change, signal)) {
            next = time;
            return false;
        }
        return true;
    });
    return next;
}

// The time must match to the millisecond. Of several changes of the signal at t the first in text
// order is returned, and -1 when there is none.
int CSequenceTimeline::FindChange(const std::u16string& signal, Milliseconds t) const
{
    int found = -1;
    WalkChanges([&](int index, const CLomar_SetTMSignal& change, Milliseconds time) {
        if (time == t && Matches(change, signal))
            found = index;
        return time <= t && found < 0;
    });
    return found;
}

Milliseconds CSequenceTimeline::GetSequenceLength() const
{
    CLomar_Routine* routine = Routine();
    return routine ? routine->GetLengthMilliseconds() : 0;
}

Milliseconds CSequenceTimeline::GetTimeAtInstruction(int index) const
{
    CLomar_Routine* routine = Routine();
    return routine ? routine->GetTimeAtInstructionMilliseconds(index) : 0;
}

std::vector<CSequenceTimeline::TimedChange> CSequenceTimeline::GetChanges() const
{
    std::vector<TimedChange> changes;
    // The chart reads them for every paint: a routine of thousands of changes is not copied again at each growth.
    if (const CLomar_Routine* routine = Routine())
        changes.reserve(static_cast<std::size_t>(std::max(routine->GetInstructionCount(), 0)));
    WalkChanges([&](int index, const CLomar_SetTMSignal& change, Milliseconds time) {
        changes.push_back({time, change.GetSignalName(), change.GetValueText(), change.GetWait(), index});
        return true;
    });
    return changes;
}

// The visitor counts and goes on with the same expression: the incremented count is above 0, so
// the walk runs to the routine's end.
int CSequenceTimeline::CountChanges() const
{
    int count = 0;
    WalkChanges([&](int, const CLomar_SetTMSignal&, Milliseconds) { return ++count > 0; });
    return count;
}

bool CSequenceTimeline::AnyChangeOf(const std::u16string& signal,
                                    const std::function<bool(const std::u16string&)>& accepts) const
{
    bool found = false;
    // accepts is asked about changes of this signal alone, and the walk ends at the first value it
    // takes.
    WalkChanges([&](int, const CLomar_SetTMSignal& change, Milliseconds) {
        found = Matches(change, signal) && accepts(change.GetValueText());
        return !found;
    });
    return found;
}

std::unordered_set<std::u16string> CSequenceTimeline::SignalsChangingUntil(
    Milliseconds t, const std::function<bool(const std::u16string&)>& accepts) const
{
    std::unordered_set<std::u16string> changing;
    WalkChanges([&](int, const CLomar_SetTMSignal& change, Milliseconds time) {
        if (time > t)
            return false;
        // Upper case gives names that differ just in case a single entry, in line with Matches; a
        // lookup in the set has to use the upper-cased name too.
        if (accepts(change.GetValueText()))
            changing.insert(AsciiText::Upper(change.GetSignalName()));
        return true;
    });
    return changing;
}

// Builds the whole line anew from the instruction, so the instruction's line number must be up to
// date when this is called.
void CSequenceTimeline::Rewrite(CLomar_SetTMSignal& change)
{
    m_editor->SetLine(change.GetLine(), BSTR(u"    " + change.Format() + u";"));
}

// Changes the model alone. The editor still shows the old delay until the caller calls Rewrite or
// inserts the line formatted from this change.
void CSequenceTimeline::SetDelay(CLomar_SetTMSignal& change, Milliseconds delay)
{
    change.SetTime(ToSeconds(delay));
}

// For lines that are not changes themselves. The shift keeps the line numbers of the instructions
// in step with the editor; without it a later Rewrite would overwrite a wrong line.
void CSequenceTimeline::InsertLineAt(int line, const std::u16string& text)
{
    m_parser.GetProgram().ShiftLines(line, 1);
    m_editor->InsertLine(line, BSTR(text));
}

void CSequenceTimeline::DeleteLineAt(int line)
{
    m_editor->DeleteLine(line);
    m_parser.GetProgram().ShiftLines(line, -1);
}

// Neither the delay nor the attached lines are taken care of here. The caller has to hand the
// delay on if later changes are to keep their times, and lines that followed the change now belong
// to the instruction before it.
void CSequenceTimeline::DeleteChange(CLomar_Routine& routine, int index)
{
    // The removed instruction is kept alive to the end of the method, since its line number is
    // still needed to delete the text.
    const std::unique_ptr<kvcolourchange::CLomar_Instruction> removed = routine.RemoveInstructionAt(index);
    if (removed)
        DeleteLineAt(removed->GetLine());
}

bool CSequenceTimeline::IsErrorHandlerLine(int line)
{
    const std::u16string text = m_parser.GetLine(line);
    const std::u16string_view statement = LineText::trimmed(text);
    constexpr std::u16string_view keyword = u"ERROR";
    if (statement.size() < keyword.size() || !AsciiText::EqualNoCase(statement.substr(0, keyword.size()), keyword))
        return false;
    // The keyword must end here: "ERROR" and "error:" match, while "ERRORS" and "ERROR_1" are
    // longer words and do not.
    return statement.size() == keyword.size() || !isWordCharacter(statement[keyword.size()]);
}

// The search covers the lines from the routine's tail up to, but not including, its last line, and
// the first handler line found wins.
int CSequenceTimeline::AppendLine(const CLomar_Routine& routine)
{
    for (int line = routine.GetTailFirstLine(); line < routine.GetLastLine(); ++line) {
        if (IsErrorHandlerLine(line))
            return line;
    }
    return routine.GetLastLine();
}

// Nothing is inserted when the signal already has the value 1 ms before t, because the change
// would have no effect. A negative t is ignored as well.
void CSequenceTimeline::InsertChange(const std::u16string& signal, const std::u16string& value, Milliseconds t)
{
    if (t < 0 || sameValue(GetValueAt(signal, difference(t, 1)), value))
        return;
    InsertSimultaneousChanges({signal}, value, t);
}

// Splits the delay of the change that follows t. With changes at 100 and 300 ms, an insertion at
// 150 gives the new change a delay of 50 and cuts the following one from 200 to 150, so it stays
// at 300.
void CSequenceTimeline::InsertSimultaneousChanges(const std::vector<std::u16string>& signalNames,
                                                  const std::u16string& value, Milliseconds t)
{
    CLomar_Routine* routine = Routine();
    if (!routine || t < 0 || signalNames.empty())
        return;
    Milliseconds timeBefore = 0;
    int next = 0;
    for (; next < routine->GetInstructionCount(); ++next) {
        const CLomar_SetTMSignal* change = Change(*routine, next);
        const Milliseconds at = sum(timeBefore, change ? change->GetDelayMilliseconds() : 0);
        // Strictly greater, so the new changes land behind those already at t. Just a change can
        // end the loop, since other instructions add no time.
        if (at > t)
            break;
        timeBefore = at;
    }
    // With no later change there is no delay to split, and the new lines go above the error
    // handler or the end line.
    const bool appended = next == routine->GetInstructionCount();
    int line = 0;
    if (appended) {
        line = AppendLine(*routine);
    } else {
        // Done before any insertion, while next still is the index of the following change and its
        // line number still matches the editor.
        if (CLomar_SetTMSignal* change = Change(*routine, next)) {
            SetDelay(*change, difference(sum(timeBefore, change->GetDelayMilliseconds()), t));
            Rewrite(*change);
        }
        line = routine->GetInstructionAt(next)->GetLine();
    }
    // One shift for all new lines, made before the new instructions join the routine; they get
    // their final line numbers in the loop and must not be shifted again.
    m_parser.GetProgram().ShiftLines(line, static_cast<int>(signalNames.size()));
    Milliseconds delay = difference(t, timeBefore);
    for (const std::u16string& signal : signalNames) {
        auto inserted = std::make_unique<CLomar_SetTMSignal>();
        inserted->SetSignalName(signal);
        inserted->SetValueText(value);
        SetDelay(*inserted, delay);
        // The first new change carries the whole distance from the change before; the others
        // follow it with delay 0 and so share its instant.
        delay = 0;
        inserted->SetLine(line);
        const std::u16string text = u"    " + inserted->Format() + u";";
        if (appended)
            routine->AppendInstruction(std::move(inserted));
        else
            routine->InsertInstructionAt(next++, std::move(inserted));
        m_editor->InsertLine(line++, BSTR(text));
    }
}

// Both ends belong to the interval. Deleted delays are gathered in the gap between time and kept
// and given to the next change that stays. For A at 100, B at 200 and A at 300, removing A from 50
// to 250 gives B a delay of 200 and leaves the last A at 300.
void CSequenceTimeline::RemoveChangesInInterval(const std::u16string& signal, Milliseconds t1, Milliseconds t2)
{
    CLomar_Routine* routine = Routine();
    if (!routine)
        return;
    Milliseconds time = 0;
    int index = 0;
    // Steps over the instructions before t1 without touching them. When t1 is 0 or less nothing is
    // skipped, so changes at time 0 are included.
    for (; t1 > 0 && index < routine->GetInstructionCount(); ++index) {
        const CLomar_SetTMSignal* change = Change(*routine, index);
        const Milliseconds at = sum(time, change ? change->GetDelayMilliseconds() : 0);
        if (at >= t1)
            break;
        time = at;
    }
    // time is the instant in the routine as it was, kept the instant of the last change that
    // remains. Their difference is the delay the next remaining change needs.
    Milliseconds kept = time;
    while (index < routine->GetInstructionCount()) {
        CLomar_SetTMSignal* change = Change(*routine, index);
        if (!change) {
            ++index;
            continue;
        }
        time = sum(time, change->GetDelayMilliseconds());
        // The first change after the interval takes up what is left of the gap. Those behind it
        // count from it, so they need no edit.
        if (time > t2) {
            SetDelay(*change, difference(time, kept));
            Rewrite(*change);
            return;
        }
        if (Matches(*change, signal)) {
            // The index stays, as the next instruction has moved into this place. The deleted
            // delay is already in time but not in kept.
            DeleteChange(*routine, index);
            continue;
        }
        if (change->GetDelayMilliseconds() != difference(time, kept)) {
            SetDelay(*change, difference(time, kept));
            Rewrite(*change);
        }
        kept = time;
        ++index;
    }
}

void CSequenceTimeline::SetValueInInterval(const std::u16string& signal, const std::u16string& value,
                                           Milliseconds t1, Milliseconds t2)
{
    // Read before the removal, which deletes the changes that make up this value.
    const std::u16string after = GetValueAt(signal, sum(t2, 1));
    const std::u16string before = GetValueAt(signal, difference(t1, 1));
    RemoveChangesInInterval(signal, difference(t1, 1), t2);
    if (!sameValue(before, value))
        InsertChange(signal, value, t1);
    // A signal without a value after the interval is given "0" at its end. InsertChange leaves
    // that out again when the signal is already at "0" just before t2.
    if (!sameValue(after, value))
        InsertChange(signal, after.empty() ? u"0" : after, t2);
}

void CSequenceTimeline::SetValueFrom(const std::u16string& signal, const std::u16string& value, Milliseconds t)
{
    const std::u16string before = GetValueAt(signal, difference(t, 1));
    // With the largest time as the upper end no change lies behind the interval, so the signal's
    // changes are removed up to the end of the routine.
    RemoveChangesInInterval(signal, difference(t, 1), std::numeric_limits<Milliseconds>::max());
    if (!sameValue(before, value))
        InsertChange(signal, value, t);
}

// The end of the lines attached to an instruction, exclusive: the next instruction of whatever
// type, or the routine's last line.
int CSequenceTimeline::LineAfter(const CLomar_Routine& routine, int index) const
{
    const kvcolourchange::CLomar_Instruction* next = routine.GetInstructionAt(index + 1);
    return next ? next->GetLine() : routine.GetLastLine();
}

// Removes the lines that follow the instruction and returns them unaltered, each ended by "\r\n".
// The instruction itself stays.
std::u16string CSequenceTimeline::CutAttachedLines(int index)
{
    CLomar_Routine* routine = Routine();
    std::u16string block;
    if (!routine || !routine->GetInstructionAt(index))
        return block;
    const int first = routine->GetInstructionAt(index)->GetLine() + 1;
    const int count = LineAfter(*routine, index) - first;
    m_editor->BeginBlockOperation();
    for (int cut = 0; cut < count; ++cut) {
        block += m_parser.GetLine(first) + u"\r\n";
        DeleteLineAt(first);
    }
    m_editor->EndBlockOperation();
    return block;
}

// The list must come from GetChanges for the routine as it stands now: its indices are used
// without a test for a missing instruction.
CSequenceTimeline::CallMarkers CSequenceTimeline::FindCallMarkers(const std::vector<TimedChange>& changes) const
{
    CallMarkers markers;
    const CLomar_Routine* routine = Routine();
    if (!routine)
        return markers;
    const auto lineOf = [routine](int index) { return routine->GetInstructionAt(index)->GetLine(); };
    const int firstChangeLine = changes.empty() ? routine->GetLastLine() : lineOf(changes.front().index);
    markers.beforeFirstChange = firstChangeLine > routine->GetFirstLine() + 1;
    for (std::size_t change = 0; change < changes.size(); ++change) {
        if (LineAfter(*routine, changes[change].index) > lineOf(changes[change].index) + 1)
            markers.changesWithCalls.push_back(change);
    }
    return markers;
}

std::u16string CSequenceTimeline::GetAttachedLines(int index) const
{
    const CLomar_Routine* routine = Routine();
    std::u16string block;
    if (!routine || !routine->GetInstructionAt(index))
        return block;
    for (int line = routine->GetInstructionAt(index)->GetLine() + 1; line < LineAfter(*routine, index); ++line) {
        std::u16string text = m_parser.GetLine(line);
        // Takes off the indent that ReplaceAttachedLines puts back. A line with six leading blanks
        // keeps two; min also covers a line of blanks alone, where the search finds nothing.
        if (text.size() > 4)
            text.erase(0, std::min<std::size_t>(text.find_first_not_of(u' '), 4));
        block += text + u"\r\n";
    }
    return block;
}

void CSequenceTimeline::ReplaceAttachedLines(int index, const std::u16string& block)
{
    CLomar_Routine* routine = Routine();
    if (!routine || !routine->GetInstructionAt(index))
        return;
    // The cut text is dropped, so an empty block simply deletes the attached lines.
    CutAttachedLines(index);
    int target = routine->GetInstructionAt(index)->GetLine() + 1;
    for (std::size_t start = 0; start < block.size();) {
        std::size_t end = block.find(u"\r\n", start);
        // The last line may lack its line end. "a\r\nb" gives two lines and "a\r\n" one, because
        // start then reaches the end of the block.
        if (end == std::u16string::npos)
            end = block.size();
        InsertLineAt(target, u"    " + block.substr(start, end - start));
        m_parser.ResyncLine(target, 4);
        ++target;
        start = end + 2;
    }
}

void CSequenceTimeline::InsertAttachedLines(int index, const std::u16string& block)
{
    CLomar_Routine* routine = Routine();
    if (!routine || block.empty())
        return;
    // Behind the lines already attached to this instruction, so present lines come first and the
    // block follows in its own order.
    int target = LineAfter(*routine, index);
    std::size_t start = 0;
    while (start < block.size()) {
        std::size_t end = block.find(u"\r\n", start);
        if (end == std::u16string::npos)
            end = block.size();
        std::u16string_view part(block.data() + start, end - start);
        // Existing indent is removed completely and replaced by four blanks, unlike in
        // ReplaceAttachedLines, which keeps deeper indents. min handles a line of blanks, for
        // which the search returns npos.
        part.remove_prefix(std::min(part.find_first_not_of(u' '), part.size()));
        InsertLineAt(target, u"    " + std::u16string(part));
        m_parser.ResyncLine(target, 0);
        ++target;
        start = end + 2;
    }
}

void CSequenceTimeline::CutInterval(const std::u16string& signal, Milliseconds t1, Milliseconds t2)
{
    // Needed before the removal, which includes a change at t2 itself.
    const std::u16string after = GetValueAt(signal, t2);
    RemoveChangesInInterval(signal, t1, t2);
    InsertChange(signal, u"0", t1);
    InsertChange(signal, after, t2);
    // The search goes on after each change moved: one moved to t2 or later would else be met again.
    const Milliseconds cut = difference(t2, t1);
    // Starting 1 ms before t2 includes a change at t2, since the search is strict. With t1 = 100
    // and t2 = 300 a change at 500 moves to 300, and the search goes on from 500. The
    // noLaterChange result lies above endMark and ends the loop.
    for (Milliseconds b = GetNextChangeTime(signal, t2 - simultaneous); b > 0 && b < endMark;
         b = GetNextChangeTime(signal, b))
        MoveChange(FindChange(signal, b), b - cut);
}

void CSequenceTimeline::ShiftChanges(const std::u16string& signal, Milliseconds t, Milliseconds dt)
{
    CLomar_Routine* routine = Routine();
    if (!routine)
        return;
    // Backwards, so that a change moved later is not met again; the index a change left is looked at once more,
    // as another instruction now stands there.
    int index = routine->GetInstructionCount() - 1;
    while (index >= 0) {
        const Milliseconds c = routine->GetTimeAtInstructionMilliseconds(index);
        // Times do not rise towards the front, so all instructions before this one are earlier
        // than t too.
        if (c < t)
            return;
        const CLomar_SetTMSignal* change = Change(*routine, index);
        if (change && Matches(*change, signal) && MoveChange(index, sum(c, dt)) > index)
            continue;
        --index;
    }
}

// Takes the change out, gives its delay to the next change, then inserts it at t by splitting a
// delay again. With A, B and C at 100, 300 and 600 ms, moving A to 400 gives delays of 300 for B,
// 100 for A and 200 for C. The result is the change's new index.
int CSequenceTimeline::MoveChange(int index, Milliseconds t)
{
    CLomar_Routine* routine = Routine();
    if (!routine)
        return index;
    CLomar_SetTMSignal* moved = Change(*routine, index);
    const Milliseconds start = index > 0 ? routine->GetTimeAtInstructionMilliseconds(index - 1) : 0;
    // A change already at t is left alone, so its place among simultaneous changes does not alter.
    if (!moved || sum(start, moved->GetDelayMilliseconds()) == t)
        return index;
    // Cut while the change is still in the routine, because the attached lines are found through
    // its index.
    const std::u16string attached = CutAttachedLines(index);
    const Milliseconds removedDelay = moved->GetDelayMilliseconds();
    // The instruction now belongs to owned, and moved goes on pointing to the same object, also
    // after owned is handed back to the routine.
    std::unique_ptr<kvcolourchange::CLomar_Instruction> owned = routine->RemoveInstructionAt(index);
    DeleteLineAt(owned->GetLine());
    // The next change takes over the delay, which keeps it and those behind it at their times
    // while the moved change is out.
    for (int after = index; removedDelay != 0 && after < routine->GetInstructionCount(); ++after) {
        if (CLomar_SetTMSignal* change = Change(*routine, after)) {
            SetDelay(*change, sum(change->GetDelayMilliseconds(), removedDelay));
            Rewrite(*change);
            break;
        }
    }
    Milliseconds running = 0;
    for (int target = 0; target < routine->GetInstructionCount(); ++target) {
        CLomar_SetTMSignal* change = Change(*routine, target);
        if (!change)
            continue;
        const Milliseconds reached = sum(running, change->GetDelayMilliseconds());
        // Strictly greater, so the change lands behind the changes already at t.
        if (reached > t) {
            SetDelay(*change, difference(reached, t));
            Rewrite(*change);
            SetDelay(*moved, difference(t, running));
            // Read before the shift, which moves the following change down: the moved change takes
            // the line that one had.
            const int line = change->GetLine();
            m_parser.GetProgram().ShiftLines(line, 1);
            moved->SetLine(line);
            routine->InsertInstructionAt(target, std::move(owned));
            m_editor->InsertLine(line, BSTR(u"    " + moved->Format() + u";"));
            InsertAttachedLines(target, attached);
            return target;
        }
        running = reached;
    }
    // No change is later than t, so nothing has to be split and the moved change becomes the last
    // instruction.
    SetDelay(*moved, difference(t, running));
    const int line = routine->GetLastLine();
    m_parser.GetProgram().ShiftLines(line, 1);
    moved->SetLine(line);
    routine->AppendInstruction(std::move(owned));
    m_editor->InsertLine(line, BSTR(u"    " + moved->Format() + u";"));
    const int last = routine->GetInstructionCount() - 1;
    InsertAttachedLines(last, attached);
    return last;
}

// Within an instant the first change of a signal keeps its place and takes the value of the last
// one. A=1, B=1, A=0 at one instant becomes A=0, B=1.
void CSequenceTimeline::MergeSimultaneousChanges(const std::vector<std::u16string>& signalNames)
{
    CLomar_Routine* routine = Routine();
    if (!routine)
        return;
    m_editor->BeginBlockOperation();
    for (const std::u16string& signal : signalNames) {
        // An empty name ends the list; names behind it are not handled.
        if (signal.empty())
            break;
        // Index of this signal's first change in the current instant, or -1 while there is none.
        // It lies before index, so deleting at index does not disturb it.
        int kept = -1;
        for (int index = 0; index < routine->GetInstructionCount();) {
            CLomar_SetTMSignal* change = Change(*routine, index);
            if (!change) {
                ++index;
                continue;
            }
            const bool laterInstant = change->GetDelayMilliseconds() > simultaneous;
            if (!Matches(*change, signal)) {
                // Another signal's change can begin the next instant, and changes of this signal
                // must not be merged across that border.
                if (laterInstant)
                    kept = -1;
                ++index;
                continue;
            }
            if (kept < 0 || laterInstant) {
                kept = index++;
                continue;
            }
            const std::u16string value = change->GetValueText();
            DeleteChange(*routine, index);
            CLomar_SetTMSignal* first = Change(*routine, kept);
            first->SetValueText(value);
            Rewrite(*first);
        }
    }
    m_editor->EndBlockOperation();
}

// With A=1 at 100, A=1 at 150 and B=1 at 180 ms, the second A goes and B's delay grows from 30 to
// 80. Removals made before an unknown signal is met stay made.
bool CSequenceTimeline::RemoveRepeatedValues(const std::vector<std::u16string>& signalNames)
{
    CLomar_Routine* routine = Routine();
    if (!routine)
        return true;
    // Starts with empty values, so a signal's first change is kept unless its value is empty.
    std::vector<std::u16string> lastValues(signalNames.size());
    for (int index = 0; index < routine->GetInstructionCount();) {
        CLomar_SetTMSignal* change = Change(*routine, index);
        if (!change) {
            ++index;
            continue;
        }
        const auto row = std::find_if(signalNames.begin(), signalNames.end(),
                                      [change](const std::u16string& name) { return Matches(*change, name); });
        if (row == signalNames.end())
            return false;
        std::u16string& last = lastValues[static_cast<std::size_t>(row - signalNames.begin())];
        if (!sameValue(change->GetValueText(), last)) {
            last = change->GetValueText();
            ++index;
            continue;
        }
        const Milliseconds delay = change->GetDelayMilliseconds();
        DeleteChange(*routine, index);
        // When no change follows, the delay has no taker and the sequence ends earlier.
        for (int after = index; after < routine->GetInstructionCount(); ++after) {
            if (CLomar_SetTMSignal* next = Change(*routine, after)) {
                SetDelay(*next, sum(next->GetDelayMilliseconds(), delay));
                Rewrite(*next);
                break;
            }
        }
    }
    return true;
}

void CSequenceTimeline::ScaleDelays(double factor)
{
    CLomar_Routine* routine = Routine();
    if (!routine)
        return;
    for (int index = 0; index < routine->GetInstructionCount(); ++index) {
        CLomar_SetTMSignal* change = Change(*routine, index);
        // A delay of 0 stays 0 under any finite factor, so its line need not be rewritten.
        if (!change || change->GetDelayMilliseconds() == 0)
            continue;
        // Delays are scaled one by one, so their roundings can add up in the absolute times.
        change->SetTime(ToSeconds(change->GetDelayMilliseconds()) * factor);
        Rewrite(*change);
    }
}


void CSequenceTimeline::OrderSimultaneousChanges()
{
    CLomar_Routine* routine = Routine();
    if (!routine)
        return;
    m_editor->BeginBlockOperation();
    // A group is ordered when the next instant begins, so the routine's last instant stays as it is.
    std::vector<int> group;
    for (int index = 0; index < routine->GetInstructionCount(); ++index) {
        const CLomar_SetTMSignal* change = Change(*routine, index);
        if (!change)
            continue;
        // A delay above the limit begins a new instant. OrderGroup exchanges contents between
        // places and neither adds nor removes instructions, so index stays valid.
        if (change->GetDelayMilliseconds() > simultaneous && !group.empty()) {
            OrderGroup(*routine, group);
            group.clear();
        }
        group.push_back(index);
    }
    m_editor->EndBlockOperation();
}

// Works from both ends: the first set is exchanged with the last reset until they meet. A=1, B=1,
// C=0, D=0 becomes D=0, C=0, B=1, A=1, so order among equals is not kept. Delays stay with their
// places, which leaves the group's timing unchanged.
void CSequenceTimeline::OrderGroup(CLomar_Routine& routine, const std::vector<int>& group)
{
    const auto member = [&](std::size_t position) { return Change(routine, group[position]); };
    // Collected before the loop, because the exchanges clear the switches of their pairs.
    bool laterMemberWaited = false;
    for (std::size_t position = 1; position < group.size(); ++position)
        laterMemberWaited = laterMemberWaited || member(position)->GetWait() != 0;
    bool waitGiven = false;
    std::ptrdiff_t front = 0;
    // Signed, because back falls to -1 when the group holds no reset.
    std::ptrdiff_t back = static_cast<std::ptrdiff_t>(group.size()) - 1;
    for (;;) {
        while (front < static_cast<std::ptrdiff_t>(group.size()) && member(front)->IsValueZero())
            ++front;
        while (back >= 0 && !member(back)->IsValueZero())
            --back;
        if (front >= back)
            return;
        CLomar_SetTMSignal& earlier = *member(front);
        CLomar_SetTMSignal& later = *member(back);
        // The first member's switch would be lost by the exchange; it goes to the back as a later one's does.
        const bool pairWaited = earlier.GetWait() != 0 || later.GetWait() != 0;
        const std::u16string earlierName = earlier.GetSignalName();
        const std::u16string earlierValue = earlier.GetValueText();
        earlier.SetSignalName(later.GetSignalName());
        earlier.SetValueText(later.GetValueText());
        later.SetSignalName(earlierName);
        later.SetValueText(earlierValue);
        earlier.SetWait(0);
        later.SetWait(0);
        // At most one exchanged change gets the switch: the later one of the first pair that
        // qualifies, which stands furthest back among the exchanged places. Members that are not
        // exchanged keep theirs.
        if (!waitGiven && (laterMemberWaited || pairWaited)) {
            later.SetWait(1);
            waitGiven = true;
        }
        Rewrite(earlier);
        Rewrite(later);
        // The attached lines follow their change to its new place, as just name and value were
        // exchanged in the instructions.
        ExchangeAttachedLines(group[front], group[back]);
        ++front;
        --back;
    }
}

// Both blocks are cut before either is put back; otherwise the second insertion would mix with
// lines still standing there.
void CSequenceTimeline::ExchangeAttachedLines(int first, int second)
{
    const std::u16string firstBlock = CutAttachedLines(first);
    const std::u16string secondBlock = CutAttachedLines(second);
    InsertAttachedLines(second, firstBlock);
    InsertAttachedLines(first, secondBlock);
}

// Searches from the end, since instructions of other types may follow the last change.
CLomar_SetTMSignal* CSequenceTimeline::LastChange(const CLomar_Routine& routine)
{
    for (int index = routine.GetInstructionCount() - 1; index >= 0; --index) {
        if (CLomar_SetTMSignal* change = Change(routine, index))
            return change;
    }
    return nullptr;
}

int CSequenceTimeline::GetWaitOfLastChange(const CLomar_Routine& routine)
{
    const CLomar_SetTMSignal* last = LastChange(routine);
    return last ? last->GetWait() : 0;
}

// An index that holds no change is ignored. The line is rewritten even when the value is the same.
void CSequenceTimeline::SetChangeValue(int index, const std::u16string& value)
{
    const CLomar_Routine* routine = Routine();
    CLomar_SetTMSignal* change = routine ? Change(*routine, index) : nullptr;
    if (!change)
        return;
    change->SetValueText(value);
    Rewrite(*change);
}

void CSequenceTimeline::SetChangeWait(int index, int wait)
{
    const CLomar_Routine* routine = Routine();
    CLomar_SetTMSignal* change = routine ? Change(*routine, index) : nullptr;
    // An unchanged switch leaves the editor untouched.
    if (!change || change->GetWait() == wait)
        return;
    change->SetWait(wait);
    Rewrite(*change);
}

void CSequenceTimeline::SetWaitOfLastChange(CLomar_Routine& routine, int wait)
{
    CLomar_SetTMSignal* last = LastChange(routine);
    if (!last || last->GetWait() == wait)
        return;
    last->SetWait(wait);
    Rewrite(*last);
}

} // namespace torvocolorchange
