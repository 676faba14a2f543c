/*
 * Exposes the two dialogs to COM callers, early-bound through IFactory and late-bound through the
 * dispatch table. The caller sets FactoryRoot first, as each call passes the stored root to a
 * fresh modal dialog and returns when that closes.
 */
#include "Components/Factory/TorvoFactoryOpen/CFactoryOpen.h"

#include "Components/Factory/TorvoFactoryOpen/CDlgConfigureFactoryOpen.h"
#include "Components/Factory/TorvoFactoryOpen/CDlgFactoryOpen.h"

#include "Platform/Com/BstrPath.h"

#include <QApplication>

namespace torvofactoryopen {

using namespace TorvoFactoryOpenLib;

std::span<const com::InterfaceEntry> CFactoryOpen::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CFactoryOpen, IFactory>(),
        com::interfaceEntryVia<CFactoryOpen, IDispatch, IFactory>(),
    };
    return map;
}

std::span<const CFactoryOpen::Member> CFactoryOpen::dispatchMembers()
{
    namespace id = TorvoFactoryOpenLib::dispid::IFactory;
    // The name "Open" leads to OpenByReference, whose extra VARIANT* takes the result slot, so
    // both strings remain ordinary arguments.
    static constexpr Member members[] = {
        Member::method<&CFactoryOpen::Configure>(u"Configure", id::Configure),
        Member::method<&CFactoryOpen::OpenByReference>(u"Open", id::Open, u"strFile,strData"),
        Member::propertyPut<&CFactoryOpen::put_FactoryRoot>(u"FactoryRoot", id::FactoryRoot, u"newVal"),
    };
    return members;
}

HRESULT CFactoryOpen::Configure()
{
    CDlgConfigureFactoryOpen dialog(m_strFactoryRoot, QApplication::activeWindow());
    dialog.exec();
    return S_OK;
}

// Both strings are cleared before the dialog runs, so a cancel returns S_OK with empty strings, as
// does an OK that resolved nothing.
HRESULT CFactoryOpen::Open(BSTR* strFile, BSTR* strData)
{
    if (!strFile || !strData)
        return E_POINTER;
    *strFile = BSTR();
    *strData = BSTR();
    CDlgFactoryOpen dialog(m_strFactoryRoot, QApplication::activeWindow());
    if (dialog.exec() == QDialog::Accepted) {
        *strFile = com::fromPath(dialog.File());
        *strData = BSTR::fromUtf8(dialog.Data());
    }
    return S_OK;
}

HRESULT CFactoryOpen::OpenByReference(BSTR* strFile, BSTR* strData, VARIANT*)
{
    return Open(strFile, strData);
}

// A null string clears the root.
HRESULT CFactoryOpen::put_FactoryRoot(const BSTR& newVal)
{
    m_strFactoryRoot = newVal.IsNull() ? std::string() : com::toPath(newVal).string();
    return S_OK;
}

} // namespace torvofactoryopen
