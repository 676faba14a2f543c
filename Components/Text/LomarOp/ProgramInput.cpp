/*
 * Reads the file piece by piece into one buffer, from which Get, Peek and Rest are served. When
 * that runs out, More drops the text no longer needed, then ReadPiece makes room, appends a piece
 * and joins its CR LF pairs. A read error looks like the end of the file to the reader; Close is
 * what reports it.
 */
#include "Components/Text/LomarOp/ProgramInput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace lomarop {

namespace {

// Large enough that reading costs about what copying the file does, small enough to stay in the caches.
constexpr std::size_t kPieceSize = 256 * 1024;

// Every CR LF from first to size becomes one LF; a CR alone stays. The text between CRs moves as a block. The
// new size.
std::size_t JoinCrLf(char* text, std::size_t first, std::size_t size)
{
    // For "a\r\nb" the CR at 1 is left out and "\nb" moves down one place, so the new size is 3.
    std::size_t kept = first;
    for (std::size_t index = first; index < size;) {
        const void* found = std::memchr(text + index, '\r', size - index);
        const std::size_t carriageReturn = found ? static_cast<std::size_t>(static_cast<const char*>(found) - text) : size;
        if (kept != index)
            std::memmove(text + kept, text + index, carriageReturn - index);
        kept += carriageReturn - index;
        if (carriageReturn == size)
            break;
        if (carriageReturn + 1 == size || text[carriageReturn + 1] != '\n')
            text[kept++] = '\r';
        index = carriageReturn + 1;
    }
    return kept;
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
    m_size = 0;
    m_position = 0;
    m_end = 0;
    m_statementStart = 0;
    m_readFailed = false;
    m_open = true;
    return true;
}

bool ProgramInput::Close()
{
    if (!m_open)
        return true;
    // Kept aside because the reset below clears the flag.
    const bool readFailed = m_readFailed;
    ::close(std::exchange(m_descriptor, -1));
    m_text.reset();
    m_capacity = 0;
    m_size = 0;
    m_position = 0;
    m_end = 0;
    m_statementStart = 0;
    m_open = false;
    m_failed = false;
    m_readFailed = false;
    return !readFailed;
}

void ProgramInput::DropTaken()
{
    // The character before m_position stays for Unget even when the statement starts right there:
    // with both at 10, 9 characters go and both become 1.
    const std::size_t dropped = std::min(m_statementStart, m_position > 0 ? m_position - 1 : 0);
    if (dropped == 0)
        return;
    std::memmove(m_text.get(), m_text.get() + dropped, m_size - dropped);
    m_size -= dropped;
    m_end -= dropped;
    m_position -= dropped;
    m_statementStart -= dropped;
}

bool ProgramInput::More()
{
    DropTaken();
    const std::size_t before = m_end;
    while (m_end == before) {
        if (!ReadPiece()) {
            // No LF can follow now, so a CR held back is given out as itself, and More still
            // returns true for it.
            m_end = m_size;
            break;
        }
        // A piece that is a lone CR leaves m_end where it was, so the loop reads on.
        m_end = m_text[m_size - 1] == '\r' ? m_size - 1 : m_size;
    }
    return m_end > before;
}

bool ProgramInput::ReadPiece()
{
    if (!m_open || m_readFailed)
        return false;
    // A statement longer than a piece grows the buffer, which then holds it whole.
    if (m_capacity - m_size < kPieceSize) {
        // Just 100 characters carried over in a buffer of 262144 leave less than a piece free, so
        // it doubles to 524288.
        const std::size_t capacity = std::max(2 * m_capacity, m_size + kPieceSize);
        auto text = std::make_unique_for_overwrite<char[]>(capacity);
        if (m_size > 0)
            std::memcpy(text.get(), m_text.get(), m_size);
        m_text = std::move(text);
        m_capacity = capacity;
    }
    ssize_t count = 0;
    do {
        count = ::read(m_descriptor, m_text.get() + m_size, kPieceSize);
    } while (count < 0 && errno == EINTR);
    m_readFailed = count < 0;
    if (count <= 0)
        return false;
    // Starting at m_end rather than the old m_size lets a held-back CR meet the LF that opens this
    // piece.
    const std::size_t joinFrom = m_end;
    m_size = JoinCrLf(m_text.get(), joinFrom, m_size + static_cast<std::size_t>(count));
    return true;
}

} // namespace lomarop
