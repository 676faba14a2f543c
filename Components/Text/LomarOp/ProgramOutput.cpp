#include "Components/Text/LomarOp/ProgramOutput.h"

#include "Platform/Files/SafeSave.h"

#include <system_error>
#include <unistd.h>

namespace lomarop {

bool ProgramOutput::CanBeWritten(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, error) || ::access(folder.c_str(), W_OK) != 0)
        return false;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return true;
    return std::filesystem::is_regular_file(status) && ::access(path.c_str(), W_OK) == 0;
}

bool ProgramOutput::Open(const char* path)
{
    m_failed = false;
    if (m_open || path == nullptr || !CanBeWritten(path)) {
        m_failed = true;
        return false;
    }
    m_path = path;
    m_text.clear();
    m_open = true;
    return true;
}

void ProgramOutput::Write(std::string_view text)
{
    if (!m_open || m_failed)
        return;
    for (std::size_t lineEnd = text.find('\n'); lineEnd != std::string_view::npos; lineEnd = text.find('\n')) {
        m_text.append(text.substr(0, lineEnd));
        m_text.append("\r\n");
        text.remove_prefix(lineEnd + 1);
    }
    m_text.append(text);
}

bool ProgramOutput::Close()
{
    if (!m_open)
        return true;
    // A stream that failed to open again wrote nothing; its caller was told when it opened.
    const bool saved = m_failed ? true : platform::SafeSave::write(m_path, m_text);
    m_open = false;
    m_failed = false;
    m_text.clear();
    return saved;
}

} // namespace lomarop
