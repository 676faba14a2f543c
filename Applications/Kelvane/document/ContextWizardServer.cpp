#include "Applications/Kelvane/document/ContextWizardServer.h"

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"
#include "Components/Text/TorvoLomarContextWizards/TorvoLomarContextWizardsInterfaces.h"
#include "Platform/Com/Bstr.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/InstanceCreation.h"

namespace kelvane {

ContextWizardAnswer InvokeContextWizard(const std::string& lineText)
{
    using namespace TORVOLOMARCONTEXTWIZARDSLib;
    com::ComPtr<TORVOLOMARLib::IProgram> program;
    com::ComPtr<TORVOLOMARLib::IItem> item;
    com::ComPtr<IContextWizard> wizard;
    if (SUCCEEDED(com::InstanceCreation::create(u"TorvoLomar.Program", program)) && program)
        com::ComError::check(program->GetLineObject(BSTR::fromAnsi(lineText), item.put()));
    if (!item || FAILED(com::InstanceCreation::create(contextWizardProgId, wizard)) || !wizard)
        return {};
    short result = resultFail;
    com::ComError::check(wizard->InvokeWizard(item.get(), &result));
    if (result == resultCancel)
        return {ContextWizardAnswer::cancel, {}};
    if (result != resultOk)
        return {ContextWizardAnswer::fail, {}};
    BSTR newLine;
    com::ComError::check(item->GetAsLine(&newLine));
    return {ContextWizardAnswer::ok, newLine.toAnsi()};
}

} // namespace kelvane
