#include "Components/Text/LomarOp/ProgramInput.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace lomarop {

namespace {

// Large enough that reading costs about what copying the file does, small enough to stay in the caches.
constexpr std::size_t kPieceSize = 256 * 1024;

// Every CR LF from first on becomes one LF; a CR alone stays. The text between CRs moves as a block.
void JoinCrLf(std::string& text, std::size_t first)
{
    char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t kept = first;
    for (std::size_t index = first; index < size;) {
        const void* found = std::memchr(data + index, '\r', size - index);
        const std::size_t carriageReturn = found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
        if (kept != index)
            std::memmove(data + kept, data + index, carriageReturn - index);
        kept += carriageReturn - index;
        if (carriageReturn == size)
            break;
        if (carriageReturn + 1 == size || data[carriageReturn + 1] != '\n')
            data[kept++] = '\r';
        index = carriageReturn + 1;
    }
    text.resize(kept);
}

} // namespace

ProgramInput::~ProgramInput()
{
    Close();
}

bool ProgramInput::Open(const char* path)
{
    m_failed = false;
    if (m_open || path == nullptr) {
        m_failed = true;
        return false;
    }
    m_descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (m_descriptor < 0) {
        m_failed = true;
        return false;
    }
    m_text.clear();
    m_text.reserve(kPieceSize + kPieceSize / 4);
    m_position = 0;
    m_end = 0;
    m_readFailed = false;
    m_open = true;
    return true;
}

bool ProgramInput::Close()
{
    if (!m_open)
        return true;
    const bool readFailed = m_readFailed;
    ::close(std::exchange(m_descriptor, -1));
    m_text.clear();
    m_text.shrink_to_fit();
    m_position = 0;
    m_end = 0;
    m_open = false;
    m_failed = false;
    m_readFailed = false;
    return !readFailed;
}

bool ProgramInput::More()
{
    // The character before the position stays, so that Unget can give it back.
    if (m_position > 1) {
        m_text.erase(0, m_position - 1);
        m_end -= m_position - 1;
        m_position = 1;
    }
    const std::size_t before = m_end;
    while (m_end == before) {
        if (!ReadPiece()) {
            m_end = m_text.size();
            break;
        }
        JoinCrLf(m_text, m_end);
        m_end = m_text.back() == '\r' ? m_text.size() - 1 : m_text.size();
    }
    return m_end > before;
}

bool ProgramInput::ReadPiece()
{
    if (!m_open || m_readFailed)
        return false;
    const std::size_t size = m_text.size();
    m_text.resize(size + kPieceSize);
    ssize_t count = 0;
    do {
        count = ::read(m_descriptor, m_text.data() + size, kPieceSize);
    } while (count < 0 && errno == EINTR);
    m_text.resize(size + static_cast<std::size_t>(count > 0 ? count : 0));
    m_readFailed = count < 0;
    return count > 0;
}

} // namespace lomarop
