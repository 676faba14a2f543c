#include "Applications/Kelvane/shell/CTorvoCoatix.h"

#include "Components/Process/TorvoCoatix/TorvoCoatixInterfaces.h"
#include "Platform/Com/Activation.h"

namespace kelvane {

CLSID CTorvoCoatix::s_clsid{};

bool CTorvoCoatix::Create(const QString&, const QString& windowName, bool visible, const QRect& rect, QWidget* parent,
                          int id)
{
    // An unregistered ProgID leaves the identifier as it was, and the creation then fails.
    CLSIDFromProgID(u"TorvoCoatix.ProcessWindow", &s_clsid);
    return CreateControl(s_clsid, windowName, visible, rect, parent, id);
}

void CTorvoCoatix::SetInstruction(IUnknown* instruction) const
{
    InvokeHelper(TORVOCOATIXLib::dispid::IProcessWindow::SetInstruction, {VARIANT(instruction)});
}

} // namespace kelvane
