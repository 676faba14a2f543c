/*
 * Judges and resolves interlocks by replaying the sequence's changes into one value per row of the
 * signal list. HasInterlockConflict, StateAt, GetConflictStart and GetConflictEnd share one walk,
 * AnyState, which hands each instant's finished state to a callback that can stop it early. Names
 * are matched to rows without regard to case. Only resolving writes to the timeline:
 * ResolveInterlocks goes through the spans between the signal's own changes, and ResetPartners
 * puts "0" on the partners where the signal is set.
 */
#include "Components/Controls/TorvoColorChange/CInterlocks.h"

#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <unordered_set>

namespace torvocolorchange {

using kvtext::AsciiText;

// The timeline is held by reference and must outlive this object. Both functions are asked again
// on each use, so a changed signal list counts at once.
CInterlocks::CInterlocks(CSequenceTimeline& timeline,
                         std::function<std::u16string(const std::u16string&)> interlockListFor,
                         std::function<const std::vector<std::u16string>&()> signalNames)
    : m_timeline(timeline), m_interlockListFor(std::move(interlockListFor)), m_signalNames(std::move(signalNames))
{
}

int CInterlocks::RowOf(const std::u16string& signal) const
{
    const std::vector<std::u16string>& names = m_signalNames();
    const auto found = std::find_if(names.begin(), names.end(),
                                    [&](const std::u16string& name) { return AsciiText::EqualNoCase(name, signal); });
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// Splits the list at "|" without trimming. Empty pieces and names missing from the signal list are
// skipped, so "a||b" gives at most two rows; a partner listed twice gives its row twice.
std::vector<int> CInterlocks::PartnerRows(const std::u16string& signal) const
{
    std::vector<int> rows;
    const std::u16string list = m_interlockListFor(signal);
    if (list.empty())
        return rows;
    const std::unordered_map<std::u16string, int> rowsByName = RowsByName();
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(u'|', start);
        if (end == std::u16string::npos)
            end = list.size();
        const auto row = rowsByName.find(AsciiText::Upper(std::u16string_view(list).substr(start, end - start)));
        if (end > start && row != rowsByName.end())
            rows.push_back(row->second);
        start = end + 1;
    }
    return rows;
}

std::unordered_map<std::u16string, int> CInterlocks::RowsByName() const
{
    const std::vector<std::u16string>& names = m_signalNames();
    std::unordered_map<std::u16string, int> rows;
    // For a name that occurs twice, emplace keeps the first row, the same one RowOf finds.
    for (std::size_t row = 0; row < names.size(); ++row)
        rows.emplace(AsciiText::Upper(names[row]), static_cast<int>(row));
    return rows;
}

bool CInterlocks::IsEverSet(const std::u16string& signal) const
{
    return m_timeline.AnyChangeOf(signal, IsSet);
}

std::unordered_set<std::u16string> CInterlocks::SignalsEverSet() const
{
    return m_timeline.SignalsChangingUntil(CSequenceTimeline::noLaterChange, IsSet);
}

std::vector<std::u16string> CInterlocks::GetInterlockList(const std::u16string& signal) const
{
    std::vector<std::u16string> partners;
    for (int row : PartnerRows(signal))
        partners.push_back(m_signalNames()[static_cast<std::size_t>(row)]);
    return partners;
}

bool CInterlocks::AnySet(const std::vector<int>& rows, const State& state) const
{
    // A state handed in by a caller may be shorter than the signal list; a row beyond its end
    // counts as not set.
    return std::any_of(rows.begin(), rows.end(), [&](int row) {
        return static_cast<std::size_t>(row) < state.size() && IsSet(state[static_cast<std::size_t>(row)]);
    });
}

bool CInterlocks::IsPartnerSet(const std::u16string& signal, const State& state) const
{
    return AnySet(PartnerRows(signal), state);
}

bool CInterlocks::IsInConflict(const std::u16string& signal, const State& state) const
{
    const int row = RowOf(signal);
    if (row < 0 || static_cast<std::size_t>(row) >= state.size() || !IsSet(state[static_cast<std::size_t>(row)]))
        return false;
    return IsPartnerSet(signal, state);
}

// Changes that share an instant are applied together before the state is shown: changes at 100,
// 100 and 200 give visits at 0, 100 and 200. This needs the changes in time order.
bool CInterlocks::AnyState(const std::function<bool(Milliseconds, const State&)>& visit) const
{
    const std::unordered_map<std::u16string, int> rows = RowsByName();
    State state(m_signalNames().size());
    const std::vector<CSequenceTimeline::TimedChange> changes = m_timeline.GetChanges();
    Milliseconds instant = 0;
    for (std::size_t index = 0; index < changes.size(); ++index) {
        const CSequenceTimeline::TimedChange& change = changes[index];
        if (change.time >= CSequenceTimeline::endMark)
            break;
        if (change.time != instant && visit(instant, state))
            return true;
        instant = change.time;
        const auto row = rows.find(AsciiText::Upper(change.signal));
        if (row != rows.end())
            state[static_cast<std::size_t>(row->second)] = change.value;
    }
    // The loop shows a state only once a later change turns up, so the last one is shown here. A
    // sequence without changes is shown once, at instant 0, with empty values.
    return visit(instant, state);
}

// Keeps the last state whose instant is not after t: with changes at 100 and 200, t = 150 gives
// the state of 100.
CInterlocks::State CInterlocks::StateAt(Milliseconds t) const
{
    State reached(m_signalNames().size());
    AnyState([&](Milliseconds instant, const State& state) {
        if (instant > t)
            return true;
        reached = state;
        return false;
    });
    return reached;
}

// The partners are asked for first: most signals of a large list have none, and the other two questions each
// cost a walk through the whole list or sequence.
bool CInterlocks::HasInterlockConflict(const std::u16string& signal) const
{
    const std::vector<int> partners = PartnerRows(signal);
    if (partners.empty())
        return false;
    const int row = RowOf(signal);
    if (row < 0 || !IsEverSet(signal))
        return false;
    return AnyState([&](Milliseconds, const State& state) {
        // The row needs no bounds check, because AnyState sizes its state from the same list that
        // RowOf searched.
        return IsSet(state[static_cast<std::size_t>(row)]) && AnySet(partners, state);
    });
}

void CInterlocks::ResolveInterlocks(const std::u16string& signal)
{
    if (!IsEverSet(signal))
        return;
    const std::vector<std::u16string> partners = GetInterlockList(signal);
    if (partners.empty())
        return;
    Milliseconds from = 0;
    std::u16string value = u"0";
    // A pass covers the span from one change of the signal to its next, with the value read at the
    // span's start. A signal set at 100 and reset at 300 has its partners reset from 100 to 300.
    while (from < CSequenceTimeline::endMark) {
        const Milliseconds to = m_timeline.GetNextChangeTime(signal, from);
        if (IsSet(value))
            ResetPartners(partners, from, to);
        if (to >= CSequenceTimeline::endMark)
            break;
        value = m_timeline.GetValueAt(signal, to);
        from = to;
    }
}

// A partner without any change until the interval's end, nor just after it, needs nothing but its "0" at the
// start; runs of such partners are written together, so a signal with thousands of partners stays quick.
// A signal still set at its last change keeps its partners reset to the end, with no value restored at the end
// mark.
void CInterlocks::ResetPartners(const std::vector<std::u16string>& partners, Milliseconds from, Milliseconds to)
{
    // The query has no lower bound, so a partner that got its "0" in an earlier span counts as
    // changing in the later ones and is written singly.
    const std::unordered_set<std::u16string> changing =
        m_timeline.SignalsChangingUntil(to + 1, [](const std::u16string&) { return true; });
    std::vector<std::u16string> unchanged;
    const auto writeUnchanged = [&] {
        m_timeline.InsertSimultaneousChanges(unchanged, u"0", from);
        unchanged.clear();
    };
    for (const std::u16string& partner : partners) {
        if (!changing.contains(AsciiText::Upper(partner))) {
            unchanged.push_back(partner);
            continue;
        }
        // The pending run goes first, which keeps the writes in list order.
        writeUnchanged();
        if (to >= CSequenceTimeline::endMark)
            m_timeline.SetValueFrom(partner, u"0", from);
        else
            m_timeline.SetValueInInterval(partner, u"0", from, to);
    }
    writeUnchanged();
}

// Answers the latest instant up to t whose state has a partner set, or 0 without one. With states
// at 0, 100 and 200 and a partner set from 100 on, t = 250 gives 200. Only at instant 0 must the
// signal itself be set too.
CInterlocks::Milliseconds CInterlocks::GetConflictStart(const std::u16string& signal, Milliseconds t) const
{
    const std::vector<int> partners = PartnerRows(signal);
    Milliseconds start = 0;
    AnyState([&](Milliseconds instant, const State& state) {
        if (instant > t)
            return true;
        const bool marks = instant == 0 ? IsInConflict(signal, state) : AnySet(partners, state);
        if (marks)
            start = instant;
        return false;
    });
    return start;
}

// Answers the last instant before the first later state with a partner set. From t = 100 without a
// conflict, with states at 150 and 200 and a partner set at 200, the answer is 150; without such a
// state it is noLaterChange.
CInterlocks::Milliseconds CInterlocks::GetConflictEnd(const std::u16string& signal, Milliseconds t) const
{
    if (IsInConflict(signal, StateAt(t)))
        return t;
    const std::vector<int> partners = PartnerRows(signal);
    Milliseconds previous = t;
    Milliseconds end = CSequenceTimeline::noLaterChange;
    AnyState([&](Milliseconds instant, const State& state) {
        if (instant <= t)
            return false;
        if (AnySet(partners, state)) {
            end = previous;
            return true;
        }
        previous = instant;
        return false;
    });
    return end;
}

} // namespace torvocolorchange
