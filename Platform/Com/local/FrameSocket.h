#pragma once
// A connected Unix socket that carries frames: a 4-byte length, a 1-byte kind, the payload. Sending is safe
// from several threads (FrameSender); one thread receives.

#include "Platform/Com/local/Frame.h"
#include "Platform/Com/local/FrameBudget.h"
#include "Platform/Com/local/FrameDeadline.h"
#include "Platform/Com/local/FrameSender.h"

#include <chrono>
#include <memory>
#include <optional>

namespace com {

class FrameSocket {
public:
    // Takes over the descriptor.
    explicit FrameSocket(int descriptor);
    ~FrameSocket();
    FrameSocket(const FrameSocket&) = delete;
    FrameSocket& operator=(const FrameSocket&) = delete;

    // A frame not sent whole within the frame completion time, or by the deadline, ends the connection: the
    // stream cannot carry another frame after a part of one. A frame with a fixed deadline waits for the frames
    // before it (being sent, or handed over and waiting) only until then; one whose deadline follows progress
    // waits for them to end.
    bool send(FrameKind kind, const std::vector<std::uint8_t>& payload);
    bool send(FrameKind kind, const std::vector<std::uint8_t>& payload, FrameDeadline deadline);
    // For a thread that must not wait on this peer, such as one serving many: see FrameSender::post.
    bool post(FrameKind kind, std::vector<std::uint8_t> payload,
              std::optional<std::vector<std::uint8_t>> inItsPlace = std::nullopt);
    // Whether the peer has left frames queued for it unread for longer than their stall (FrameSender).
    bool peerHasStoppedTaking() const { return m_sender.peerHasStoppedTaking(); }
    // Blocks for the next frame; nothing when the other end closed, sent something that is not a frame, or
    // stalled in the middle of one. A frame whose bytes cannot be held comes refused (Frame::refused).
    std::optional<Frame> receive();
    // Wakes the receiving thread and makes further sends fail; the descriptor stays until destruction.
    void shutdown();
    // Whether the peer had closed its end (or this side was shut down) by the time the last frame was
    // received: it will read no answer. For the receiving thread.
    bool peerHasGone() const { return m_peerGone; }
    // Whether the peer has closed its end by now, for a thread that waits before it receives more.
    bool peerHasHungUp() const;

private:
    // Without a deadline, waits as long as the peer is quiet between frames.
    bool readExactly(std::uint8_t* target, std::size_t size,
                     std::optional<std::chrono::steady_clock::time_point> deadline);
    // Reads past size bytes, holding none of them; false when they did not come before the deadline.
    bool skip(std::size_t size, FrameDeadline& deadline);
    // Whether the peer has shut its side with fewer unread bytes than the frame still needs.
    bool peerCannotComplete(std::size_t stillExpected) const;

    int m_descriptor;
    bool m_peerGone = false;
    // The connection's share of the frame bytes the process holds; the frames it received may outlive it.
    const std::shared_ptr<FrameBudget::Peer> m_frames = FrameBudget::newPeer();
    FrameSender m_sender;
};

} // namespace com
