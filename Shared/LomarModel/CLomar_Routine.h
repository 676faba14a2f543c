#pragma once
// A PROC, FUNC or TRAP of a module: its header and end lines and the instructions between them.
// The routine owns its instructions; the move list is a second view on the moves among them.

#include "Shared/LomarModel/CLomar_IndexedItem.h"

#include <memory>
#include <vector>

namespace kelvane {

class CLomar_Instruction;
class CLomar_Move;

class CLomar_Routine : public CLomar_IndexedItem {
public:
    CLomar_Routine();
    ~CLomar_Routine() override;

    void SetRange(int firstLine, int lastLine);
    int GetFirstLine() const override { return m_firstLine; }
    int GetLastLine() const override { return m_lastLine; }
    // "PROC", "FUNC" or "TRAP" once a header was read; empty before.
    const std::string& GetKind() const { return m_kind; }
    int GetLocal() const { return m_local; }
    const std::string& GetReturnType() const { return m_returnType; }

    int GetInstructionCount() const { return static_cast<int>(m_instructions.size()); }
    CLomar_Instruction* GetInstructionAt(int index) const;
    int GetMoveCount() const { return static_cast<int>(m_moves.size()); }
    CLomar_Move* GetMoveAt(int index) const;

    // An insertion that answers -1 (no such index or module) drops the item.
    int AddInstruction(std::unique_ptr<CLomar_Instruction> instruction);
    int AddMove(std::unique_ptr<CLomar_Move> move);
    int InsertInstructionAt(std::unique_ptr<CLomar_Instruction> instruction, int index);
    void InsertInstructionSorted(std::unique_ptr<CLomar_Instruction> instruction, int line);
    int InsertMoveAt(std::unique_ptr<CLomar_Move> move, int index);
    void InsertMoveSorted(std::unique_ptr<CLomar_Move> move, int line);

    CLomar_Instruction* FindInstructionByLine(int line) const;
    int FindInstructionIndexByLine(int line) const;
    int FindMoveIndexByLine(int line) const;
    int CountInstructionsNamed(const std::string& name) const;
    // The n-th (zero-based) instruction of that name.
    CLomar_Instruction* FindInstruction(int n, const std::string& name) const;
    // Unlinks the instruction on the line from both lists and hands it over; null when none.
    std::unique_ptr<CLomar_Instruction> RemoveInstructionAtLine(int line);
    void DeleteContents();
    virtual void CountPointReferences(const std::string& name, int& counter) const;

    void ShiftLines(int fromLine, int delta) override;

    // 0 when the line is a routine header (kind, name, return type and local flag are taken) or this
    // routine's end line; -1 otherwise.
    int ParseHeader(const std::string& line);
    int IsEndLine(const std::string& line) const;
    // A header that was read is written as it stood (LOCAL, parameter list, comment) with the
    // routine's current name.
    std::string FormatHeader() const;
    std::string FormatEnd() const;

private:
    void ApplyPendingShift() const;

    std::string m_kind;
    int m_local = 0;
    int m_firstLine = -1;
    int m_lastLine = -1;
    std::vector<std::unique_ptr<CLomar_Instruction>> m_instructions;
    std::vector<CLomar_Move*> m_moves;
    // Lines every placed instruction has still to move by; applied before any instruction is handed
    // out or looked up, so an instruction's line is right whenever it is reached through its routine.
    mutable int m_pendingShift = 0;
    std::string m_returnType;
    // The header text before and after the name, as read.
    std::string m_headerLead;
    std::string m_headerTail;
};

} // namespace kelvane
