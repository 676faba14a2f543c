/*
 * Collects what an about box is to show and then runs it modally. put_Executable and AddFile
 * resolve their paths to existing files, AddProgID asks a FileInfo object for the path, and the
 * further files gather in m_files without duplicates. DoModal reads the version details through
 * one FileInfo object and hands plain texts to CAboutDialog. The executable should be set first:
 * DoModal refuses to run without it, and files are also looked for in its folder.
 */
#include "Components/Utility/TorvoTools/CAboutDlgObject.h"

#include "Components/Utility/TorvoTools/CAboutDialog.h"
#include "Components/Utility/TorvoTools/CFileInfo.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Files/StandardLocations.h"
#include "Platform/Ui/PromptCodes.h"
#include "Shared/Language/ModuleLanguage.h"

#include <algorithm>
#include <filesystem>

namespace torvotools {

using namespace TORVOTOOLSLib;

namespace {

// With the error code argument exists does not throw, so a path that cannot be examined counts as
// absent. A relative path is taken from the current directory.
bool existsAsGiven(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

// The test for empty comes first because back() may not be called on an empty string.
std::string withSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string textOf(const BSTR& text)
{
    return text.toUtf8();
}

std::string versionWord()
{
    return QorLanguage::ModuleLanguage::Text("TorvoTools", "Version");
}

} // namespace

std::span<const com::InterfaceEntry> CAboutDlgObject::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CAboutDlgObject, IAboutDlg>(),
        com::interfaceEntryVia<CAboutDlgObject, IDispatch, IAboutDlg>(),
    };
    return map;
}

// The get and put of a property share a name and a dispid and differ only in the kind of call.
std::span<const CAboutDlgObject::Member> CAboutDlgObject::dispatchMembers()
{
    namespace id = dispid::IAboutDlg;
    static constexpr Member members[] = {
        Member::propertyGet<&CAboutDlgObject::get_Executable>(u"Executable", id::Executable),
        Member::propertyPut<&CAboutDlgObject::put_Executable>(u"Executable", id::Executable),
        Member::method<&CAboutDlgObject::AddFile>(u"AddFile", id::AddFile, u"Path"),
        Member::method<&CAboutDlgObject::AddProgID>(u"AddProgID", id::AddProgID, u"ProgID"),
        Member::method<&CAboutDlgObject::DoModal>(u"DoModal", id::DoModal),
        Member::propertyGet<&CAboutDlgObject::get_Info>(u"Info", id::Info),
        Member::propertyPut<&CAboutDlgObject::put_Info>(u"Info", id::Info),
    };
    return members;
}

// Tries the path as given, then in the executable's folder, then in the program folder; the first
// that exists wins, and an empty string means none did. With the executable /app/bin/main, the
// path help.so is tried as /app/bin/help.so.
std::string CAboutDlgObject::ResolveFilePath(const std::string& path) const
{
    if (existsAsGiven(path))
        return path;
    if (!m_executable.empty()) {
        const std::size_t slash = m_executable.rfind('/');
        const std::string folder = slash == std::string::npos ? m_executable : m_executable.substr(0, slash + 1);
        const std::string besideExecutable = withSeparator(folder) + path;
        if (existsAsGiven(besideExecutable))
            return besideExecutable;
    }
    const std::string inProgramFolder = withSeparator(platform::StandardLocations::programFolder().string()) + path;
    return existsAsGiven(inProgramFolder) ? inProgramFolder : std::string();
}

// An empty path is dropped here, so callers may pass on an unsuccessful lookup. Of paths that
// NameCase holds equal, the first spelling stays.
void CAboutDlgObject::addUnique(const std::string& path)
{
    const bool known = std::any_of(m_files.begin(), m_files.end(),
                                   [&](const std::string& file) { return platform::NameCase::equal(file, path); });
    if (!path.empty() && !known)
        m_files.push_back(path);
}

HRESULT CAboutDlgObject::get_Executable(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_executable.empty() ? BSTR() : BSTR::fromUtf8(m_executable);
    return S_OK;
}

// Null clears the executable and is still answered with E_INVALIDARG. A path that is not found
// keeps the former executable and answers S_OK, so only get_Executable shows whether the new one
// was taken. A relative path may be found beside the former executable, which is still set during
// the lookup.
HRESULT CAboutDlgObject::put_Executable(BSTR value)
{
    if (value.IsNull()) {
        m_executable.clear();
        return E_INVALIDARG;
    }
    const std::string resolved = ResolveFilePath(textOf(value));
    if (!resolved.empty())
        m_executable = resolved;
    return S_OK;
}

HRESULT CAboutDlgObject::AddFile(BSTR Path)
{
    if (Path.IsNull())
        return E_INVALIDARG;
    // A file that is not found resolves to an empty string and is left out without an error.
    addUnique(ResolveFilePath(textOf(Path)));
    return S_OK;
}

// Whatever goes wrong in the creation, callers see the single code E_PENDING.
HRESULT CAboutDlgObject::createFileInfo(com::ComPtr<IFileInfo>& fileInfo)
{
    return com::InstanceCreation::create(u"TorvoTools.FileInfo", fileInfo) == S_OK ? S_OK : E_PENDING;
}

HRESULT CAboutDlgObject::AddProgID(BSTR ProgID)
{
    if (ProgID.IsNull())
        return E_INVALIDARG;
    com::ComPtr<IFileInfo> fileInfo;
    if (createFileInfo(fileInfo) != S_OK)
        return E_PENDING;
    fileInfo->SetFromProgID(ProgID);
    BSTR path;
    fileInfo->get_Path(&path);
    // The path is taken as FileInfo reports it, without a search through the folders; an empty one
    // adds nothing.
    addUnique(textOf(path));
    return S_OK;
}

// The one FileInfo object is pointed at each file in turn, so on return it no longer describes the
// file the caller had set.
std::string CAboutDlgObject::additionalInformation(IFileInfo& fileInfo, const std::vector<std::string>& files)
{
    std::vector<std::string> lines;
    for (const std::string& file : files) {
        if (file.empty())
            continue;
        fileInfo.put_Path(BSTR::fromUtf8(file));
        BSTR version;
        BSTR name;
        fileInfo.GetProductVersion(&version);
        fileInfo.get_File(&name);
        // Gives a line such as "help.so, Version 1.2", or "help.so, Version -" when the file has
        // no product version.
        const std::string line = textOf(name) + ", " + versionWord() + " " +
                                 (version.IsEmpty() ? std::string("-") : textOf(version));
        // Inserting at the lower bound keeps the lines sorted at each step. Equal lines both stay,
        // as two folders may hold files of the same name and version.
        lines.insert(std::lower_bound(lines.begin(), lines.end(), line), line);
    }
    // The line break goes before each line but the first, so the text does not end in an empty
    // line.
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\r\n") + line;
    return text;
}

// A null Result and a missing executable get the same answer, E_PENDING, before anything is
// created.
HRESULT CAboutDlgObject::DoModal(short* Result)
{
    if (!Result || m_executable.empty())
        return E_PENDING;
    com::ComPtr<IFileInfo> fileInfo;
    if (createFileInfo(fileInfo) != S_OK)
        return E_PENDING;
    // The executable's details must be read before additionalInformation runs, since that sets
    // other paths on the same object.
    fileInfo->put_Path(BSTR::fromUtf8(m_executable));
    BSTR productName, version, company, copyright;
    fileInfo->GetProductName(&productName);
    fileInfo->GetProductVersion(&version);
    fileInfo->GetFileVersionInfoOn(BSTR(u"CompanyName"), &company);
    fileInfo->GetFileVersionInfoOn(BSTR(u"LegalCopyright"), &copyright);
    const CAboutDialog::Texts texts{.productName = textOf(productName),
                                    .version = versionWord() + " " + textOf(version),
                                    .info = m_info,
                                    .company = textOf(company),
                                    .copyright = textOf(copyright),
                                    .additionalInformation = additionalInformation(*fileInfo, m_files)};
    // exec returns once the box is closed. OK gives IDOK and closing it another way gives
    // IDCANCEL; the method answers S_OK for both, so the choice is found only in Result.
    CAboutDialog dialog(texts);
    *Result = static_cast<short>(dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL);
    return S_OK;
}

HRESULT CAboutDlgObject::get_Info(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = BSTR::fromUtf8(m_info);
    return S_OK;
}

// DoModal copies this text when it builds the box, so it has to be set before that call; it stays
// for later calls.
HRESULT CAboutDlgObject::put_Info(BSTR value)
{
    m_info = textOf(value);
    return S_OK;
}

} // namespace torvotools
