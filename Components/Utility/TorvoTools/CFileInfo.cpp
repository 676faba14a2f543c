/*
 * Answers questions about one file whose path is kept in m_path. A caller sets the path first,
 * either directly with put_Path or through SetFromProgID, which looks up the registered server of
 * a class. Version strings come through ReadVersionString, while get_Path and get_File pass the
 * stored path through LongPathName before handing it out.
 */
#include "Components/Utility/TorvoTools/CFileInfo.h"

#include "Platform/Com/Activation.h"
#include "Platform/Files/LongPathName.h"
#include "Shared/Language/VersionRecord.h"
#include "Shared/Registry/CRegistry.h"

#include <filesystem>

namespace torvotools {

using namespace TORVOTOOLSLib;

std::span<const com::InterfaceEntry> CFileInfo::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CFileInfo, IFileInfo>(),
        com::interfaceEntryVia<CFileInfo, IDispatch, IFileInfo>(),
    };
    return map;
}

std::span<const CFileInfo::Member> CFileInfo::dispatchMembers()
{
    namespace id = dispid::IFileInfo;
    // The get and the put of Path share one id; a caller through IDispatch tells them apart by the
    // invoke flags.
    static constexpr Member members[] = {
        Member::propertyGet<&CFileInfo::get_Path>(u"Path", id::Path),
        Member::propertyPut<&CFileInfo::put_Path>(u"Path", id::Path),
        Member::method<&CFileInfo::SetFromProgID>(u"SetFromProgID", id::SetFromProgID, u"ProgID"),
        Member::method<&CFileInfo::GetProductVersion>(u"GetProductVersion", id::GetProductVersion),
        Member::propertyGet<&CFileInfo::get_File>(u"File", id::File),
        Member::method<&CFileInfo::GetProductName>(u"GetProductName", id::GetProductName),
        Member::method<&CFileInfo::GetFileVersionInfoOn>(u"GetFileVersionInfoOn", id::GetFileVersionInfoOn,
                                                         u"Topic"),
    };
    return members;
}

// A null string means that no path is set. A path that is set but cannot be resolved comes back as
// an empty string instead.
HRESULT CFileInfo::get_Path(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_path.empty() ? BSTR() : BSTR::fromUtf8(platform::LongPathName(m_path));
    return S_OK;
}

HRESULT CFileInfo::put_Path(BSTR value)
{
    // Null also drops the old path, so that a caller who ignores the error gets no answers about
    // the previous file.
    if (value.IsNull()) {
        m_path.clear();
        return E_INVALIDARG;
    }
    m_path = value.toUtf8();
    return S_OK;
}

// Read without opening for writing: a reader that creates keys would leave an empty in-process entry
// under a local server's class, which activation would then follow.
std::string CFileInfo::serverOfClass(const std::u16string& clsidText, const char16_t* serverKey)
{
    kvshared::CRegistry<std::u16string> key;
    if (!key.OpenForReading(HKEY_CLASSES_ROOT, u"CLSID\\" + clsidText + u"\\" + serverKey))
        return std::string();
    // The empty value name is the key's default value, where COM registration keeps the server's
    // path or command.
    return BSTR(key.GetValue(u"")).toUtf8();
}

HRESULT CFileInfo::SetFromProgID(BSTR ProgID)
{
    if (ProgID.IsNull())
        return E_INVALIDARG;
    // Cleared before the lookup, so an unregistered ProgID leaves no path although the call
    // returns S_OK.
    m_path.clear();
    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(ProgID.c_str(), &clsid)))
        return S_OK;
    // A GUID in braces takes 38 characters and its terminating null one more, so 40 are enough.
    char16_t text[40] = {};
    StringFromGUID2(clsid, text, 40);
    // The in-process library wins; the local server's command is read only when there is none.
    m_path = serverOfClass(text, u"InprocServer32");
    if (m_path.empty())
        m_path = serverOfClass(text, u"LocalServer32");
    return S_OK;
}

std::string CFileInfo::ReadVersionString(const std::string& name) const
{
    if (m_path.empty())
        return std::string();
    return QorLanguage::VersionRecord::read(m_path, name).value_or(std::string());
}

HRESULT CFileInfo::GetProductVersion(BSTR* Version)
{
    if (!Version)
        return E_POINTER;
    *Version = BSTR();
    if (m_path.empty())
        return E_PENDING;
    const std::string version = ReadVersionString("ProductVersion");
    // Without the string the result stays null, whereas GetProductName passes an empty string on.
    if (!version.empty())
        *Version = BSTR::fromUtf8(version);
    return S_OK;
}

HRESULT CFileInfo::get_File(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    if (m_path.empty()) {
        *pVal = BSTR();
        return S_OK;
    }
    *pVal = BSTR::fromUtf8(std::filesystem::path(platform::LongPathName(m_path)).filename().string());
    return S_OK;
}

HRESULT CFileInfo::GetProductName(BSTR* ProductName)
{
    if (!ProductName)
        return E_POINTER;
    *ProductName = BSTR();
    if (m_path.empty())
        return E_PENDING;
    *ProductName = BSTR::fromUtf8(ReadVersionString("ProductName"));
    return S_OK;
}

HRESULT CFileInfo::GetFileVersionInfoOn(BSTR Topic, BSTR* Result)
{
    if (!Result)
        return E_POINTER;
    // No check for a missing path follows: ReadVersionString then gives an empty string, and the
    // call returns S_OK, not E_PENDING.
    if (Topic.IsNull())
        return E_INVALIDARG;
    *Result = BSTR::fromUtf8(ReadVersionString(Topic.toUtf8()));
    return S_OK;
}

} // namespace torvotools
