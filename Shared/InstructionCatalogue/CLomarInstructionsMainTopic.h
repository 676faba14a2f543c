#pragma once
// A topic of the catalogue: its name and its instructions in catalogue order, which it owns.

#include "Shared/InstructionCatalogue/CLomarInstructionsInstruction.h"
#include "Shared/List/CList.h"

#include <string>

namespace kvshared {

class CLomarInstructionsMainTopic {
public:
    CLomarInstructionsMainTopic() = default;
    explicit CLomarInstructionsMainTopic(std::string name) : m_strName(std::move(name)) {}
    virtual ~CLomarInstructionsMainTopic() { m_Instructions.DeleteAll(); }
    CLomarInstructionsMainTopic(const CLomarInstructionsMainTopic&) = delete;
    CLomarInstructionsMainTopic& operator=(const CLomarInstructionsMainTopic&) = delete;

    const std::string& GetName() const { return m_strName; }
    void SetName(const std::string& name) { m_strName = name; }
    QorList::CList<CLomarInstructionsInstruction>& GetInstructions() { return m_Instructions; }

    // The first instruction of that name, letter case ignored; null when none.
    CLomarInstructionsInstruction* FindInstruction(const std::string& name) const;
    // Deletes only the first instruction of that name.
    void RemoveInstruction(const std::string& name);

private:
    std::string m_strName;
    QorList::CList<CLomarInstructionsInstruction> m_Instructions;
};

} // namespace kvshared
