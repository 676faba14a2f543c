#pragma once
// One connection between two processes, serving calls both ways. Each side keeps:
// - the objects it has handed to the peer (exports), each with the number of references the peer holds;
//   all of them are let go when the connection closes, so a peer that dies is dropped by itself;
// - a proxy per peer object it holds (RemoteObject), which holds the references it received and gives them
//   back in one release frame when its last local reference goes.
// An interface pointer crosses as the sender's export id, or, when the sender passes back a proxy of the
// receiver's own object, as that object's id, so that the receiver gets its own object and no proxy chain.
// Frames are received by a thread of the connection; calls and releases run in the Apartment.

#include "Platform/Com/local/CallReply.h"
#include "Platform/Com/local/Frame.h"
#include "Platform/Com/local/QueuedWork.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/types.h>
#include <set>
#include <thread>

namespace com {

class DecodeAllowance;
class FrameSocket;
class RemoteObject;
class WireReader;
class WireWriter;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // Takes over a connected socket and starts receiving.
    static std::shared_ptr<Connection> start(int descriptor);
    // The same for a client a server has accepted, whose first frame it has received: the client's frames are read
    // only while the connections of its process leave less than their share of replies unread (UnreadReplies).
    // Only a server holds its peer to that share: a client that did too could wait on a server that waits on it.
    static std::shared_ptr<Connection> serve(int descriptor, Frame first);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Calls the peer's object and serves incoming work while it waits. parameters may be null; the values of
    // its VT_BYREF arguments travel both ways. RPC_E_DISCONNECTED when the peer has gone, RPC_E_TIMEOUT when it
    // did not answer within the call time-out, E_INVALIDARG when the call is too large for a frame and
    // DISP_E_BADVARTYPE (argumentError the index) for a value of a kind the channel does not carry.
    CallReply call(std::uint64_t objectId, CallOperation operation, REFIID iid, DISPID dispid, WORD flags,
                   const DISPPARAMS* parameters);
    // The same with a wait of its own in place of the call time-out.
    CallReply callWithin(std::chrono::milliseconds limit, std::uint64_t objectId, CallOperation operation,
                         REFIID iid, DISPID dispid, WORD flags, const DISPPARAMS* parameters);
    // The same call in two steps: sent now, its reply awaited later (serving incoming work meanwhile).
    // sendStall, for a caller that may send a large call to a slow peer: the sending goes on while the peer keeps
    // reading, and is cut (closing the connection) when it reads next to nothing for that long (FrameDeadline).
    // flags may hold callWithoutReply: the peer runs the call in its turn and sends nothing back, and finish
    // gives S_OK once the call was sent, RPC_E_DISCONNECTED when it could not be, without waiting.
    PendingCall begin(std::uint64_t objectId, CallOperation operation, REFIID iid, DISPID dispid, WORD flags,
                      const DISPPARAMS* parameters,
                      std::optional<std::chrono::milliseconds> sendStall = std::nullopt);
    CallReply finish(const PendingCall& pending, std::chrono::milliseconds limit);
    // Activates a class of the peer's class table.
    HRESULT activate(REFCLSID clsid, IUnknown** object);

    bool isClosed() const;
    // Whether the peer has activated a class through this connection: a server keeps a connection that has
    // not only for a bound.
    bool hasActivated() const { return m_activated; }
    // The peer's process, as its credentials told when the connection began (0 when they could not be read):
    // bounds shared by peers give each process its share.
    pid_t peerProcess() const { return m_peerProcess; }
    // Whether the peer has stopped reading what it is sent: its process is stopped, or it has left frames unread
    // for longer than one that keeps reading, however slowly, ever does. No time alone decides it.
    bool peerHasStoppedReading() const;
    // Whether the peer holds any object of this side.
    bool holdsObjects() const;
    // Since when the peer has had all it sent served and sent no whole frame more (bytes of a frame not yet
    // whole do not count); nothing while work of it waits or runs. A server that runs out of slots takes them
    // from the peers idle longest.
    std::optional<std::chrono::steady_clock::time_point> idleSince() const;
    // Ends the connection: both sides' waiting calls fail and the peer drops what it held of this side.
    void close();

    // Runs task on the owner thread once the connection has closed (at once when it has already).
    void whenClosed(std::thread::id owner, std::function<void()> task);

    // Used by RemoteObject when its last local reference goes.
    void forgetProxy(std::uint64_t objectId, RemoteObject* proxy, std::uint32_t references);

private:
    struct Export {
        ComPtr<IUnknown> object;
        std::uint32_t references = 0;
        // The thread that created the object: the only one its incoming calls and its release run on.
        std::thread::id owner;
    };

    explicit Connection(int descriptor);
    static std::shared_ptr<Connection> begin(int descriptor, std::optional<Frame> first);

    void receiveLoop();
    // The peer's next frame, once the connections of its process leave less than their share of replies unread.
    std::optional<Frame> nextFrame();
    void receive(Frame frame);
    // Waits until the peer's work waiting to be served, and the process's (QueuedWork), leave room, then counts
    // cost more of it.
    QueuedWork admit(std::size_t cost);
    void served(std::size_t cost);
    bool closing() const;
    void heard();
    void finishedServing();
    // The request, or the failure that keeps it from being sent.
    std::optional<std::vector<std::uint8_t>> callPayload(std::uint64_t callId, std::uint64_t objectId,
                                                         CallOperation operation, REFIID iid, DISPID dispid,
                                                         WORD flags, const DISPPARAMS* parameters,
                                                         CallReply& refusal);
    // Serves incoming work until the reply comes; nothing when the connection closed or the time ran out first.
    std::optional<FrameBuffer> awaitReply(std::uint64_t callId, std::chrono::milliseconds limit);
    // The thread that an incoming call or release for the object must run on; none for activation.
    std::optional<std::thread::id> ownerOf(std::uint64_t objectId);
    CallReply readReply(std::span<const std::uint8_t> payload, UINT argumentCount);
    void storeReply(FrameBuffer payload);
    // Where every incoming call is dispatched to its object.
    // Lets go of the payload's bytes once the call's values are read.
    void serveCall(FrameBuffer& payload);
    void refuse(const Frame& frame);
    CallReply perform(std::uint64_t objectId, CallOperation operation, REFIID iid, DISPID dispid, WORD flags,
                      DISPPARAMS& parameters);
    // Nothing for a call whose caller wants no reply (none).
    void sendReply(std::optional<std::uint64_t> callId, const CallReply& reply, const DISPPARAMS& parameters);
    std::vector<std::uint8_t> replyPayload(std::uint64_t callId, const CallReply& reply, const DISPPARAMS& parameters);
    void releaseExport(std::span<const std::uint8_t> payload);
    void dropExports();

    // False for a value of a kind the channel does not carry (nothing usable was written).
    bool writeVariant(WireWriter& writer, const VARIANT& value);
    // Empty once the allowance is exceeded: the caller stops reading and fails the one call.
    VARIANT readVariant(WireReader& reader, DecodeAllowance& allowance);
    void writeObject(WireWriter& writer, IUnknown* object);
    ComPtr<IUnknown> readObject(WireReader& reader);
    std::uint64_t exportObject(IUnknown* object);
    ComPtr<IUnknown> exportedObject(std::uint64_t objectId);
    ComPtr<IUnknown> importObject(std::uint64_t objectId);

    std::unique_ptr<FrameSocket> m_socket;
    // The user of the peer process, told to the objects whose calls it makes.
    std::optional<uid_t> m_peerUser;
    pid_t m_peerProcess;
    std::atomic<std::uint64_t> m_nextCallId{1};
    std::atomic<bool> m_activated{false};
    // Set before receiving begins.
    bool m_heldToShare = false;
    // Guarded by the Apartment's lock, under which waiting callers look for their reply. A reply to no call
    // that is waiting (a late one, or one a peer made up) is dropped.
    std::set<std::uint64_t> m_waitingCalls;
    std::map<std::uint64_t, FrameBuffer> m_replies;
    // Guarded by the Apartment's lock too.
    std::vector<std::pair<std::thread::id, std::function<void()>>> m_closeTasks;
    bool m_closed = false;
    // Its part of what the process's connections have waiting (the same bytes as m_queuedBytes).
    const std::shared_ptr<QueuedWork::Peer> m_queuedWork = QueuedWork::newPeer();
    // Guarded by m_queueMutex.
    mutable std::mutex m_queueMutex;
    std::condition_variable m_queueDrained;
    std::size_t m_queuedBytes = 0;
    std::size_t m_framesUnderWay = 0;
    std::chrono::steady_clock::time_point m_lastHeard = std::chrono::steady_clock::now();
    bool m_closing = false;
    // Guarded by m_objectsMutex.
    mutable std::mutex m_objectsMutex;
    std::map<std::uint64_t, Export> m_exports;
    std::map<IUnknown*, std::uint64_t> m_exportIds;
    std::uint64_t m_nextExportId = 1;
    std::map<std::uint64_t, RemoteObject*> m_proxies;
};

} // namespace com
