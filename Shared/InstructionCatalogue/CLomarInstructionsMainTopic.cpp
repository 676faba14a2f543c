/*
 * Finds and deletes a topic's instructions by name, walking the list from its head so that
 * catalogue order decides between duplicates. Both methods leave the name comparison to
 * CLomarInstructions::SameName.
 */
#include "Shared/InstructionCatalogue/CLomarInstructionsMainTopic.h"

#include "Shared/InstructionCatalogue/CLomarInstructions.h"

namespace kvshared {

CLomarInstructionsInstruction* CLomarInstructionsMainTopic::FindInstruction(const std::string& name) const
{
    for (auto position = m_Instructions.GetHeadPosition(); position; position = m_Instructions.GetNext(position)) {
        if (CLomarInstructions::SameName(m_Instructions.GetAt(position)->GetName(), name))
            return m_Instructions.GetAt(position);
    }
    return nullptr;
}

void CLomarInstructionsMainTopic::RemoveInstruction(const std::string& name)
{
    for (auto position = m_Instructions.GetHeadPosition(); position; position = m_Instructions.GetNext(position)) {
        if (CLomarInstructions::SameName(m_Instructions.GetAt(position)->GetName(), name)) {
            // RemoveAt hands back the instruction, which is freed here; returning at once keeps
            // the removed position from reaching GetNext.
            delete m_Instructions.RemoveAt(position);
            return;
        }
    }
}

} // namespace kvshared
