/*
 * Holds the factory root, kept in the registry under settingsKey, and answers questions about the
 * two folder levels below it by looking at the disk. Construction loads the root; setting one
 * normalises it and stores it again. Searches by name and the file lists walk folders through
 * FactoryXmlDocument::findLoadingFile, while the lookups by path split the path into folder names
 * and load no XML. Failures come back as empty strings, empty lists or typeUnknown, some of them
 * with a trace message.
 */
#include "Components/Factory/QorFactory/CFactoryBase.h"

#include "Components/Factory/QorFactory/QorFactoryInterfaces.h"

#include "Platform/Files/CaseInsensitiveLookup.h"
#include "Platform/Files/FolderOfFile.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Files/RelativePath.h"
#include "Platform/Files/WindowsPath.h"
#include "Platform/Text/CodePage.h"
#include "Shared/FactoryFiles/FactoryXmlDocument.h"
#include "Shared/Registry/CRegistry.h"
#include "Shared/TokenString/CTokenString.h"
#include "Shared/Trace/TraceMessage.h"

#include <filesystem>
#include <vector>

namespace qorfactory {

using namespace QorFactoryLib;
using kvshared::FactoryXmlDocument;
using QORXMLLib::resOk;

namespace {

std::u16string wide(const std::string& utf8)
{
    return platform::CodePage::utf8ToUtf16(utf8);
}

// The path below the root split into folder names; nothing when the path does not lie below the root.
std::optional<kvshared::CTokenString<char>> foldersBelowRoot(const std::string& path, const std::string& root)
{
    const std::string relative = platform::GetRelativePath(path, root);
    // A result equal to the path itself is taken to mean that the path lies outside the root; an
    // empty one means that nothing is left below the root.
    if (relative == path || relative.empty())
        return std::nullopt;
    return kvshared::CTokenString<char>(relative, '/');
}

// folder + fileName when that file exists in any letter case, spelled as it is on disk; else empty.
std::string existingFile(const std::string& folder, std::string_view fileName)
{
    const std::optional<std::filesystem::path> found = platform::CaseInsensitiveLookup::find(folder, fileName);
    return found ? found->string() : std::string();
}

int typeOfRootName(const std::string& name)
{
    if (platform::NameCase::equal(name, "Factory"))
        return typeFactory;
    if (platform::NameCase::equal(name, "Station"))
        return typeStation;
    if (platform::NameCase::equal(name, "Robot"))
        return typeRobot;
    return typeUnknown;
}

// The XML file of each folder whose file loads, in the order the folder lists.
std::vector<std::string> loadingFiles(const std::string& folder, std::string_view fileName,
                                      const char16_t* loadFailureTrace = nullptr)
{
    std::vector<std::string> files;
    std::optional<FactoryXmlDocument> document = FactoryXmlDocument::create();
    // The callback stores the file and returns false, which keeps the walk going to the next
    // folder; returning true would end it at the first file.
    if (document)
        document->findLoadingFile(
            folder, fileName, [&](const std::string& file) { return files.push_back(file), false; },
            loadFailureTrace);
    return files;
}

std::string fileAtIndex(const std::vector<std::string>& files, int index)
{
    // An index outside the list gives an empty string instead of reading past the vector: with
    // three files, 0 to 2 give a file, and -1 or 3 gives nothing.
    return index >= 0 && static_cast<std::size_t>(index) < files.size() ? files[index] : std::string();
}

} // namespace

CFactoryBase::CFactoryBase()
{
    LoadFactoryRoot();
}

void CFactoryBase::LoadFactoryRoot()
{
    kvshared::CRegistry<std::string> registry;
    registry.Open(HKEY_LOCAL_MACHINE, settingsKey);
    const std::string stored = registry.GetValue(factoryRootValue);
    // Going through SetFactoryRoot gives a stored Windows path its native form and writes that
    // form back to the registry. With nothing stored, the root stays as it was, which is empty
    // during construction.
    if (!stored.empty())
        SetFactoryRoot(stored);
}

bool CFactoryBase::SetFactoryRoot(const std::string& root)
{
    if (root.empty())
        return false;
    // The store may hold the Windows form of the root.
    m_strFactoryRoot = platform::WindowsPath::toNative(root).string();
    // Other methods append names straight to the root, so it must end with a slash: /plant becomes
    // /plant/.
    if (m_strFactoryRoot.back() != '/')
        m_strFactoryRoot.push_back('/');
    kvshared::CRegistry<std::string> registry;
    // The root in memory is already changed here and stays so if the key cannot be opened; true
    // tells that the root was accepted, not that it was stored.
    if (registry.Open(HKEY_LOCAL_MACHINE, settingsKey))
        registry.SetValue(factoryRootValue, m_strFactoryRoot);
    return true;
}

int CFactoryBase::_GetType(const std::string& file) const
{
    std::optional<FactoryXmlDocument> document = FactoryXmlDocument::create();
    // Load gives an optional code, and an optional without a value also differs from resOk, so one
    // comparison covers both kinds of failure.
    if (!document || !FileExists(file) || document->Load(file) != resOk)
        return typeUnknown;
    const std::optional<std::string> rootName = document->RootName();
    if (!rootName) {
        kvshared::TraceMessage(u"QorFactory.dll_CFactoryBase::_GetType(%s): Error receiving the root name",
                               wide(file).c_str());
        return typeUnknown;
    }
    return typeOfRootName(*rootName);
}

std::string CFactoryBase::GetStation(const std::string& stationName) const
{
    std::optional<FactoryXmlDocument> document = FactoryXmlDocument::create();
    std::error_code error;
    if (!document || !std::filesystem::is_directory(m_strFactoryRoot, error))
        return {};
    // The walk loads a candidate into this same document before it calls back, so GetNode reads
    // the candidate's name. A station whose name cannot be read is passed over and the search goes
    // on.
    return document->findLoadingFile(m_strFactoryRoot, "Station.xml", [&](const std::string&) {
        const std::optional<std::string> name = document->GetNode("Station\\Name");
        return name && platform::NameCase::equal(*name, stationName);
    });
}

std::string CFactoryBase::GetRobot(const std::string& stationFile, const std::string& robotName) const
{
    std::optional<FactoryXmlDocument> document = FactoryXmlDocument::create();
    if (!document)
        return {};
    bool nameUnreadable = false;
    const std::string found = document->findLoadingFile(
        platform::GetFolderOfFile(stationFile), "Robot.xml", [&](const std::string&) {
            const std::optional<std::string> name = document->GetNode("Robot\\Name");
            // Unlike in GetStation, a name that cannot be read ends the search. The flag is set
            // first so that the || below skips the dereference of an empty optional. It also tells
            // this stop from a match afterwards, when found holds the unreadable file and has to
            // be dropped.
            nameUnreadable = !name;
            return nameUnreadable || platform::NameCase::equal(*name, robotName);
        });
    if (!nameUnreadable)
        return found;
    kvshared::TraceMessage(
        u"QorFactory.dll_CFactoryBase::GetRobot(\"%s\",\"%s\"): Error getting the name of the robot.",
        wide(stationFile).c_str(), wide(robotName).c_str());
    return {};
}

std::string CFactoryBase::StationFileFor(const std::string& path) const
{
    std::optional<kvshared::CTokenString<char>> folders = foldersBelowRoot(path, m_strFactoryRoot);
    if (!folders)
        return {};
    // Taking a token leaves the rest of the path in GetText. With root /plant/, the path
    // /plant/S1/R1/a.src gives S1 and leaves R1/a.src, so /plant/S1/Station.xml is looked up;
    // /plant/S1 leaves nothing, since it is not inside a station folder.
    const std::string stationFolder = m_strFactoryRoot + folders->NextToken() + "/";
    if (folders->GetText().empty())
        return {};
    return existingFile(stationFolder, "Station.xml");
}

std::string CFactoryBase::RobotFileFor(const std::string& path) const
{
    std::optional<kvshared::CTokenString<char>> folders = foldersBelowRoot(path, m_strFactoryRoot);
    if (!folders)
        return {};
    std::string robotFolder = m_strFactoryRoot + folders->NextToken() + "/";
    if (folders->GetText().empty())
        return {};
    // A second folder is needed here. /plant/S1/R1/a.src leaves a.src after R1 and leads to
    // /plant/S1/R1/Robot.xml, but /plant/S1/Station.xml uses up its last part as the second token
    // and gives an empty result.
    robotFolder += folders->NextToken() + "/";
    if (folders->GetText().empty())
        return {};
    return existingFile(robotFolder, "Robot.xml");
}

bool CFactoryBase::FileExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::vector<std::string> CFactoryBase::StationFiles() const
{
    std::error_code error;
    if (!std::filesystem::is_directory(m_strFactoryRoot, error))
        return {};
    return loadingFiles(m_strFactoryRoot, "Station.xml",
                        u"QorFactory.dll_CFactoryBase::_GetStations(): Error loading xml file \"%s\"");
}

std::vector<std::string> CFactoryBase::RobotFiles(const std::string& stationFile) const
{
    return loadingFiles(platform::GetFolderOfFile(stationFile), "Robot.xml");
}

int CFactoryBase::_GetStations() const
{
    // Counts by a fresh walk, so an index taken from this count fits _GetStationFile only as long
    // as the folders do not change in between.
    return static_cast<int>(StationFiles().size());
}

std::string CFactoryBase::_GetStationFile(int index) const
{
    return fileAtIndex(StationFiles(), index);
}

int CFactoryBase::_GetRobots(const std::string& stationFile) const
{
    return static_cast<int>(RobotFiles(stationFile).size());
}

std::string CFactoryBase::_GetRobotFile(const std::string& stationFile, int index) const
{
    return fileAtIndex(RobotFiles(stationFile), index);
}

std::string CFactoryBase::_GetName(const std::string& file) const
{
    if (!FileExists(file))
        return {};
    std::optional<FactoryXmlDocument> document = FactoryXmlDocument::create();
    if (!document)
        return {};
    const std::optional<int> loaded = document->Load(file);
    // No value means that the load itself failed, and that is traced; a code other than resOk
    // returns empty silently.
    if (!loaded) {
        kvshared::TraceMessage(u"CFactoryBase::_GetName(\"%s\") Error loading the xml file", wide(file).c_str());
        return {};
    }
    if (*loaded != resOk)
        return {};
    const std::optional<std::string> rootName = document->RootName();
    if (!rootName) {
        kvshared::TraceMessage(u"QorFactory.dll_CFactoryBase::_GetName(\"%s\"): Error receiving the root name",
                               wide(file).c_str());
        return {};
    }
    if (rootName->empty())
        return {};
    const std::string elementPath = *rootName + "\\Name";
    const std::optional<std::string> name = document->GetNode(elementPath);
    if (!name) {
        kvshared::TraceMessage(u"QorFactory.dll_CFactoryBase::_GetName(\"%s\"): Error receiving the node \"%s\"",
                               wide(file).c_str(), wide(elementPath).c_str());
        return {};
    }
    return *name;
}

} // namespace qorfactory
