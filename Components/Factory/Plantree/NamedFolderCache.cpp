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
    m_readings.clear();
    std::swap(m_reader, reader);
    return reader;
}

std::vector<NamedFolder> NamedFolderCache::Subfolders(const std::string& folder, const std::string& fileName,
                                                      const std::string& nameElement)
{
    const std::lock_guard lock(m_mutex);
    const Key key{folder, fileName, nameElement};
    const auto kept = m_readings.find(key);
    if (kept != m_readings.end() && StillHolds(folder, kept->second))
        return NamedOf(kept->second);
    // What still holds of the last reading is taken over: one changed file costs one read.
    std::optional<Reading> reading =
        Read(folder, fileName, nameElement, kept != m_readings.end() ? &kept->second : nullptr);
    if (!reading)
        return {};
    if (kept == m_readings.end() && m_readings.size() >= maxFolders)
        m_readings.clear();
    return NamedOf(m_readings[key] = std::move(*reading));
}

// Each stamp is taken before what it stands for is read: a change while reading shows at the next call.
// Without the document server nothing is read, and nothing is kept that would outlast its installation.
std::optional<NamedFolderCache::Reading> NamedFolderCache::Read(const std::string& folder,
                                                                const std::string& fileName,
                                                                const std::string& nameElement,
                                                                const Reading* previous)
{
    PlantreeDocument document;
    if (!document.exists())
        return std::nullopt;
    std::map<std::string, const Subfolder*> earlier;
    if (previous)
        for (const Subfolder& subfolder : previous->subfolders)
            earlier.emplace(subfolder.folder, &subfolder);
    Reading reading{platform::FileStamp::of(folder), {}};
    using platform::DirectoryListing;
    for (const auto& path : DirectoryListing::list(folder, "*.*", DirectoryListing::Kind::folders)) {
        const auto found = earlier.find(path.string());
        reading.subfolders.push_back(ReadSubfolder(document, path, fileName, nameElement,
                                                   found != earlier.end() ? found->second : nullptr));
    }
    return reading;
}

// A subfolder whose write time is unchanged still holds its file under the same name; a file whose stamp is
// unchanged still holds its name.
NamedFolderCache::Subfolder NamedFolderCache::ReadSubfolder(PlantreeDocument& document,
                                                            const std::filesystem::path& path,
                                                            const std::string& fileName,
                                                            const std::string& nameElement, const Subfolder* earlier)
{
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

std::vector<NamedFolder> NamedFolderCache::NamedOf(const Reading& reading)
{
    std::vector<NamedFolder> named;
    for (const Subfolder& subfolder : reading.subfolders)
        if (!subfolder.name.empty())
            named.push_back({subfolder.folder, subfolder.name});
    return named;
}

} // namespace torvoplantree
