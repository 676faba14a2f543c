/*
 * Collects a connection's first frame over repeated non-blocking reads. Each readFrom appends to
 * m_bytes and stops exactly at the frame's end, so later bytes stay in the socket. take relies on
 * a whole result.
 */
#include "Platform/Com/local/FirstFrame.h"

#include "Platform/Com/local/ChannelLimits.h"

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>

namespace com {

std::optional<FrameHeader> FirstFrame::header() const
{
    return FrameHeader::read(std::span<const std::uint8_t, FrameHeader::size>(m_bytes.data(), FrameHeader::size));
}

std::size_t FirstFrame::expectedBytes() const
{
    // The target grows in two steps: 5 bytes for the header, then, for a length of 40, 45. A
    // length of 0 is whole at 5.
    if (m_bytes.size() < FrameHeader::size)
        return FrameHeader::size;
    const std::optional<FrameHeader> read = header();
    return read && read->length <= ChannelLimits::firstFrameBytes ? FrameHeader::size + read->length : 0;
}

FirstFrame::Progress FirstFrame::readFrom(int descriptor)
{
    while (!m_whole) {
        const std::size_t expected = expectedBytes();
        if (expected == 0)
            return Progress::refused;
        if (m_bytes.size() == expected) {
            m_whole = true;
            break;
        }
        const std::size_t start = m_bytes.size();
        m_bytes.resize(expected);
        const ssize_t count = ::recv(descriptor, m_bytes.data() + start, expected - start, MSG_DONTWAIT);
        // Cuts the vector back to what really arrived, since its size is the progress kept between
        // calls.
        m_bytes.resize(start + static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return Progress::partial;
        if (count <= 0)
            return Progress::refused;
    }
    return Progress::whole;
}

Frame FirstFrame::take()
{
    return {header()->kind, FrameBuffer::holding(std::span(m_bytes).subspan(FrameHeader::size))};
}

} // namespace com
