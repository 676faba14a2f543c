#pragma once
// One topic of the instruction catalogue: its name and its instructions in file order, which it owns.

#include "Applications/Kelvane/shell/CLomarInstructionsInstruction.h"
#include "Shared/List/CList.h"

#include <string>

namespace kelvane {

class CLomarInstructionsMainTopic {
public:
    CLomarInstructionsMainTopic() = default;
    explicit CLomarInstructionsMainTopic(std::u16string name) : m_strName(std::move(name)) {}
    virtual ~CLomarInstructionsMainTopic() { m_Instructions.DeleteAll(); }
    CLomarInstructionsMainTopic(const CLomarInstructionsMainTopic&) = delete;
    CLomarInstructionsMainTopic& operator=(const CLomarInstructionsMainTopic&) = delete;

    const std::u16string& GetName() const { return m_strName; }
    QorList::CList<CLomarInstructionsInstruction>& GetInstructions() { return m_Instructions; }
    // The first instruction of that name, compared without regard to case; null when none.
    CLomarInstructionsInstruction* FindInstruction(const std::u16string& name) const;

private:
    std::u16string m_strName;
    QorList::CList<CLomarInstructionsInstruction> m_Instructions;
};

} // namespace kelvane
