/*
 * Keeps one robot's name, type and controller address and offers them through COM. Load fills the
 * three members from a file, Configure passes them through the dialog, and SaveAs writes them
 * back. The object holds the robot type while the dialog works with library names, so Configure
 * translates type to name before the dialog and name to type after it, both through
 * RobotLibraryLookup. Nothing reaches the file until SaveAs is called.
 */
#include "Components/Factory/TorvoFactory/CRobot.h"

#include "Components/Factory/TorvoFactory/CDlgConfigureRobot.h"
#include "Components/Factory/TorvoFactory/FactoryFile.h"
#include "Components/Factory/TorvoFactory/RobotLibraryLookup.h"

namespace torvofactory {

using namespace TORVOFACTORYLib;

std::span<const com::InterfaceEntry> CRobot::interfaceMap()
{
    // Static because the returned span only points at the array, which must outlive the call.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CRobot, IRobot>(),
        com::interfaceEntryVia<CRobot, IDispatch, IRobot>(),
    };
    return map;
}

std::span<const CRobot::Member> CRobot::dispatchMembers()
{
    namespace id = dispid::IStationAndRobot;
    // The getter and the putter of strName share one dispatch id; the kind of call tells them
    // apart.
    static constexpr Member members[] = {
        Member::method<&CRobot::Configure>(u"Configure", id::Configure),
        Member::propertyGet<&CRobot::get_strName>(u"strName", id::strName),
        Member::propertyPut<&CRobot::put_strName>(u"strName", id::strName),
        Member::method<&CRobot::New>(u"New", id::New),
        Member::method<&CRobot::Load>(u"Load", id::Load, u"strFile"),
        Member::method<&CRobot::SaveAs>(u"SaveAs", id::SaveAs, u"strFile"),
        Member::method<&CRobot::GetIpAdress>(u"GetIpAdress", id::GetIpAdress),
    };
    return members;
}

// Without a chosen library entry, or with one the library no longer knows, the robot keeps its type: an
// empty or foreign type would leave the robot without its definition.
HRESULT CRobot::Configure()
{
    // A type that no definition file carries gives an empty library name, and the dialog then
    // opens without a selection.
    CDlgConfigureRobot dialog(m_strName, RobotLibraryLookup::GetRobotNameFromType(m_strType), m_strIpAddress);
    if (dialog.exec() != QDialog::Accepted)
        return S_FALSE;
    m_strName = dialog.Name();
    const std::string libraryName = dialog.LibraryName();
    // An empty name must not be looked up: a missing element also reads as empty, so the first
    // file without a name would match and hand over its type.
    const std::string type =
        libraryName.empty() ? std::string() : RobotLibraryLookup::GetRobotTypeFromName(libraryName);
    if (!type.empty())
        m_strType = type;
    m_strIpAddress = dialog.IpText();
    return S_OK;
}

HRESULT CRobot::get_strName(BSTR* pVal)
{
    if (!pVal)
        return E_FAIL;
    *pVal = BSTR::fromUtf8(m_strName);
    return S_OK;
}

HRESULT CRobot::put_strName(const BSTR& newVal)
{
    m_strName = newVal.toUtf8();
    return S_OK;
}

HRESULT CRobot::New()
{
    m_strName.clear();
    m_strType.clear();
    return S_OK;
}

HRESULT CRobot::Load(const BSTR& strFile)
{
    std::optional<FactoryFileDocument> document = FactoryFile::Open(strFile.toUtf8());
    if (!document)
        return E_FAIL;
    // The name is checked before any member is written, so a failed load leaves the robot as it
    // was.
    std::string name = FactoryFile::NameIn(*document, "Robot");
    if (name.empty())
        return E_FAIL;
    m_strName = std::move(name);
    m_strType = document->GetNode("Robot\\Type");
    // A file without a type still loads, with "Robot" as the type. A missing address just stays
    // empty.
    if (m_strType.empty())
        m_strType = "Robot";
    m_strIpAddress = document->GetNode("Robot\\IpAddress");
    return S_OK;
}

HRESULT CRobot::SaveAs(const BSTR& strFile)
{
    // Save changes these three elements and keeps the others of an existing file. An empty path or
    // a refused write comes back as E_FAIL.
    const bool saved = FactoryFile::Save(
        strFile.toUtf8(),
        {{"Robot\\Name", m_strName}, {"Robot\\Type", m_strType}, {"Robot\\IpAddress", m_strIpAddress}});
    return saved ? S_OK : E_FAIL;
}

HRESULT CRobot::GetIpAdress(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = BSTR::fromUtf8(m_strIpAddress);
    return S_OK;
}

} // namespace torvofactory
