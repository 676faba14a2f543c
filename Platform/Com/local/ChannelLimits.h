#pragma once
// The bounds of the local-server channel, kept in one place. A peer may be slow, stopped or hostile: every
// wait on it ends within one of these. The defaults can be changed for a process by the environment
// ("KELVANE_CALL_TIMEOUT_MS", "KELVANE_ACTIVATION_TIMEOUT_MS", "KELVANE_EVENT_TIMEOUT_MS", read once) or by the
// setters (tests).

#include <chrono>
#include <cstddef>

namespace com {

class ChannelLimits {
public:
    // The longest wait for the reply to a call; the caller gets RPC_E_TIMEOUT after it.
    static std::chrono::milliseconds callTimeout();
    static void setCallTimeout(std::chrono::milliseconds limit);
    // The longest wait for a server program to answer an activation, its start included.
    static std::chrono::milliseconds activationTimeout();
    static void setActivationTimeout(std::chrono::milliseconds limit);
    // The longest a server keeps a connection that has not activated a class once it has had its answers, and
    // one waiting in line that has sent nothing: a peer that connects and stays silent, or speaks once and
    // then waits, holds a place no longer than this. Kept well
    // below the activation time-out, so that a client waiting behind such peers is still served within its
    // own bound.
    static std::chrono::milliseconds firstActivation();
    static void setFirstActivation(std::chrono::milliseconds limit);

    // The longest wait of an event source for a sink in another process (EventCall): for its answer, and for
    // each frameProgress bytes of the event while it is being sent (FrameDeadline).
    static std::chrono::milliseconds eventTimeout();
    static void setEventTimeout(std::chrono::milliseconds limit);
    // The least a peer that is sent a frame must take of it, or that sends a frame must send of it, within each
    // stall to keep its connection: far below what a process moves, even on a loaded machine, and far above what a
    // peer that trickles does.
    static constexpr std::size_t frameProgress = 64 * 1024;
    // The longest wait for a started server program to listen on its socket.
    static constexpr std::chrono::milliseconds serverStart{5000};
    // Once a frame has begun, the rest of it must come at frameProgress bytes within each such time.
    static constexpr std::chrono::milliseconds frameCompletion{10000};
    // Connections a server reads at once that have not activated a class yet, and connections it serves at
    // once in all (each holds a thread). A connection is read only once a whole first frame of it has
    // arrived (FirstFrame); until then, and while these are taken, it waits, holding only its descriptor and
    // those few bytes, up to waitingConnections of them. When the waiting line is full, a connection in it
    // without a whole frame makes room for a new one (the oldest of the process holding the most places):
    // peers that connect and stay silent or send a byte now and then, however often they come back, never
    // keep out a client that speaks. When every one in
    // line has spoken, the process holding the most places gives up its newest for a newcomer of a process
    // that holds fewer. No process is read on more than connectionsPerProcess connections at once or served
    // on more than clientsPerProcess, so that one process cannot take every slot; and since a local user may
    // start processes at will, a client whose slot is taken has it from the peer idle longest among its holders
    // (ServingSlots).
    static constexpr std::size_t maximumConnections = 64;
    static constexpr std::size_t maximumClients = 1024;
    static constexpr std::size_t connectionsPerProcess = maximumConnections / 4;
    static constexpr std::size_t clientsPerProcess = maximumClients / 4;
    static constexpr std::size_t waitingConnections = 256;
    // The descriptors a server program keeps free for its own files and sockets besides those its connections
    // may hold at most; it raises its own limit to allow them all.
    static constexpr std::size_t descriptorsBesideConnections = 256;
    // The largest first frame a waiting connection may send: a client's activation takes a few dozen bytes.
    static constexpr std::size_t firstFrameBytes = 4096;
    // How often a server closes the connections whose peers have gone, when nothing else wakes it.
    static constexpr std::chrono::milliseconds reapInterval{1000};
    // The bytes of frames held by all the connections of a process (being received or waiting to be served);
    // beyond them the receivers read no more until some are served or dropped, so that many peers sending
    // large frames at once hold a bounded amount. A frame counts the bytes it has received and a receiveChunk
    // ahead, not the length its peer declares, so that peers that trickle hold only what they sent; its first
    // receiveChunk bytes are not counted: small calls are served whatever large ones wait. A call whose frame cannot have its bytes within its
    // bound, or never could, is refused with E_OUTOFMEMORY and its reason; the connection stays.
    static std::size_t frameBytesInFlight();
    static void setFrameBytesInFlight(std::size_t bytes);
    static constexpr std::size_t defaultFrameBytesInFlight = 256 * 1024 * 1024;
    // What the calls and releases a connection has waiting to be served may cost (their bytes and
    // queuedTaskBytes each); beyond it its receiving thread reads no more until some are served, so a peer that
    // floods holds a bounded amount.
    static constexpr std::size_t queuedBytes = 16 * 1024 * 1024;
    // What the calls and releases all the connections of a process have waiting may cost together (QueuedWork),
    // so that many peers that flood hold no more than this between them; a connection whose own waiting work
    // costs less than queuedWorkFloor is read whatever the others hold, so that a client is served meanwhile.
    static std::size_t queuedWorkBytes();
    static void setQueuedWorkBytes(std::size_t bytes);
    static constexpr std::size_t defaultQueuedWorkBytes = 64 * 1024 * 1024;
    static constexpr std::size_t queuedWorkFloor = 64 * 1024;
    // What a call or release waiting to be served takes in memory besides its frame's bytes: its task, the
    // frame's record and their places in the queues.
    static constexpr std::size_t queuedTaskBytes = 512;
    // The bytes of replies and releases a connection may hold for a peer that does not read them (FrameSender);
    // a reply that would leave more waiting goes as the refusal of its call (E_OUTOFMEMORY), and a peer that leaves
    // more unread of the frames that fit is dropped. One frame goes whatever its size when none waits before it.
    static constexpr std::size_t unreadFrameBytes = 4 * 1024 * 1024;
    // What the connections of all processes may leave unread together (UnreadReplies), each process having a
    // share of it (divided among the processes that leave bytes unread): the connections of a process beyond its
    // share while all together are beyond this are read no further until their peers read. Far more than clients
    // that wait for their replies ever leave, so that only processes that call without reading are held, and their
    // calls cost the server about this much however many processes a peer starts.
    static std::size_t unreadBytes();
    static void setUnreadBytes(std::size_t bytes);
    static constexpr std::size_t defaultUnreadBytes = 4 * 1024 * 1024;
    // What the values of one frame may take once read (DecodeAllowance). The largest thing a client of ours
    // sends is one text as large as a frame, which reads into as many bytes; the rest leaves room for the
    // records of the values themselves, far more than any call of ours has.
    static constexpr std::size_t decodedFrameBytes = (64 + 4) * 1024 * 1024;
    // What the values of all the frames being read or served in a process may take at once (DecodeAllowance).
    static constexpr std::size_t decodedBytesInFlight = 256 * 1024 * 1024;
    // The bytes a receiver grows its buffer by as a frame's bytes arrive.
    static constexpr std::size_t receiveChunk = 64 * 1024;
    static constexpr std::chrono::milliseconds defaultCallTimeout{60000};
    static constexpr std::chrono::milliseconds defaultActivationTimeout{10000};
    static constexpr std::chrono::milliseconds defaultFirstActivation{4000};
    static constexpr std::chrono::milliseconds defaultEventTimeout{1000};
    static_assert(defaultFirstActivation * 2 < defaultActivationTimeout);
};

} // namespace com
