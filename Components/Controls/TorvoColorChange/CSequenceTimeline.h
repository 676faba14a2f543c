#pragma once
// The timeline of the current colour-change sequence: signal values and change instants at absolute times, and
// the edits that insert, delete, move and scale changes so that every other change keeps its absolute time.
// Times are whole milliseconds here: delays are stored rounded to milliseconds, and sums of seconds held as
// doubles miss equal instants (0.1 + 0.2 s is not 0.3 s).

#include "Components/Text/TorvoEditorSimulator/TorvoEditorSimulatorInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Shared/ColourChangeModel/CLomarParser.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace kvcolourchange {
class CLomar_Routine;
class CLomar_SetTMSignal;
} // namespace kvcolourchange

namespace torvocolorchange {

class CSequenceTimeline {
public:
    using Milliseconds = std::int64_t;
    static constexpr Milliseconds noLaterChange = 9'000'000'000'000;
    static constexpr Milliseconds noEarlierChange = -9'000'000'000'000;
    // Loops that step through instants stop here.
    static constexpr Milliseconds endMark = 900'000'000'000;
    // A delay of at most this much makes a change simultaneous with the one before it.
    static constexpr Milliseconds simultaneous = 1;

    CSequenceTimeline(kvcolourchange::CLomarParser& parser,
                      const com::ComPtr<TORVOEDITORSIMULATORLib::ITorvoEditorSimulator>& editor,
                      std::function<std::u16string()> routineName);

    static Milliseconds FromSeconds(double seconds);
    static double ToSeconds(Milliseconds time) { return static_cast<double>(time) / 1000.0; }

    // Queries of the current routine; their "none" values when it is missing.
    std::u16string GetValueAt(const std::u16string& signal, Milliseconds t) const;
    Milliseconds GetPreviousChangeTime(const std::u16string& signal, Milliseconds t) const;
    Milliseconds GetNextChangeTime(const std::u16string& signal, Milliseconds t) const;
    int FindChange(const std::u16string& signal, Milliseconds t) const;
    Milliseconds GetSequenceLength() const;
    Milliseconds GetTimeAtInstruction(int index) const;
    struct TimedChange {
        Milliseconds time;
        std::u16string signal;
        std::u16string value;
        int wait = 0;
        // The instruction's index in its routine.
        int index = -1;
    };
    // The routine's changes in text order with their absolute times.
    std::vector<TimedChange> GetChanges() const;
    // Program lines between the routine's head and its first change, and the changes (indices into the list of
    // GetChanges) followed by lines of their own: the routines the sequence calls.
    struct CallMarkers {
        bool beforeFirstChange = false;
        std::vector<std::size_t> changesWithCalls;
    };
    CallMarkers FindCallMarkers(const std::vector<TimedChange>& changes) const;

    // Edits; the caller makes them one undo step unless said otherwise.
    void InsertChange(const std::u16string& signal, const std::u16string& value, Milliseconds t);
    void RemoveChangesInInterval(const std::u16string& signal, Milliseconds t1, Milliseconds t2);
    void SetValueInInterval(const std::u16string& signal, const std::u16string& value, Milliseconds t1,
                            Milliseconds t2);
    // The signal has the value from t to the end of the sequence.
    void SetValueFrom(const std::u16string& signal, const std::u16string& value, Milliseconds t);
    int MoveChange(int index, Milliseconds t);
    // The change at the instruction index gets the value or the wait switch; its line is rewritten.
    void SetChangeValue(int index, const std::u16string& value);
    void SetChangeWait(int index, int wait);
    // The time from t1 to t2 leaves the signal's row: its changes from t2 on come t2 - t1 earlier.
    void CutInterval(const std::u16string& signal, Milliseconds t1, Milliseconds t2);
    // The signal's changes from t on move dt later.
    void ShiftChanges(const std::u16string& signal, Milliseconds t, Milliseconds dt);
    std::u16string CutAttachedLines(int index);
    // The program lines between the change at the index and the routine's next instruction, each ended by
    // "\r\n", with up to four leading blanks taken from lines longer than four characters.
    std::u16string GetAttachedLines(int index) const;
    // Those lines become the block's lines, each behind four blanks.
    void ReplaceAttachedLines(int index, const std::u16string& block);
    void InsertAttachedLines(int index, const std::u16string& block);
    // One undo step.
    void MergeSimultaneousChanges(const std::vector<std::u16string>& signalNames);
    // Removes repeated values; false when it met a change of a signal not in the list (the rest stays).
    bool RemoveRepeatedValues(const std::vector<std::u16string>& signalNames);
    // Every delay that is not 0 times the factor, rounded as always.
    void ScaleDelays(double factor);
    // One undo step: within each instant but the routine's last, resets come before sets.
    void OrderSimultaneousChanges();
    // The wait switch of the routine's last change; its line is rewritten only when the switch changes.
    void SetWaitOfLastChange(kvcolourchange::CLomar_Routine& routine, int wait);
    static int GetWaitOfLastChange(const kvcolourchange::CLomar_Routine& routine);
    int CountChanges() const;
    // Whether a change of the signal has a value that accepts takes.
    bool AnyChangeOf(const std::u16string& signal, const std::function<bool(const std::u16string&)>& accepts) const;
    // Upper-cased names of the signals with a change at or before t whose value accepts takes.
    std::unordered_set<std::u16string> SignalsChangingUntil(
        Milliseconds t, const std::function<bool(const std::u16string&)>& accepts) const;
    // Each signal changes to the value at t, in their order, after the changes already at t: what InsertChange
    // does for each in turn when none of them changes before t, with one walk and one shift of the model's lines.
    void InsertSimultaneousChanges(const std::vector<std::u16string>& signalNames, const std::u16string& value,
                                   Milliseconds t);

private:
    kvcolourchange::CLomar_Routine* Routine() const;
    // Each SetTMSignal of the routine with its index and absolute time, until visit answers false.
    void WalkChanges(
        const std::function<bool(int, const kvcolourchange::CLomar_SetTMSignal&, Milliseconds)>& visit) const;
    static kvcolourchange::CLomar_SetTMSignal* Change(const kvcolourchange::CLomar_Routine& routine, int index);
    static bool Matches(const kvcolourchange::CLomar_SetTMSignal& change, const std::u16string& signal);
    void Rewrite(kvcolourchange::CLomar_SetTMSignal& change);
    void SetDelay(kvcolourchange::CLomar_SetTMSignal& change, Milliseconds delay);
    void InsertLineAt(int line, const std::u16string& text);
    void DeleteLineAt(int line);
    void DeleteChange(kvcolourchange::CLomar_Routine& routine, int index);
    // Where a change appended to the routine goes: above its own error handler, else its end line.
    int AppendLine(const kvcolourchange::CLomar_Routine& routine);
    bool IsErrorHandlerLine(int line);
    int LineAfter(const kvcolourchange::CLomar_Routine& routine, int index) const;
    static kvcolourchange::CLomar_SetTMSignal* LastChange(const kvcolourchange::CLomar_Routine& routine);
    // Indices of one instant's changes in text order.
    void OrderGroup(kvcolourchange::CLomar_Routine& routine, const std::vector<int>& group);
    void ExchangeAttachedLines(int first, int second);

    kvcolourchange::CLomarParser& m_parser;
    const com::ComPtr<TORVOEDITORSIMULATORLib::ITorvoEditorSimulator>& m_editor;
    std::function<std::u16string()> m_routineName;
};

} // namespace torvocolorchange
