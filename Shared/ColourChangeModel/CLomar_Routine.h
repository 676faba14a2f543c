#pragma once
// A PROC, FUNC or TRAP: its header and end lines and the instructions between them, which it owns.
// The move list is a second view on the moves among the instructions.

#include "Shared/ColourChangeModel/CLomar_Item.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kvcolourchange {

class CLomar_Instruction;
class CLomar_Move;

class CLomar_Routine : public CLomar_Item {
public:
    CLomar_Routine();
    ~CLomar_Routine() override;

    // "PROC", "FUNC" or "TRAP"; empty before a header was read.
    const std::u16string& GetKind() const { return m_kind; }
    int GetLocal() const { return m_local; }
    const std::u16string& GetReturnType() const { return m_returnType; }
    int GetFirstLine() const { return m_firstLine; }
    int GetLastLine() const { return m_lastLine; }
    void SetFirstLine(int line) { m_firstLine = line; }
    void SetLastLine(int line) { m_lastLine = line; }

    // 0 when the line is a routine header (kind, return type, local flag and name set), -1 otherwise.
    int ParseHeader(std::u16string_view line);
    // 0 when the line ends a routine of this kind (of any kind while the kind is empty), -1 otherwise.
    int IsEndLine(std::u16string_view line) const;
    std::u16string FormatHeader() const;
    std::u16string FormatEnd() const;

    void ShiftLines(int fromLine, int delta) override;
    void CountPointReferences(std::u16string_view pointName, int& counter) const;

    int GetInstructionCount() const { return static_cast<int>(m_instructions.size()); }
    CLomar_Instruction* GetInstructionAt(int index) const;
    int GetMoveCount() const { return static_cast<int>(m_moves.size()); }
    CLomar_Move* GetMoveAt(int index) const;

    // Before the first instruction whose line is greater, else at the end.
    void InsertInstruction(int line, std::unique_ptr<CLomar_Instruction> item);
    void InsertMove(int line, std::unique_ptr<CLomar_Move> move);
    // 0 after inserting before the instruction at index; -1, and the item dropped, when there is none there.
    int InsertInstructionAt(int index, std::unique_ptr<CLomar_Instruction> item);
    // Null when the index is out of range.
    std::unique_ptr<CLomar_Instruction> RemoveInstructionAt(int index);
    CLomar_Instruction* FindInstructionByLine(int line) const;
    std::unique_ptr<CLomar_Instruction> RemoveItemAtLine(int line);
    std::unique_ptr<CLomar_Instruction> UnlinkInstruction(const CLomar_Item* instruction);
    // At the end, as a build that reads the lines in order adds them.
    void AppendInstruction(std::unique_ptr<CLomar_Instruction> item);
    void AppendMove(std::unique_ptr<CLomar_Move> move);
    int CountInstructionsNamed(std::u16string_view name) const;
    CLomar_Instruction* FindInstruction(std::u16string_view name, int n) const;
    void DeleteAll();

    // The absolute time of instruction index in whole milliseconds: the sum of the SetTMSignal delays up to and
    // including it (other instructions add nothing), saturating at the 64-bit limits. 0 for an index before the
    // first; the whole length for an index past the last.
    std::int64_t GetTimeAtInstructionMilliseconds(int index) const;
    std::int64_t GetLengthMilliseconds() const;
    // The first line below the last instruction (below the header when there is none): where the lines that may
    // hold an error handler begin.
    int GetTailFirstLine() const;

private:
    std::u16string m_kind;
    int m_local = 0;
    int m_firstLine = -1;
    int m_lastLine = -1;
    std::vector<std::unique_ptr<CLomar_Instruction>> m_instructions;
    std::vector<CLomar_Move*> m_moves;
    std::u16string m_returnType;
};

} // namespace kvcolourchange
