/*
 * Sends one program line through two COM servers and returns the outcome with the edited text. The
 * program object turns the line into an item, the wizard works on that same item, and the item is
 * then formatted back into a line. Start-up failures and a line without an item come back as a
 * reason, while a failed call on a running server throws.
 */
#include "Applications/Kelvane/document/ContextWizardServer.h"

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"
#include "Components/Text/TorvoLomarContextWizards/TorvoLomarContextWizardsInterfaces.h"
#include "Platform/Com/Bstr.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/InstanceCreation.h"

namespace kelvane {

namespace {

constexpr const char16_t* programProgId = u"TorvoLomar.Program";

// A server that could not be made, named by its ProgID; an unregistered one is the usual cause.
template <typename Interface>
bool Started(const char16_t* progId, com::ComPtr<Interface>& server, std::string& reason)
{
    const HRESULT created = com::InstanceCreation::create(progId, server);
    if (SUCCEEDED(created) && server)
        return true;
    const std::string name = "\"" + BSTR(progId).toUtf8() + "\"";
    // Both codes mean that the ProgID leads to no registered class, so they share one message;
    // other failures carry the system's own error text.
    if (created == REGDB_E_CLASSNOTREG || created == CO_E_CLASSSTRING)
        reason = "The server " + name + " is not registered.";
    else
        reason = "The server " + name + " could not be started (" + com::ComError(created).what() + ").";
    return false;
}

} // namespace

ContextWizardAnswer InvokeContextWizard(const std::string& lineText)
{
    using namespace TORVOLOMARCONTEXTWIZARDSLib;
    // The outcome starts as unavailable, so the early returns need to fill in only the reason.
    ContextWizardAnswer answer;
    com::ComPtr<TORVOLOMARLib::IProgram> program;
    if (!Started(programProgId, program, answer.reason))
        return answer;
    com::ComPtr<TORVOLOMARLib::IItem> item;
    com::ComError::check(program->GetLineObject(BSTR::fromAnsi(lineText), item.put()));
    // The call can succeed and still give no item. This is tested before the wizard server is
    // started.
    if (!item) {
        answer.reason = "The line holds no declaration or instruction that a wizard edits.";
        return answer;
    }
    com::ComPtr<IContextWizard> wizard;
    if (!Started(contextWizardProgId, wizard, answer.reason))
        return answer;
    // Starting from the failure value means a wizard that leaves the result unset is not taken for
    // a success.
    short result = resultFail;
    com::ComError::check(wizard->InvokeWizard(item.get(), &result));
    if (result == resultCancel)
        return {ContextWizardAnswer::cancel, {}, {}};
    if (result != resultOk)
        return {ContextWizardAnswer::fail, {}, "The context wizard has no dialog for this line."};
    BSTR newLine;
    com::ComError::check(item->GetAsLine(&newLine));
    return {ContextWizardAnswer::ok, newLine.toAnsi(), {}};
}

} // namespace kelvane
