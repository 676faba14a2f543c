#pragma once
// The four parallel lists of a signal configuration: entry i of names, types, aliases and masks describes
// signal i, so every change goes through here and keeps them the same length.

#include <string>
#include <unordered_map>
#include <vector>

namespace torvocolorchangeconfig {

struct Signal {
    std::u16string name;
    std::u16string type;
    std::u16string alias;
    std::u16string mask;
};

class SignalList {
public:
    int count() const { return static_cast<int>(m_names.size()); }
    bool empty() const { return m_names.empty(); }
    void clear();
    void append(const Signal& signal);
    void remove(int index);
    void swap(int first, int second);

    Signal at(int index) const;
    const std::vector<std::u16string>& names() const { return m_names; }
    const std::u16string& name(int index) const { return m_names[index]; }
    const std::u16string& type(int index) const { return m_types[index]; }
    const std::u16string& alias(int index) const { return m_aliases[index]; }
    const std::u16string& mask(int index) const { return m_masks[index]; }
    void setType(int index, const std::u16string& type) { m_types[index] = type; }
    void setAlias(int index, const std::u16string& alias) { m_aliases[index] = alias; }
    void setMask(int index, const std::u16string& mask) { m_masks[index] = mask; }

    // The first signal of that name without regard to case, -1 when none. Signal names are written into
    // colour-change programs, so they compare as program names do.
    int find(const std::u16string& name) const;

private:
    // A list of thousands of signals is asked for each of them in turn.
    void indexNames();

    // Upper-cased names to the first index of each.
    std::unordered_map<std::u16string, int> m_indexOfName;
    std::vector<std::u16string> m_names;
    std::vector<std::u16string> m_types;
    std::vector<std::u16string> m_aliases;
    std::vector<std::u16string> m_masks;
};

} // namespace torvocolorchangeconfig
