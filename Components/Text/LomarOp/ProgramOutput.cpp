#include "Components/Text/LomarOp/ProgramOutput.h"

#include <cstring>
#include <system_error>
#include <unistd.h>

namespace lomarop {

namespace {

// Large enough that writing costs about what copying the file does, small enough to stay in the caches.
constexpr std::size_t kOutputPieceSize = 256 * 1024;

} // namespace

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
    m_text.reserve(kOutputPieceSize + kOutputPieceSize / 4);
    m_saveFailed = false;
    m_open = true;
    return true;
}

void ProgramOutput::Write(std::string_view text)
{
    if (!m_open || m_failed)
        return;
    m_text.append(text);
    if (m_text.size() >= kOutputPieceSize)
        Flush();
}

// The line ends become CR LF here, a piece at a time, rather than in every statement's few bytes.
void ProgramOutput::Flush()
{
    // Room for a CR before every character, kept from piece to piece so that it is cleared once; the lines are
    // copied into it in place, which costs less than two appends a line.
    if (m_lines.size() < 2 * m_text.size())
        m_lines.resize(2 * m_text.size());
    const char* from = m_text.data();
    const char* const end = from + m_text.size();
    char* const linesStart = m_lines.data();
    char* to = linesStart;
    while (const void* found = std::memchr(from, '\n', static_cast<std::size_t>(end - from))) {
        const auto lineLength = static_cast<std::size_t>(static_cast<const char*>(found) - from);
        std::memcpy(to, from, lineLength);
        to += lineLength;
        *to++ = '\r';
        *to++ = '\n';
        from += lineLength + 1;
    }
    std::memcpy(to, from, static_cast<std::size_t>(end - from));
    to += end - from;
    m_text.clear();
    if (!m_saveFailed && !m_writer.isOpen())
        m_saveFailed = !m_writer.open(m_path);
    if (!m_saveFailed)
        m_saveFailed = !m_writer.append(std::string_view(linesStart, static_cast<std::size_t>(to - linesStart)));
}

bool ProgramOutput::Close()
{
    if (!m_open)
        return true;
    // A stream that failed to open again wrote nothing; its caller was told when it opened.
    bool saved = true;
    if (!m_failed) {
        Flush();
        saved = !m_saveFailed && m_writer.commit();
    }
    m_open = false;
    m_failed = false;
    m_writer = platform::SafeSaveWriter();
    m_text.clear();
    m_text.shrink_to_fit();
    m_lines.clear();
    m_lines.shrink_to_fit();
    return saved;
}

} // namespace lomarop
