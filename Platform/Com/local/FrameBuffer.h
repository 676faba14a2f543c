#pragma once
// The bytes of one received frame. A small frame lives on the heap; a large one has pages of its own, mapped
// for its declared length but given memory as its bytes arrive, counted against its connection's share of the
// process's FrameBudget as they are made room for (a peer that declares much and sends little holds only what it sent), and given back
// to the system when the frame is done with (the heap would keep them, and many large frames would leave the
// process large).

#include "Platform/Com/local/FrameBudget.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace com {

class FrameBuffer {
public:
    FrameBuffer() = default;
    // A small frame's bytes, held as if received.
    static FrameBuffer holding(std::span<const std::uint8_t> bytes);
    ~FrameBuffer();
    FrameBuffer(FrameBuffer&& other) noexcept;
    FrameBuffer& operator=(FrameBuffer&& other) noexcept;
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // Makes room for size bytes of a frame of finalSize, keeping those there, counted against the share of the
    // connection that receives it; false when the budget did not allow it before the deadline or abandoned said
    // so while it waited, or the system gave no memory.
    bool grow(std::size_t size, std::size_t finalSize, std::chrono::steady_clock::time_point deadline,
              const std::function<bool()>& abandoned, const std::shared_ptr<FrameBudget::Peer>& connection);

    std::uint8_t* data();
    std::size_t size() const { return m_size; }
    std::span<const std::uint8_t> bytes() const;

private:
    // Gives back the pages and the budget they were counted as.
    void release();

    std::vector<std::uint8_t> m_small;
    void* m_pages = nullptr;
    std::size_t m_pageBytes = 0;
    std::shared_ptr<FrameBudget::Peer> m_connection;
    std::size_t m_counted = 0;
    std::size_t m_size = 0;
};

} // namespace com
