#include "Shared/LomarModel/LomarBlockLines.h"

#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace kelvane {

namespace {

// Every module and routine keyword, end keywords included, holds one of these.
constexpr std::array<std::string_view, 4> kBlockWords = {"MODULE", "PROC", "FUNC", "TRAP"};

// The length every block word has at least: the scan looks at the letter that would end such a beginning.
constexpr std::size_t kWordStart = 4;

// How far the scan may move on from a letter, in either case, without passing over a block word whose beginning
// might hold it (the beginnings of the words searched for at once, in the manner of Horspool): 0 where the letter
// ends one of them, kWordStart for a letter none holds. Every line of a load and of an edit is asked, and most of
// their letters are passed over unread.
constexpr std::array<std::uint8_t, 256> kMoveOn = [] {
    std::array<std::uint8_t, 256> moves{};
    moves.fill(static_cast<std::uint8_t>(kWordStart));
    for (const std::string_view word : kBlockWords) {
        for (std::size_t at = 0; at < kWordStart; ++at) {
            const auto move = static_cast<std::uint8_t>(kWordStart - 1 - at);
            for (const char letter : {word[at], static_cast<char>(word[at] - 'A' + 'a')}) {
                std::uint8_t& known = moves[static_cast<unsigned char>(letter)];
                known = std::min(known, move);
            }
        }
    }
    return moves;
}();

// Whether a block word begins at the place.
bool BlockWordAt(std::string_view text, std::size_t start)
{
    return std::any_of(kBlockWords.begin(), kBlockWords.end(), [text, start](std::string_view word) {
        return kvtext::AsciiText::EqualNoCase(text.substr(start, word.size()), word);
    });
}

// Lines a short program may gain before its marks move.
constexpr std::size_t kRoomForAddedLines = 1024;

} // namespace

bool LomarBlockLines::MayBeBlockLine(const std::string& lineText)
{
    const std::string_view text(lineText);
    for (std::size_t end = kWordStart - 1; end < text.size();) {
        const std::uint8_t move = kMoveOn[static_cast<unsigned char>(text[end])];
        if (move != 0) {
            end += move;
            continue;
        }
        if (BlockWordAt(text, end + 1 - kWordStart))
            return true;
        ++end;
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
