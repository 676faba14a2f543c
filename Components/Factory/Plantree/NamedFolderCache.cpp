#include "Components/Factory/Plantree/NamedFolderCache.h"

#include "Platform/Files/CaseInsensitiveLookup.h"
#include "Platform/Files/DirectoryListing.h"

#include <algorithm>

namespace torvoplantree {

NamedFolderCache::NamedFolderCache()
    : m_reader([](PlantreeDocument& document, const std::string& file, const std::string& element) {
          return document.Load(file) == QORXMLLib::resOk ? document.GetNode(element) : std::string();
      })
{
}

NamedFolderCache& NamedFolderCache::shared()
{
    static NamedFolderCache cache;
    return cache;
}

NamedFolderCache::NameReader NamedFolderCache::exchangeReader(NameReader reader)
{
    const std::lock_guard lock(m_mutex);
    Forget();
    std::swap(m_reader, reader);
    return reader;
}

std::vector<NamedFolder> NamedFolderCache::Subfolders(const std::string& folder, const std::string& fileName,
                                                      const std::string& nameElement)
{
    const std::lock_guard lock(m_mutex);
    NoteReportedChanges();
    const Key key{folder, fileName, nameElement};
    const auto kept = m_readings.find(key);
    if (kept != m_readings.end()) {
        Reading& reading = kept->second;
        if (reading.watched && !reading.changeReported)
            return NamedOf(reading);
        if (StillHolds(folder, reading)) {
            reading.changeReported = false;
            return NamedOf(reading);
        }
    }
    if (kept == m_readings.end() && m_readings.size() >= maxFolders)
        Forget();
    // What still holds of the last reading is taken over: one changed file costs one read.
    std::optional<Reading> reading = Read(key, kept != m_readings.end() ? &kept->second : nullptr);
    if (!reading)
        return {};
    return NamedOf(m_readings[key] = std::move(*reading));
}

// Each stamp is taken before what it stands for is read: a change while reading shows at the next call.
// Without the document server nothing is read, and nothing is kept that would outlast its installation.
std::optional<NamedFolderCache::Reading> NamedFolderCache::Read(const Key& key, const Reading* previous)
{
    const std::string& folder = std::get<0>(key);
    PlantreeDocument document;
    if (!document.exists())
        return std::nullopt;
    std::map<std::string, const Subfolder*> earlier;
    if (previous)
        for (const Subfolder& subfolder : previous->subfolders)
            earlier.emplace(subfolder.folder, &subfolder);
    // A folder is watched before its stamp is taken: a change after the stamp is always reported.
    Reading reading;
    reading.watched = Watch(folder, key);
    reading.folderStamp = platform::FileStamp::of(folder);
    using platform::DirectoryListing;
    for (const auto& path : DirectoryListing::list(folder, "*.*", DirectoryListing::Kind::folders)) {
        const auto found = earlier.find(path.string());
        reading.subfolders.push_back(
            ReadSubfolder(document, path, key, found != earlier.end() ? found->second : nullptr, reading.watched));
    }
    return reading;
}

// A subfolder whose write time is unchanged still holds its file under the same name; a file whose stamp is
// unchanged still holds its name.
NamedFolderCache::Subfolder NamedFolderCache::ReadSubfolder(PlantreeDocument& document,
                                                            const std::filesystem::path& path, const Key& key,
                                                            const Subfolder* earlier, bool& watched)
{
    const std::string& fileName = std::get<1>(key);
    const std::string& nameElement = std::get<2>(key);
    watched = Watch(path.string(), key) && watched;
    Subfolder subfolder{path.string(), platform::FileStamp::of(path), {}, std::nullopt, {}};
    if (earlier && subfolder.folderStamp && subfolder.folderStamp == earlier->folderStamp) {
        subfolder.file = earlier->file;
    } else if (const auto file = platform::CaseInsensitiveLookup::find(path, fileName)) {
        subfolder.file = file->string();
    }
    if (subfolder.file.empty())
        return subfolder;
    subfolder.fileStamp = platform::FileStamp::of(subfolder.file);
    if (earlier && subfolder.fileStamp && earlier->file == subfolder.file && subfolder.fileStamp == earlier->fileStamp)
        subfolder.name = earlier->name;
    else
        subfolder.name = m_reader(document, subfolder.file, nameElement);
    return subfolder;
}

// A file made, removed or renamed in a folder changes the folder's write time; a file written in place changes
// its own.
bool NamedFolderCache::StillHolds(const std::string& folder, const Reading& reading)
{
    if (!reading.folderStamp || platform::FileStamp::of(folder) != reading.folderStamp)
        return false;
    return std::all_of(reading.subfolders.begin(), reading.subfolders.end(),
                       [](const Subfolder& subfolder) { return StillHolds(subfolder); });
}

bool NamedFolderCache::StillHolds(const Subfolder& subfolder)
{
    if (!subfolder.folderStamp || platform::FileStamp::of(subfolder.folder) != subfolder.folderStamp)
        return false;
    return subfolder.file.empty() || platform::FileStamp::of(subfolder.file) == subfolder.fileStamp;
}

bool NamedFolderCache::Watch(const std::string& folder, const Key& key)
{
    m_readingsOfFolder[folder].insert(key);
    return m_watch.watch(folder);
}

void NamedFolderCache::NoteReportedChanges()
{
    const FolderWatch::Changes changes = m_watch.takeChanges();
    if (changes.everything) {
        for (auto& [key, reading] : m_readings)
            reading.changeReported = true;
        return;
    }
    for (const std::string& folder : changes.folders) {
        const auto readings = m_readingsOfFolder.find(folder);
        if (readings == m_readingsOfFolder.end())
            continue;
        for (const Key& key : readings->second)
            if (const auto reading = m_readings.find(key); reading != m_readings.end())
                reading->second.changeReported = true;
    }
}

void NamedFolderCache::Forget()
{
    m_readings.clear();
    m_readingsOfFolder.clear();
}

std::vector<NamedFolder> NamedFolderCache::NamedOf(const Reading& reading)
{
    std::vector<NamedFolder> named;
    for (const Subfolder& subfolder : reading.subfolders)
        if (!subfolder.name.empty())
            named.push_back({subfolder.folder, subfolder.name});
    return named;
}

} // namespace torvoplantree
