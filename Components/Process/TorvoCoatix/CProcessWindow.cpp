/*
 * Connects the host's current instruction with the Qt form that edits it. SetInstruction and
 * widget may come in either order: the instruction is kept here and passed to the form once both
 * exist.
 */
#include "Components/Process/TorvoCoatix/CProcessWindow.h"

#include "Components/Process/TorvoCoatix/CProcessWindowForm.h"

namespace torvocoatix {

using namespace TORVOCOATIXLib;

std::span<const com::InterfaceEntry> CProcessWindow::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CProcessWindow, IProcessWindow>(),
        com::interfaceEntryVia<CProcessWindow, IDispatch, IProcessWindow>(),
        com::interfaceEntry<CProcessWindow, IControlWidget>(),
    };
    return map;
}

std::span<const CProcessWindow::Member> CProcessWindow::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&CProcessWindow::SetInstruction>(u"SetInstruction", dispid::IProcessWindow::SetInstruction,
                                                        u"instruction"),
    };
    return members;
}

void CProcessWindow::FinalRelease()
{
    // The form can outlive this object under its Qt parent, so it must drop its reference to the
    // instruction here.
    if (m_form)
        m_form->SetInstruction(nullptr);
    m_instruction.reset();
}

// Any instruction but a PaintL (another process's, a PaintC, none) clears the
// form without error.
HRESULT
CProcessWindow::SetInstruction(TORVOLOMARLib::IInstruction* instruction)
{
    // Emptied first, so a failed query leaves null, which clears the form.
    m_instruction.reset();
    if (instruction)
        instruction->QueryInterface(com::interfaceId<IPaintL>(), m_instruction.putVoid());
    if (m_form)
        m_form->SetInstruction(m_instruction.get());
    return S_OK;
}

QWidget* CProcessWindow::widget(QWidget* parent)
{
    // The QPointer turns null when Qt deletes the form, and the next call then builds a new one.
    // The parent counts just at creation.
    if (!m_form) {
        m_form = new CProcessWindowForm(parent);
        m_form->SetInstruction(m_instruction.get());
    }
    return m_form;
}

} // namespace torvocoatix
