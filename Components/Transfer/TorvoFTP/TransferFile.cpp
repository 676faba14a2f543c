/*
 * Makes a temporary file or folder in the runtime folder and removes it again. Each name carries
 * the number of the process that made it, so that a later process can tell leftovers from what is
 * still in use. Both ways of creating go through newNamePattern, which clears the old path and the
 * leftovers first; m_path then owns the new one until remove() or the destructor.
 */
#include "Components/Transfer/TorvoFTP/TransferFile.h"

#include "Platform/Files/StandardLocations.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace torvoftp {

TransferFile::~TransferFile()
{
    remove();
}

namespace {

constexpr std::string_view prefix = "Mox";

// The process that made a transfer file, from its name; nothing for a name of another form.
std::optional<pid_t> makerOf(const std::string& name)
{
    if (!name.starts_with(prefix))
        return std::nullopt;
    pid_t process = 0;
    const char* digits = name.data() + prefix.size();
    const auto [end, error] = std::from_chars(digits, name.data() + name.size(), process);
    // "Mox4711.a1B2c3" gives 4711; a name without digits, or without a dot right after them, is
    // left alone.
    if (error != std::errc() || end == digits || *end != '.' || process <= 0)
        return std::nullopt;
    return process;
}

bool hasEnded(pid_t process)
{
    // Signal 0 sends nothing and only tests that the process exists. A refusal for lack of rights
    // also fails, but not with ESRCH, so that process counts as running.
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

} // namespace

void TransferFile::removeThoseOfEndedProcesses(const std::filesystem::path& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto maker = makerOf(entry.path().filename().string());
        std::error_code ignored;
        if (maker && hasEnded(*maker) && (entry.is_regular_file(ignored) || entry.is_directory(ignored)))
            std::filesystem::remove_all(entry.path(), ignored);
    }
}

std::string TransferFile::newNamePattern()
{
    remove();
    try {
        const std::filesystem::path folder = platform::StandardLocations::runtimeFolder();
        removeThoseOfEndedProcesses(folder);
        return (folder / (std::string(prefix) + std::to_string(::getpid()) + ".XXXXXX")).string();
    } catch (const std::runtime_error&) {
        return {};
    }
}

bool TransferFile::create()
{
    std::string pattern = newNamePattern();
    if (pattern.empty())
        return false;
    // mkstemp creates the file and writes the final name over the X's in pattern, which is why
    // m_path is taken from it only after success.
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    m_path = pattern;
    return true;
}

bool TransferFile::createFolder()
{
    std::string pattern = newNamePattern();
    if (pattern.empty() || !::mkdtemp(pattern.data()))
        return false;
    m_path = pattern;
    return true;
}

void TransferFile::remove()
{
    if (m_path.empty())
        return;
    std::error_code ignored;
    // Serves files and folders alike; errors are swallowed because the destructor comes through
    // here.
    std::filesystem::remove_all(m_path, ignored);
    m_path.clear();
}

} // namespace torvoftp
