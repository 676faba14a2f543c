#include "Shared/LomarModel/LomarBlockLines.h"

#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kelvane {

namespace {

// Every module and routine keyword, end keywords included, holds one of these.
constexpr std::array<std::string_view, 4> kBlockWords = {"MODULE", "PROC", "FUNC", "TRAP"};

constexpr int kNoBlockWord = -1;

// The block word a byte may begin, in either case: the four words begin with four different letters, so that a
// letter of a line is compared with one word only (names and keywords hold many M, P, F and T).
constexpr std::array<int, 256> kWordOfFirstLetter = [] {
    std::array<int, 256> words{};
    words.fill(kNoBlockWord);
    for (std::size_t index = 0; index < kBlockWords.size(); ++index) {
        const char first = kBlockWords[index].front();
        for (const char letter : {first, static_cast<char>(first - 'A' + 'a')}) {
            if (words[static_cast<unsigned char>(letter)] != kNoBlockWord)
                throw "two block words begin with the same letter";
            words[static_cast<unsigned char>(letter)] = static_cast<int>(index);
        }
    }
    return words;
}();

// Lines a short program may gain before its marks move.
constexpr std::size_t kRoomForAddedLines = 1024;

} // namespace

bool LomarBlockLines::MayBeBlockLine(const std::string& lineText)
{
    // Every line of a load and of an edit is asked: one pass over it, not one per word.
    const std::string_view text(lineText);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const int word = kWordOfFirstLetter[static_cast<unsigned char>(text[at])];
        if (word == kNoBlockWord)
            continue;
        const std::string_view blockWord = kBlockWords[static_cast<std::size_t>(word)];
        if (kvtext::AsciiText::EqualNoCase(text.substr(at, blockWord.size()), blockWord))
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
