/*
 * Turns a measured frame into one declaration line of program text. The document is reached only
 * through the Host callbacks: the model supplies free names and the place, and text goes in by
 * line number. The model is fetched again after a default module is inserted, because that insert
 * changes it.
 */
#include "Applications/Kelvane/document/CWorkobjectCommand.h"

#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_WObj.h"

namespace kelvane {

CWorkobjectCommand::CWorkobjectCommand(Host host, ShowDialog showDialog)
    : m_host(std::move(host))
    , m_showDialog(std::move(showDialog))
{
}

std::string CWorkobjectCommand::freeName(const std::string& prefix, int first)
{
    const CLomar_Program& program = m_host.program();
    // Stops at the first gap: with wobj2 and wobj4 taken, a start at 2 gives wobj3.
    for (int number = first;; ++number) {
        const std::string name = prefix + std::to_string(number);
        if (program.FindItem(name) == nullptr)
            return name;
    }
}

void CWorkobjectCommand::OnWorkobject()
{
    const std::optional<WorkobjectFrame> frame = m_showDialog(m_host.program());
    if (!frame)
        return;
    CLomar_WObj declaration;
    declaration.SetName(freeName("wobj", 2));
    if (m_host.program().GetModuleCount() < 1)
        AddDefaultModule();
    const CLomar_Module* module = m_host.program().GetModuleAt(0);
    if (module == nullptr)
        return;
    const int line = module->GetFirstRoutineLine();
    CLomarOrient rotation;
    rotation.SetQuaternionValues(frame->quaternion);
    CLomarPose oframe;
    oframe.SetComponents(CLomarPos(frame->origin[0], frame->origin[1], frame->origin[2]), rotation);
    declaration.GetValue().SetOFrame(oframe);
    declaration.UpdateValueText();
    const bool itemAbove = m_host.program().FindItemByLine(line - 1) != nullptr;
    m_host.insertProgramText(itemAbove ? line : line - 1, "  " + declaration.Format() + ";");
}

void CWorkobjectCommand::AddDefaultModule()
{
    const std::string name = freeName("M", 1);
    const int count = m_host.lineCount();
    // Both inserts use the index taken beforehand, so MODULE, inserted second, pushes ENDMODULE
    // down and ends up above it.
    m_host.insertProgramText(count - 1, "ENDMODULE");
    m_host.insertProgramText(count - 1, "MODULE " + name);
}

} // namespace kelvane
