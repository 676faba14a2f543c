#pragma once
// A list of texts with a search that ignores case: the names a robtarget modifier has already changed.

#include <string>
#include <unordered_map>
#include <vector>

namespace kelvane {

class CExtStringList {
public:
    void AddTail(const std::string& text);
    int GetCount() const { return static_cast<int>(m_texts.size()); }
    const std::string& GetAt(int index) const { return m_texts.at(static_cast<std::size_t>(index)); }
    void RemoveAll();
    // 0-based position of the first element equal to the text without regard to case; -1 when there is none.
    int FindNoCase(const std::string& text) const;

private:
    std::vector<std::string> m_texts;
    // Upper-cased text to its first position: a modifier asks once for every target of a program.
    std::unordered_map<std::string, int> m_firstPositions;
};

} // namespace kelvane
