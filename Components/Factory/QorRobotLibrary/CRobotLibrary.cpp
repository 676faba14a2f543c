/*
 * Serves the robot library over COM by handing each call to the shared library base class or to
 * the selection dialog. The interface map and the member table make the same three methods
 * reachable through the interface and by name through IDispatch. Text crosses the boundary as BSTR
 * and is converted to and from UTF-8 here.
 */
#include "Components/Factory/QorRobotLibrary/CRobotLibrary.h"

#include "Components/Factory/QorRobotLibrary/CDlgSelectRobot.h"

#include <QApplication>

namespace qorrobotlibrary {

using namespace QORROBOTLIBRARYLib;

std::span<const com::InterfaceEntry> CRobotLibrary::interfaceMap()
{
    // Static, because the returned span only points at the array and outlives this call.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CRobotLibrary, IRobotLibrary>(),
        com::interfaceEntryVia<CRobotLibrary, IDispatch, IRobotLibrary>(),
    };
    return map;
}

std::span<const CRobotLibrary::Member> CRobotLibrary::dispatchMembers()
{
    namespace id = dispid::IRobotLibrary;
    // Each entry ties a method to its name, dispid and argument names, so a change of signature in
    // the interface has to be repeated here.
    static constexpr Member members[] = {
        Member::method<&CRobotLibrary::SelectRobot>(u"SelectRobot", id::SelectRobot),
        Member::method<&CRobotLibrary::GetRobotXmlFromType>(u"GetRobotXmlFromType", id::GetRobotXmlFromType,
                                                            u"strRobotType"),
        Member::method<&CRobotLibrary::GetRobotXmlFromName>(u"GetRobotXmlFromName", id::GetRobotXmlFromName,
                                                            u"strRobotName"),
    };
    return members;
}

HRESULT CRobotLibrary::SelectRobot(BSTR* strRobotType)
{
    if (!strRobotType)
        return E_POINTER;
    *strRobotType = BSTR();
    // Without a widget application the dialog cannot be shown.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return S_OK;
    CDlgSelectRobot dialog;
    // Escape also ends in Accepted, so an empty type, not the dialog result, tells the caller that
    // nothing was chosen.
    if (dialog.exec() == QDialog::Accepted)
        *strRobotType = BSTR::fromUtf8(dialog.ChosenType());
    return S_OK;
}

// A type that is not found is no error: the result is S_OK with an empty string. Only a null
// output pointer fails.
HRESULT CRobotLibrary::GetRobotXmlFromType(const BSTR& strRobotType, BSTR* strXmlFile)
{
    if (!strXmlFile)
        return E_POINTER;
    *strXmlFile = BSTR::fromUtf8(GetXmlFromType(strRobotType.toUtf8()));
    return S_OK;
}

HRESULT CRobotLibrary::GetRobotXmlFromName(const BSTR& strRobotName, BSTR* strXmlFile)
{
    if (!strXmlFile)
        return E_POINTER;
    *strXmlFile = BSTR::fromUtf8(GetXmlFromName(strRobotName.toUtf8()));
    return S_OK;
}

} // namespace qorrobotlibrary
