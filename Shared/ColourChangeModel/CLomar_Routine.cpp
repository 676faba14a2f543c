/*
 * Reads a routine's header and end lines, writes them back, and keeps its instructions in order
 * together with the times they add up to. The instruction vector owns the objects; the move vector
 * holds plain pointers to some of them, so whatever removes an instruction must also drop its
 * pointer there. ParseHeader sets the kind that IsEndLine and the Format methods then rely on.
 * Times are not stored but summed from the signal delays at each request.
 */
#include "Shared/ColourChangeModel/CLomar_Routine.h"

#include "Shared/ColourChangeModel/CLomar_Move.h"
#include "Shared/ColourChangeModel/CLomar_SetTMSignal.h"
#include "Shared/ColourChangeModel/LineText.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kvcolourchange {

namespace {

// Four letters of the keyword, a blank and a name of one letter, as in "PROC a".
constexpr std::size_t shortestRoutineHeader = 6;
// The length of "ENDPROC", "ENDFUNC" and "ENDTRAP" alone.
constexpr std::size_t shortestRoutineEnd = 7;
constexpr std::array<std::u16string_view, 3> kinds{u"PROC", u"FUNC", u"TRAP"};

// A kind keyword counts where no double quote stands before it, at the line start or after a blank,
// followed by a blank.
bool isHeaderKeywordAt(std::u16string_view line, std::size_t position, std::size_t length)
{
    const std::size_t quote = line.find(u'"');
    // The size is checked before the character after the keyword is read, so a keyword that ends
    // the line does not count.
    return (quote == LineText::npos || position < quote) && LineText::startsAfterBlankOrLineStart(line, position) &&
           position + length < line.size() && LineText::isBlank(line[position + length]);
}

std::size_t wordEnd(std::u16string_view line, std::size_t start)
{
    std::size_t end = start;
    while (end < line.size() && !LineText::isBlank(line[end]))
        ++end;
    return end;
}

std::int64_t saturatingSum(std::int64_t sum, std::int64_t delay)
{
    std::int64_t result = 0;
    // The builtin returns true on overflow. A sum can overflow only when both operands have the
    // same sign, so the sign of delay tells which limit was passed.
    if (!__builtin_add_overflow(sum, delay, &result))
        return result;
    return delay > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

} // namespace

CLomar_Routine::CLomar_Routine() : CLomar_Item(routineType) {}

CLomar_Routine::~CLomar_Routine() = default;

// After a failure the kind and return type are empty but the name is the earlier one. The fields
// are cleared before the length check so that even a line that is too short leaves no old kind
// behind.
int CLomar_Routine::ParseHeader(std::u16string_view line)
{
    m_kind.clear();
    m_returnType.clear();
    m_local = 0;
    if (line.size() < shortestRoutineHeader)
        return -1;
    std::size_t keywordStart = LineText::npos;
    std::u16string_view kind;
    // The leftmost valid keyword wins, whatever the order in the table. The start value npos is
    // greater than any real position, so the first valid one is always accepted.
    for (std::u16string_view candidate : kinds) {
        const std::size_t position = LineText::findInCode(line, candidate);
        if (position != LineText::npos && isHeaderKeywordAt(line, position, candidate.size()) &&
            position < keywordStart) {
            keywordStart = position;
            kind = candidate;
        }
    }
    if (keywordStart == LineText::npos)
        return -1;
    if (kvtext::AsciiText::FindNoCase(line, u"LOCAL") != LineText::npos)
        m_local = 1;
    std::size_t nameStart = LineText::firstNonBlank(line, keywordStart + kind.size());
    std::u16string returnType;
    // A FUNC has its return type before the name. In "FUNC num Foo(x)" the type runs from 5 up to
    // 8, and the name search resumes there and finds 9.
    if (kind == u"FUNC" && nameStart != LineText::npos) {
        const std::size_t typeEnd = wordEnd(line, nameStart);
        returnType = line.substr(nameStart, typeEnd - nameStart);
        nameStart = LineText::firstNonBlank(line, typeEnd);
    }
    // A name that would begin at or behind the comment sign is no name, so "PROC ! x" is refused.
    const std::size_t comment = line.find(u'!');
    if (nameStart == LineText::npos || (comment != LineText::npos && nameStart >= comment))
        return -1;
    // Without a delimiter the search gives npos, and the minimum turns that into the line's end.
    // In "FUNC num Foo(x)" the bracket at 12 ends the name "Foo".
    const std::size_t nameEnd = std::min(line.find_first_of(u"(! ", nameStart), line.size());
    // The name would be empty, as in "PROC (x)".
    if (nameEnd == nameStart)
        return -1;
    m_kind = kind;
    m_returnType = returnType;
    m_name = line.substr(nameStart, nameEnd - nameStart);
    return 0;
}

int CLomar_Routine::IsEndLine(std::u16string_view line) const
{
    if (line.size() < shortestRoutineEnd)
        return -1;
    std::u16string keyword;
    // With no kind known, the first end keyword found in the line is taken as the candidate; it
    // must still pass the stricter findEndKeyword test below.
    if (m_kind.empty()) {
        for (std::u16string_view candidate : {u"ENDPROC", u"ENDFUNC", u"ENDTRAP"}) {
            if (kvtext::AsciiText::FindNoCase(line, candidate) != LineText::npos) {
                keyword = candidate;
                break;
            }
        }
    } else if (std::find(kinds.begin(), kinds.end(), m_kind) != kinds.end()) {
        keyword = u"END" + m_kind;
    }
    if (keyword.empty())
        return -1;
    return LineText::findEndKeyword(line, keyword) == LineText::npos ? -1 : 0;
}

// ParseHeader ends the name at the bracket and keeps no parameters, so the brackets are written
// empty. A TRAP is written without them.
std::u16string CLomar_Routine::FormatHeader() const
{
    if (m_kind == u"FUNC")
        return m_kind + u' ' + m_returnType + u' ' + m_name + u"()";
    if (m_kind == u"TRAP")
        return m_kind + u' ' + m_name;
    return m_kind + u' ' + m_name + u"()";
}

std::u16string CLomar_Routine::FormatEnd() const
{
    return u"END" + m_kind;
}

void CLomar_Routine::ShiftLines(int fromLine, int delta)
{
    ShiftLine(m_line, fromLine, delta);
    ShiftLine(m_firstLine, fromLine, delta);
    ShiftLine(m_lastLine, fromLine, delta);
    // The moves are among these instructions; a second pass over the move list would shift them
    // twice.
    for (const auto& instruction : m_instructions)
        instruction->ShiftLines(fromLine, delta);
}

void CLomar_Routine::CountPointReferences(std::u16string_view pointName, int& counter) const
{
    for (const CLomar_Move* move : m_moves)
        move->CountPointReferences(pointName, counter);
}

CLomar_Instruction* CLomar_Routine::GetInstructionAt(int index) const
{
    if (index < 0 || index >= GetInstructionCount())
        return nullptr;
    return m_instructions[static_cast<std::size_t>(index)].get();
}

CLomar_Move* CLomar_Routine::GetMoveAt(int index) const
{
    if (index < 0 || index >= GetMoveCount())
        return nullptr;
    return m_moves[static_cast<std::size_t>(index)];
}

void CLomar_Routine::InsertInstruction(int line, std::unique_ptr<CLomar_Instruction> item)
{
    const auto after = std::find_if(m_instructions.begin(), m_instructions.end(),
                                    [line](const auto& instruction) { return instruction->GetLine() > line; });
    m_instructions.insert(after, std::move(item));
}

// The line argument places the move in the move list, while the move's own line places it in the
// instruction list. The two should agree for both lists to have the same order.
void CLomar_Routine::InsertMove(int line, std::unique_ptr<CLomar_Move> move)
{
    const auto after = std::find_if(m_moves.begin(), m_moves.end(),
                                    [line](const CLomar_Move* other) { return other->GetLine() > line; });
    m_moves.insert(after, move.get());
    // Read beforehand, because the order in which arguments are evaluated is not fixed and the
    // move could already have been emptied.
    const int moveLine = move->GetLine();
    InsertInstruction(moveLine, std::move(move));
}

// An index equal to the count is refused, so this cannot append. Only the instruction list
// changes; InsertMove and AppendMove are the ways to fill both lists.
int CLomar_Routine::InsertInstructionAt(int index, std::unique_ptr<CLomar_Instruction> item)
{
    if (index < 0 || index >= GetInstructionCount())
        return -1;
    m_instructions.insert(m_instructions.begin() + index, std::move(item));
    return 0;
}

std::unique_ptr<CLomar_Instruction> CLomar_Routine::RemoveInstructionAt(int index)
{
    if (index < 0 || index >= GetInstructionCount())
        return nullptr;
    std::unique_ptr<CLomar_Instruction> removed = std::move(m_instructions[static_cast<std::size_t>(index)]);
    m_instructions.erase(m_instructions.begin() + index);
    // Drops the plain pointer to a removed move, which would dangle once the caller destroys the
    // object. For other instructions nothing matches.
    std::erase(m_moves, removed.get());
    return removed;
}

// Compares addresses only, so an item from elsewhere or null gives null. Going through
// RemoveInstructionAt keeps the move list in step.
std::unique_ptr<CLomar_Instruction> CLomar_Routine::UnlinkInstruction(const CLomar_Item* instruction)
{
    for (int index = 0; index < GetInstructionCount(); ++index) {
        if (m_instructions[static_cast<std::size_t>(index)].get() == instruction)
            return RemoveInstructionAt(index);
    }
    return nullptr;
}

void CLomar_Routine::AppendInstruction(std::unique_ptr<CLomar_Instruction> item)
{
    m_instructions.push_back(std::move(item));
}

void CLomar_Routine::AppendMove(std::unique_ptr<CLomar_Move> move)
{
    m_moves.push_back(move.get());
    m_instructions.push_back(std::move(move));
}

CLomar_Instruction* CLomar_Routine::FindInstructionByLine(int line) const
{
    for (const auto& instruction : m_instructions) {
        if (instruction->GetLine() == line)
            return instruction.get();
    }
    return nullptr;
}

// Takes only the first instruction on that line; others with the same line stay.
std::unique_ptr<CLomar_Instruction> CLomar_Routine::RemoveItemAtLine(int line)
{
    for (int index = 0; index < GetInstructionCount(); ++index) {
        if (m_instructions[static_cast<std::size_t>(index)]->GetLine() == line)
            return RemoveInstructionAt(index);
    }
    return nullptr;
}

int CLomar_Routine::CountInstructionsNamed(std::u16string_view name) const
{
    return static_cast<int>(std::count_if(m_instructions.begin(), m_instructions.end(), [name](const auto& item) {
        return kvtext::AsciiText::EqualNoCase(item->GetName(), name);
    }));
}

CLomar_Instruction* CLomar_Routine::FindInstruction(std::u16string_view name, int n) const
{
    int found = 0;
    for (const auto& instruction : m_instructions) {
        // The counter n starts at 0 and found rises only on a name match, so n = 1 gives the
        // second match. A negative n gives null.
        if (kvtext::AsciiText::EqualNoCase(instruction->GetName(), name) && found++ == n)
            return instruction.get();
    }
    return nullptr;
}

void CLomar_Routine::DeleteAll()
{
    // The plain pointers go before the objects they point to.
    m_moves.clear();
    m_instructions.clear();
}

std::int64_t CLomar_Routine::GetTimeAtInstructionMilliseconds(int index) const
{
    std::int64_t time = 0;
    // An index past the end is cut to the last instruction; a negative one skips the loop and
    // gives 0. With delays 100 and 250 around another instruction, the indexes 0, 1 and 2 give
    // 100, 100 and 350.
    const int last = std::min(index, GetInstructionCount() - 1);
    for (int i = 0; i <= last; ++i) {
        const CLomar_Instruction* instruction = m_instructions[static_cast<std::size_t>(i)].get();
        // The cast is unchecked: it relies on this type code being carried by CLomar_SetTMSignal
        // objects only.
        if (instruction->GetType() == setTMSignalType)
            time = saturatingSum(time, static_cast<const CLomar_SetTMSignal*>(instruction)->GetDelayMilliseconds());
    }
    return time;
}

std::int64_t CLomar_Routine::GetLengthMilliseconds() const
{
    // An empty routine passes -1 and so has length 0.
    return GetTimeAtInstructionMilliseconds(GetInstructionCount() - 1);
}

int CLomar_Routine::GetTailFirstLine() const
{
    if (m_instructions.empty())
        return m_firstLine + 1;
    return m_instructions.back()->GetLine() + 1;
}

} // namespace kvcolourchange
