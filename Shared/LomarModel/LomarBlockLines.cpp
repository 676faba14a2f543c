#include "Shared/LomarModel/LomarBlockLines.h"

#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kelvane {

namespace {

// Every module and routine keyword, end keywords included, holds one of these.
constexpr std::array<std::string_view, 4> kBlockWords = {"MODULE", "PROC", "FUNC", "TRAP"};

// The bytes a block word may begin with, in either case.
constexpr std::array<bool, 256> kFirstLetters = [] {
    std::array<bool, 256> letters{};
    for (const std::string_view word : kBlockWords) {
        letters[static_cast<unsigned char>(word.front())] = true;
        letters[static_cast<unsigned char>(word.front() - 'A' + 'a')] = true;
    }
    return letters;
}();

// Lines a short program may gain before its marks move.
constexpr std::size_t kRoomForAddedLines = 1024;

} // namespace

bool LomarBlockLines::MayBeBlockLine(const std::string& lineText)
{
    // Every line of a load and of an edit is asked: one pass over it, not one per word.
    const std::string_view text(lineText);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!kFirstLetters[static_cast<unsigned char>(text[at])])
            continue;
        for (const std::string_view word : kBlockWords)
            if (kvtext::AsciiText::EqualNoCase(text.substr(at, word.size()), word))
                return true;
    }
    return false;
}

// With room for the lines that edits add: moving the marks of a long program into a larger block would
// otherwise fall on the first key pressed after the open, page faults of fresh memory included.
void LomarBlockLines::Reset(const std::vector<bool>& marks)
{
    m_marks.clear();
    m_marks.reserve(marks.size() + marks.size() / 8 + kRoomForAddedLines);
    m_marks.assign(marks.begin(), marks.end());
}

void LomarBlockLines::Insert(int line, int count)
{
    if (line < 0 || line > static_cast<int>(m_marks.size()) || count <= 0)
        return;
    m_marks.insert(m_marks.begin() + line, static_cast<std::size_t>(count), std::uint8_t{0});
}

bool LomarBlockLines::Remove(int line, int count)
{
    if (count <= 0)
        return false;
    if (!Holds(line) || count > static_cast<int>(m_marks.size()) - line) {
        m_marks.resize(static_cast<std::size_t>(std::clamp(line, 0, static_cast<int>(m_marks.size()))));
        return true;
    }
    const auto first = m_marks.begin() + line;
    const bool marked = std::find(first, first + count, std::uint8_t{1}) != first + count;
    m_marks.erase(first, first + count);
    return marked;
}

bool LomarBlockLines::Update(int line, bool mark)
{
    if (!Holds(line))
        return true;
    const bool before = m_marks[static_cast<std::size_t>(line)] != 0;
    m_marks[static_cast<std::size_t>(line)] = mark ? 1 : 0;
    return before;
}

} // namespace kelvane
