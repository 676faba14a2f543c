/*
 * Models one routine: it reads and writes the header and end lines and holds the instructions,
 * with the moves listed a second time as plain pointers. The instruction list owns the moves, so
 * both lists must change together. A line shift that moves the whole routine is only noted at
 * first, and methods that compare or hand out instruction lines apply it beforehand. Reading a
 * header sets the kind, which the end-line check and the formatting then use.
 */
#include "Shared/LomarModel/CLomar_Routine.h"

#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarKeywordLine.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <array>

namespace kelvane {

namespace {

// Shorter lines cannot hold a header ("PROC a") or an end keyword ("ENDPROC").
constexpr std::size_t kShortestRoutineHeader = 6;
constexpr std::size_t kShortestRoutineEnd = 7;
const std::array<std::string, 3> kKinds = {"PROC", "TRAP", "FUNC"};
const std::array<std::string, 3> kEndKeywords = {"ENDPROC", "ENDFUNC", "ENDTRAP"};

// Serves two kinds of word. With tabEnds a return type ends at a blank or tab; without it a name
// ends at a blank, '(' or '!', so "main(num a)" yields "main", and a tab does not end it.
std::size_t FindWordEnd(const std::string& line, std::size_t position, bool tabEnds)
{
    while (position < line.size()) {
        const char character = line[position];
        if (character == ' ' || (tabEnds && character == '\t') || (!tabEnds && (character == '(' || character == '!')))
            break;
        ++position;
    }
    return position;
}

// Items stand in line order, so a line is found by halving: a drag step looks its movement up several times in a
// routine of thousands. One put out of order by index is still found by the walk after a miss.
template <class Items>
int IndexOfLine(const Items& items, int line)
{
    std::size_t low = 0;
    std::size_t high = items.size();
    while (low < high) {
        // Halving the distance instead of the sum keeps the index from overflowing.
        const std::size_t middle = low + (high - low) / 2;
        if (items[middle]->GetLine() < line)
            low = middle + 1;
        else
            high = middle;
    }
    if (low < items.size() && items[low]->GetLine() == line)
        return static_cast<int>(low);
    // A line without an item also ends up here, so a miss costs a walk through the whole list.
    const auto found = std::find_if(items.begin(), items.end(), [line](const auto& item) { return item->GetLine() == line; });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

} // namespace

CLomar_Routine::CLomar_Routine() : CLomar_IndexedItem(LomarItemType::kRoutine)
{
}

CLomar_Routine::~CLomar_Routine() = default;

void CLomar_Routine::SetRange(int firstLine, int lastLine)
{
    // The noted shift is owed by the instructions already held, so it is settled before the range
    // is replaced.
    ApplyPendingShift();
    SetLine(firstLine);
    m_firstLine = firstLine;
    m_lastLine = lastLine;
}

CLomar_Instruction* CLomar_Routine::GetInstructionAt(int index) const
{
    ApplyPendingShift();
    return index >= 0 && index < GetInstructionCount() ? m_instructions[static_cast<std::size_t>(index)].get() : nullptr;
}

CLomar_Move* CLomar_Routine::GetMoveAt(int index) const
{
    ApplyPendingShift();
    return index >= 0 && index < GetMoveCount() ? m_moves[static_cast<std::size_t>(index)] : nullptr;
}

int CLomar_Routine::AddInstruction(std::unique_ptr<CLomar_Instruction> instruction)
{
    ApplyPendingShift();
    m_instructions.push_back(std::move(instruction));
    return 0;
}

int CLomar_Routine::AddMove(std::unique_ptr<CLomar_Move> move)
{
    ApplyPendingShift();
    // The plain pointer has to be taken first, as move is null after the next line.
    m_moves.push_back(move.get());
    m_instructions.push_back(std::move(move));
    return 0;
}

int CLomar_Routine::InsertInstructionAt(std::unique_ptr<CLomar_Instruction> instruction, int index)
{
    ApplyPendingShift();
    // The index must name an existing instruction; one equal to the count is refused too, so
    // adding at the end is left to AddInstruction.
    if (index < 0 || index >= GetInstructionCount())
        return -1;
    m_instructions.insert(m_instructions.begin() + index, std::move(instruction));
    return 0;
}

void CLomar_Routine::InsertInstructionSorted(std::unique_ptr<CLomar_Instruction> instruction, int line)
{
    ApplyPendingShift();
    // Only a strictly later line stops the search, so an instruction with an equal line goes after
    // those already there.
    const auto later = std::find_if(m_instructions.begin(), m_instructions.end(),
                                    [line](const auto& existing) { return existing->GetLine() > line; });
    m_instructions.insert(later, std::move(instruction));
}

int CLomar_Routine::InsertMoveAt(std::unique_ptr<CLomar_Move> move, int index)
{
    // The index counts moves, not instructions; the place among the instructions follows from the
    // move's own line.
    if (index < 0 || index >= GetMoveCount())
        return -1;
    m_moves.insert(m_moves.begin() + index, move.get());
    // Read into a variable beforehand, because the order in which call arguments are set up is not
    // fixed and the pointer might already be empty.
    const int line = move->GetLine();
    InsertInstructionSorted(std::move(move), line);
    return 0;
}

void CLomar_Routine::InsertMoveSorted(std::unique_ptr<CLomar_Move> move, int line)
{
    ApplyPendingShift();
    const auto later = std::find_if(m_moves.begin(), m_moves.end(),
                                    [line](const CLomar_Move* existing) { return existing->GetLine() > line; });
    // InsertMoveAt refuses an index equal to the count, so a move that belongs last is appended
    // below. This branch places the instruction by the move's own line and the other by the line
    // argument, so callers should pass the move's own line.
    if (later != m_moves.end()) {
        InsertMoveAt(std::move(move), static_cast<int>(later - m_moves.begin()));
        return;
    }
    m_moves.push_back(move.get());
    InsertInstructionSorted(std::move(move), line);
}

CLomar_Instruction* CLomar_Routine::FindInstructionByLine(int line) const
{
    // A miss gives index -1, which GetInstructionAt turns into null.
    return GetInstructionAt(FindInstructionIndexByLine(line));
}

int CLomar_Routine::FindInstructionIndexByLine(int line) const
{
    ApplyPendingShift();
    return IndexOfLine(m_instructions, line);
}

int CLomar_Routine::FindMoveIndexByLine(int line) const
{
    ApplyPendingShift();
    return IndexOfLine(m_moves, line);
}

int CLomar_Routine::CountInstructionsNamed(const std::string& name) const
{
    return static_cast<int>(std::count_if(m_instructions.begin(), m_instructions.end(), [&name](const auto& instruction) {
        return kvtext::AsciiText::EqualNoCase(instruction->GetName(), name);
    }));
}

CLomar_Instruction* CLomar_Routine::FindInstruction(int n, const std::string& name) const
{
    ApplyPendingShift();
    int found = 0;
    // The counter rises only on a matching name. For n = 1 the first match compares 0 and goes on,
    // the second compares 1 and is returned.
    for (const auto& instruction : m_instructions)
        if (kvtext::AsciiText::EqualNoCase(instruction->GetName(), name) && found++ == n)
            return instruction.get();
    return nullptr;
}

std::unique_ptr<CLomar_Instruction> CLomar_Routine::RemoveInstructionAtLine(int line)
{
    // This look-up also settles the pending shift, so the instruction leaves with its right line.
    const int index = FindInstructionIndexByLine(line);
    if (index < 0)
        return nullptr;
    std::unique_ptr<CLomar_Instruction> instruction = std::move(m_instructions[static_cast<std::size_t>(index)]);
    m_instructions.erase(m_instructions.begin() + index);
    // Removes the second view while the instruction still exists; for one that is not a move
    // nothing matches. A pointer left behind would dangle once the caller drops the instruction.
    std::erase(m_moves, instruction.get());
    return instruction;
}

void CLomar_Routine::DeleteContents()
{
    m_pendingShift = 0;
    // The plain pointers go before the instructions that own what they point to.
    m_moves.clear();
    m_instructions.clear();
}

void CLomar_Routine::CountPointReferences(const std::string& name, int& counter) const
{
    for (const CLomar_Move* move : m_moves)
        move->CountPointReferences(name, counter);
}

void CLomar_Routine::ShiftLines(int fromLine, int delta)
{
    // A routine that lies wholly after the change moves as one: its instructions are moved when next
    // reached through the routine, so an edit does not touch every instruction below it.
    const bool movesWhole = fromLine >= 0 && fromLine <= m_firstLine;
    // The test for movesWhole has to stand above these calls, because they change m_firstLine.
    CLomar_Item::ShiftLines(fromLine, delta);
    ShiftLine(m_firstLine, fromLine, delta);
    ShiftLine(m_lastLine, fromLine, delta);
    if (movesWhole) {
        // Further shifts are combined into the one pending number, so the instructions are walked
        // once however many edits came before.
        m_pendingShift = MovedLine(m_pendingShift, delta);
        return;
    }
    // Each instruction compares its line with fromLine, so the lines must be current. With 2 lines
    // pending, an instruction noted at 21 really stands on 23, and a change at 22 would miss it.
    ApplyPendingShift();
    for (const auto& instruction : m_instructions)
        instruction->ShiftLines(fromLine, delta);
}

void CLomar_Routine::ApplyPendingShift() const
{
    if (m_pendingShift == 0)
        return;
    // A negative line marks an instruction that has no place in the text, and it stays that way.
    for (const auto& instruction : m_instructions)
        if (instruction->GetLine() >= 0)
            instruction->SetLine(MovedLine(instruction->GetLine(), m_pendingShift));
    m_pendingShift = 0;
}

int CLomar_Routine::ParseHeader(const std::string& line)
{
    if (line.size() < kShortestRoutineHeader)
        return -1;
    // From here on a line that turns out to be no header still wipes the fields of an earlier one;
    // only a line that is too short leaves them alone. The name is kept until the parse has
    // succeeded.
    m_kind.clear();
    m_returnType.clear();
    m_headerLead.clear();
    m_headerTail.clear();
    m_local = 0;
    // A cheap test that turns away lines without a keyword before the upper-case copy is made.
    if (std::none_of(kKinds.begin(), kKinds.end(), [&line](const std::string& kind) {
            return kvtext::AsciiText::FindNoCase(line, kind) != std::string::npos;
        }))
        return -1;
    const std::string upper = kvtext::AsciiText::Upper(line);
    std::size_t keywordPosition = std::string::npos;
    for (const std::string& kind : kKinds) {
        const std::size_t position = LomarKeywordLine::Find(upper, kind, false);
        // The keyword furthest left wins, whatever the order in kKinds, so a kind named later in
        // the line, such as in a comment, does not replace the real one.
        if (position != std::string::npos && position < keywordPosition
            && LomarKeywordLine::IsFollowedByBlank(upper, position, kind)) {
            keywordPosition = position;
            m_kind = kind;
        }
    }
    if (keywordPosition == std::string::npos)
        return -1;
    // For "LOCAL FUNC num add(num a)" the return type becomes "num" and the name "add"; the lead
    // is "LOCAL FUNC num " and the tail "(num a)".
    std::size_t nameStart = LomarKeywordLine::SkipBlanksAndTabs(line, keywordPosition + m_kind.size());
    if (m_kind == "FUNC") {
        const std::size_t returnTypeEnd = FindWordEnd(line, nameStart, true);
        m_returnType = line.substr(nameStart, returnTypeEnd - nameStart);
        nameStart = LomarKeywordLine::SkipBlanksAndTabs(line, returnTypeEnd);
    }
    // Also a LOCAL inside a trailing comment marks the routine local.
    m_local = upper.find("LOCAL") != std::string::npos ? 1 : 0;
    // Refuses a line whose comment starts before any name, such as "PROC ! x". Without a '!' the
    // search gives npos, which lets every position pass, and a missing name is caught by the empty
    // test below.
    if (nameStart >= line.find('!'))
        return -1;
    const std::size_t nameEnd = FindWordEnd(line, nameStart, false);
    const std::string name = line.substr(nameStart, nameEnd - nameStart);
    if (name.empty())
        return -1;
    SetName(name);
    // The indentation is left out of the lead, so FormatHeader writes the header without it.
    const std::size_t textStart = LomarKeywordLine::SkipBlanksAndTabs(line, 0);
    m_headerLead = line.substr(textStart, nameStart - textStart);
    m_headerTail = line.substr(nameEnd);
    return 0;
}

int CLomar_Routine::IsEndLine(const std::string& line) const
{
    // Most lines hold no end keyword at all: they are told without an upper-case copy.
    if (line.size() < kShortestRoutineEnd || kvtext::AsciiText::FindNoCase(line, "END") == std::string::npos)
        return -1;
    const std::string upper = kvtext::AsciiText::Upper(line);
    // Once the kind is known only its own end keyword counts, so "ENDFUNC" does not end a PROC.
    // Without a kind any of the three will do. The answer is 0 for yes and -1 for no, so it must
    // not be used as a plain condition.
    std::string keyword = "END" + m_kind;
    if (m_kind.empty()) {
        const auto present = std::find_if(kEndKeywords.begin(), kEndKeywords.end(),
                                          [&upper](const std::string& end) { return upper.find(end) != std::string::npos; });
        if (present == kEndKeywords.end())
            return -1;
        keyword = *present;
    }
    const std::size_t position = LomarKeywordLine::Find(upper, keyword, true);
    return position != std::string::npos && LomarKeywordLine::EndsEndKeyword(upper, position, keyword) ? 0 : -1;
}

std::string CLomar_Routine::FormatHeader() const
{
    // A header that was read leaves a lead holding at least its keyword. The forms below are for
    // routines without one, and a TRAP gets no parentheses.
    if (!m_headerLead.empty())
        return m_headerLead + GetName() + m_headerTail;
    if (kvtext::AsciiText::EqualNoCase(m_kind, "FUNC"))
        return m_kind + " " + m_returnType + " " + GetName() + "()";
    if (kvtext::AsciiText::EqualNoCase(m_kind, "TRAP"))
        return m_kind + " " + GetName();
    return m_kind + " " + GetName() + "()";
}

std::string CLomar_Routine::FormatEnd() const
{
    return "END" + m_kind;
}

} // namespace kelvane
