#include "Applications/Kelvane/document/SyntaxCheckWorkFolder.h"

#include "Platform/Files/StandardLocations.h"

#include <unistd.h>

#include <string>
#include <system_error>

namespace kelvane {

namespace {

constexpr const char* messageFiles[] = {"pgmbtn.eng", "rlb.eng"};

// Removes the folder when the process that made it ends (a forked child that exits normally leaves it).
class RemovalAtExit {
public:
    explicit RemovalAtExit(std::filesystem::path folder)
        : m_folder(std::move(folder))
        , m_owner(::getpid())
    {
    }
    ~RemovalAtExit()
    {
        std::error_code ignored;
        if (::getpid() == m_owner)
            std::filesystem::remove_all(m_folder, ignored);
    }
    RemovalAtExit(const RemovalAtExit&) = delete;
    RemovalAtExit& operator=(const RemovalAtExit&) = delete;

private:
    std::filesystem::path m_folder;
    pid_t m_owner;
};

void linkMessageFile(const std::filesystem::path& programFolder, const std::filesystem::path& workFolder,
                     const char* name)
{
    const std::filesystem::path link = workFolder / name;
    std::error_code ignored;
    std::filesystem::remove(link, ignored);
    std::filesystem::create_symlink(std::filesystem::absolute(programFolder / name), link);
}

} // namespace

std::filesystem::path SyntaxCheckWorkFolder::Path()
{
    return platform::StandardLocations::runtimeFolder() / ("synchk-" + std::to_string(::getpid()));
}

std::filesystem::path SyntaxCheckWorkFolder::Prepare(const std::filesystem::path& programFolder)
{
    const std::filesystem::path folder = Path();
    static const RemovalAtExit removal(folder);
    std::filesystem::create_directories(folder / "Temp");
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    for (const char* name : messageFiles)
        linkMessageFile(programFolder, folder, name);
    return folder;
}

} // namespace kelvane
