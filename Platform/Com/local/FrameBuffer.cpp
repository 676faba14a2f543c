/*
 * Stores a frame's bytes in a heap vector until they exceed ChannelLimits::receiveChunk, then in
 * an anonymous mapping. grow makes room and moves the bytes across, and data and bytes pick
 * whichever store is current. m_pages decides that choice, while m_counted records what was taken
 * from m_connection's share, so that release returns exactly that amount.
 */
#include "Platform/Com/local/FrameBuffer.h"

#include "Platform/Com/local/ChannelLimits.h"

#include <algorithm>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace com {

namespace {

std::size_t wholePages(std::size_t bytes)
{
    // Rounds up: with 4096-byte pages, 5000 becomes 8192 and 4096 stays 4096.
    static const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return (bytes + pageSize - 1) / pageSize * pageSize;
}

} // namespace

FrameBuffer FrameBuffer::holding(std::span<const std::uint8_t> bytes)
{
    FrameBuffer buffer;
    buffer.grow(bytes.size(), bytes.size(), std::chrono::steady_clock::now(), [] { return false; },
                FrameBudget::newPeer());
    std::copy(bytes.begin(), bytes.end(), buffer.data());
    return buffer;
}

FrameBuffer::~FrameBuffer()
{
    release();
}

// The source is left with no pages and a zero count, so its destructor neither unmaps nor gives
// back what has moved here.
FrameBuffer::FrameBuffer(FrameBuffer&& other) noexcept
    : m_small(std::move(other.m_small)), m_pages(std::exchange(other.m_pages, nullptr)),
      m_pageBytes(std::exchange(other.m_pageBytes, 0)), m_connection(std::move(other.m_connection)),
      m_counted(std::exchange(other.m_counted, 0)),
      m_size(std::exchange(other.m_size, 0))
{
}

FrameBuffer& FrameBuffer::operator=(FrameBuffer&& other) noexcept
{
    if (this != &other) {
        // Must come first: it needs the old mapping and the old connection, which the next lines
        // overwrite.
        release();
        m_small = std::move(other.m_small);
        m_pages = std::exchange(other.m_pages, nullptr);
        m_pageBytes = std::exchange(other.m_pageBytes, 0);
        m_connection = std::move(other.m_connection);
        m_counted = std::exchange(other.m_counted, 0);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void FrameBuffer::release()
{
    if (m_pages)
        ::munmap(m_pages, m_pageBytes);
    if (m_counted > 0)
        m_connection->giveBack(m_counted);
    m_pages = nullptr;
    m_pageBytes = 0;
    m_counted = 0;
}

bool FrameBuffer::grow(std::size_t size, std::size_t finalSize, std::chrono::steady_clock::time_point deadline,
                       const std::function<bool()>& abandoned, const std::shared_ptr<FrameBudget::Peer>& connection)
{
    if (!m_pages && size <= ChannelLimits::receiveChunk) {
        m_small.resize(std::max(size, m_small.size()));
        m_size = m_small.size();
        return true;
    }
    // One larger than the whole budget never fits.
    const std::size_t pageBytes = wholePages(std::max(size, finalSize));
    if (pageBytes > ChannelLimits::frameBytesInFlight())
        return false;
    // A frame that waits for room holds what it has received meanwhile: frames that wait for one another
    // are refused at their bounds, while a peer that trickles never holds more than it sent.
    const std::size_t counted = std::min(wholePages(size), pageBytes);
    // Only the increase is taken. With 4096-byte pages, growing to 100000 counts 102400; if 81920
    // was counted before, 20480 more is taken.
    if (counted > m_counted) {
        if (!connection->take(counted - m_counted, deadline, abandoned))
            return false;
        m_connection = connection;
        // Recorded before the mapping is tried, so that if mmap fails release still gives the
        // bytes back.
        m_counted = counted;
    }
    // The mapping is made once, at the full page size, and never enlarged: later calls must stay
    // within the finalSize given here.
    if (!m_pages) {
        // The system gives the pages memory only as the frame's bytes are written into them.
        void* pages = ::mmap(nullptr, pageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED)
            return false;
        std::copy(m_small.begin(), m_small.end(), static_cast<std::uint8_t*>(pages));
        std::vector<std::uint8_t>().swap(m_small);
        m_pages = pages;
        m_pageBytes = pageBytes;
    }
    // A smaller request never shrinks the frame.
    m_size = std::max(size, m_size);
    return true;
}

std::uint8_t* FrameBuffer::data()
{
    return m_pages ? static_cast<std::uint8_t*>(m_pages) : m_small.data();
}

std::span<const std::uint8_t> FrameBuffer::bytes() const
{
    return {m_pages ? static_cast<const std::uint8_t*>(m_pages) : m_small.data(), m_size};
}

} // namespace com
