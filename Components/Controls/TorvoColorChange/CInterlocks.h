#pragma once
// The interlock rules of a sequence: a signal that is set (neither empty nor "0") while one of its interlock
// partners is set is in conflict; resolving resets the partners wherever the signal is set.

#include "Components/Controls/TorvoColorChange/CSequenceTimeline.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace torvocolorchange {

class CInterlocks {
public:
    using Milliseconds = CSequenceTimeline::Milliseconds;
    // The values of the signal list's signals at one instant, by row.
    using State = std::vector<std::u16string>;

    // interlockListFor answers the "|"-separated partners of a signal, empty when it cannot.
    CInterlocks(CSequenceTimeline& timeline, std::function<std::u16string(const std::u16string&)> interlockListFor,
                std::function<const std::vector<std::u16string>&()> signalNames);

    // The partners that are in the signal list, as the list spells them.
    std::vector<std::u16string> GetInterlockList(const std::u16string& signal) const;
    bool HasInterlockConflict(const std::u16string& signal) const;
    // Upper-cased names of the signals set somewhere. Resolving only ever resets signals, so a signal missing
    // here is in no conflict and needs no resolving, before and after any resolution.
    std::unordered_set<std::u16string> SignalsEverSet() const;
    bool IsInConflict(const std::u16string& signal, const State& state) const;
    bool IsPartnerSet(const std::u16string& signal, const State& state) const;
    // The partners are reset wherever the signal is set; the caller makes it one undo step.
    void ResolveInterlocks(const std::u16string& signal);
    Milliseconds GetConflictStart(const std::u16string& signal, Milliseconds t) const;
    Milliseconds GetConflictEnd(const std::u16string& signal, Milliseconds t) const;

    State StateAt(Milliseconds t) const;
    // A signal counts as set for any value but the empty one and "0" ("0.0" is set).
    static bool IsSet(const std::u16string& value) { return !value.empty() && value != u"0"; }

private:
    int RowOf(const std::u16string& signal) const;
    std::vector<int> PartnerRows(const std::u16string& signal) const;
    // Upper-cased names of the signal list to their rows.
    std::unordered_map<std::u16string, int> RowsByName() const;
    // A signal that is never set can neither conflict nor need its partners reset.
    bool IsEverSet(const std::u16string& signal) const;
    // The partners get "0" from one instant to the next, in list order.
    void ResetPartners(const std::vector<std::u16string>& partners, Milliseconds from, Milliseconds to);
    bool AnySet(const std::vector<int>& rows, const State& state) const;
    // Each state the sequence passes through, from instant 0 on, until visit answers true; true then.
    bool AnyState(const std::function<bool(Milliseconds, const State&)>& visit) const;

    CSequenceTimeline& m_timeline;
    std::function<std::u16string(const std::u16string&)> m_interlockListFor;
    std::function<const std::vector<std::u16string>&()> m_signalNames;
};

} // namespace torvocolorchange
