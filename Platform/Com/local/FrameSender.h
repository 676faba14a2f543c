#pragma once
// The sending side of a FrameSocket. Frames leave whole and in the order they were handed over, in one of two
// ways. send() writes the frame on the caller's own thread, waiting for the frames before it and for the peer
// within the frame's deadline. post() is for a caller that must never wait on one peer, such as the thread that
// serves the calls of many: the frame goes at once when the socket takes it; what the socket does not take waits in
// this socket's own queue and is sent by a thread of the socket's own as the peer reads. A frame that would leave
// more than ChannelLimits::unreadFrameBytes waiting goes as the smaller frame its sender gives in its place, such
// as the refusal of the one call it answers, so that a peer that reads keeps its connection whatever the sizes of
// its replies. A peer that leaves more than that bound of such frames unread, or takes next to nothing for the
// stall of a frame while that much waits for it, is dropped: the socket is shut down. No time decides that a peer
// with less waiting for it has gone.

#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/Frame.h"
#include "Platform/Com/local/FrameDeadline.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace com {

class FrameSender {
public:
    // The owner of the descriptor calls stop() before it closes it: once closed, its number may be another's.
    // peerProcess: whose share of unread bytes the queued frames count against (UnreadReplies). stall: what a peer
    // with frames queued up to its bound may take to take frameProgress bytes of them.
    FrameSender(int descriptor, pid_t peerProcess, std::chrono::milliseconds stall = ChannelLimits::frameCompletion)
        : m_descriptor(descriptor), m_peerProcess(peerProcess), m_stall(stall)
    {
    }
    ~FrameSender();
    FrameSender(const FrameSender&) = delete;
    FrameSender& operator=(const FrameSender&) = delete;

    // False when the frame was not sent whole by its deadline (the socket is then shut down: the stream cannot
    // carry another frame after a part of one), or the socket was shut down.
    bool send(FrameKind kind, const std::vector<std::uint8_t>& payload, FrameDeadline deadline);
    // Never waits on the peer; false when the frame will not go: the socket was shut down, or is now, for a
    // peer that leaves too much unread. inItsPlace: what goes instead when the frame would leave more than the
    // bound waiting; it is held to the bound only with the frames behind the one being sent, which is held to
    // its stall.
    bool post(FrameKind kind, std::vector<std::uint8_t> payload,
              std::optional<std::vector<std::uint8_t>> inItsPlace = std::nullopt);
    // Whether frames have waited in the queue while the socket took none of their bytes for longer than the stall:
    // the peer has stopped reading, as one that keeps reading, however slowly, never has.
    bool peerHasStoppedTaking() const;
    // Wakes the receiving thread and makes further sends fail; the descriptor stays.
    void shutdown();
    // Shuts the socket down and waits for the sending thread, which uses the descriptor no more.
    void stop();

private:
    // A frame on its way: its header, its payload (owned for a posted frame, the caller's for a sent one) and
    // how much of both the socket has taken.
    struct Outgoing {
        Outgoing(FrameKind kind, const std::vector<std::uint8_t>& payload);
        Outgoing(FrameKind kind, std::vector<std::uint8_t>&& payload);
        std::size_t size() const { return sizeof header + payloadSize; }
        bool whole() const { return sent == size(); }
        // What it holds while it waits in the queue.
        std::size_t queuedBytes() const { return sizeof(Outgoing) + size() - sent; }

        std::uint8_t header[FrameHeader::size];
        std::vector<std::uint8_t> owned;
        const std::uint8_t* payload;
        std::size_t payloadSize;
        std::size_t sent = 0;
        // What it was counted as when it was queued.
        std::size_t counted = 0;
    };
    // Who writes on the stream now: no frame may begin while another is written in part.
    enum class Writer { none, caller, queue };

    // Writes what the socket takes now of the frame; the bytes written, nothing when the stream broke.
    std::optional<std::size_t> writeAvailable(Outgoing& frame);
    enum class Written { whole, broken, stalled };
    // Writes the rest of the frame, waiting for the peer within the deadline.
    Written writeWhole(Outgoing& frame, FrameDeadline& deadline);
    // Writes the rest of a queued frame, waiting for the peer as its bound allows; false when it did not go whole.
    bool writeQueued(Outgoing& frame);
    // The thread that sends the queued frames.
    void sendQueued();
    // With the lock held.
    void queue(Outgoing&& frame);
    void giveUpStream();

    int m_descriptor;
    pid_t m_peerProcess;
    std::chrono::milliseconds m_stall;
    // The bytes of all frames the socket has taken, for a sender that waits for the stream while they go.
    std::atomic<std::uint64_t> m_bytesWritten = 0;
    // When the socket last took bytes (steady clock ticks).
    std::atomic<std::chrono::steady_clock::rep> m_lastTaken =
        std::chrono::steady_clock::now().time_since_epoch().count();
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    // Guarded by m_mutex.
    Writer m_writer = Writer::none;
    bool m_shut = false;
    std::deque<Outgoing> m_queue;
    std::size_t m_queuedBytes = 0;
    std::thread m_thread;
};

} // namespace com
