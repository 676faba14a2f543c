/*
 * Passes messages between numbered slots of one process, each slot having a queue, an answer
 * buffer and lists of subscribers. ipc_init must run before ipc_connect, which claims a slot under
 * the table semaphore. Sending stamps a header into the caller's buffer and queues a copy;
 * ipc_receive takes it out, and handles subscribe and cancel requests itself on the way.
 * ipc_distribute then follows the lists those requests built, while ipc_sendwait blocks on a
 * semaphore that ipc_answer posts. The shared table is guarded by one non-recursive mutex, so
 * helpers that lock it must not be called with it held.
 */
#include "SyntaxChecker/ipc.h"

#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgmcomtt.h"
#include "SyntaxChecker/pgmfail.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vq7 {

namespace {

constexpr const char* kIpcModuleName = "ipc";
// Codes 0 to IPC_SUB_CODE_MAX need one list each, and one more at the end holds the subscribers of
// code -1, meaning all codes.
constexpr int kSubscriptionLists = IPC_SUB_CODE_MAX + 2;
constexpr int kAllCodesList = IPC_SUB_CODE_MAX + 1;
constexpr int kQueueNumberBase = 2000;
constexpr int kAnswerSemaphoreBase = 3001;
constexpr int kCallSemaphoreBase = 3530;

using Message = std::vector<uint8_t>;

// A slot's message queue. Its two conditions stand for the controller's "_r" (a message arrived) and "_w" (a
// message was taken) events.
struct Queue {
    std::string name;
    // Zero or less means the queue has no limit and a sender does not wait for room.
    int maxmsg = 0;
    std::deque<Message> messages;
    std::condition_variable readable;
    std::condition_variable writable;
};

// One entry of a publisher's list. The user number is the subscriber's own and comes back to it in
// the header of each distributed message.
struct Subscription {
    int16_t subscriber;
    int16_t user;
};

struct Slot {
    char name[IPC_NAME_MAX + 1] = {};
    // Shared, so that a sender or receiver still waiting on the queue keeps it alive when a new
    // connect gives the slot another one.
    std::shared_ptr<Queue> queue;
    // Holds the reply to a call this slot itself made with ipc_sendwait, not a reply it gives to
    // others.
    uint8_t answer[IPC_MSG_MAX] = {};
    int answerSize = 0;
    // Starts at 0 and is posted by ipc_answer, whereas callSemaphore starts at 1 and admits one
    // ipc_sendwait of the slot at a time.
    SEM_ID answerSemaphore = nullptr;
    SEM_ID callSemaphore = nullptr;
    bool free = true;
    std::vector<Subscription> subscriptions[kSubscriptionLists];
};

struct SlotTable {
    // Serialises connects and is null until ipc_init has run, which makes ipc_connect fail before
    // then.
    SEM_ID semaphore = nullptr;
    int log = 0;
    int console = 0;
    Slot slots[IPC_SLOTS];
    FILE* logFile = nullptr;
    std::string logPath;
};

// Every change of the table, a slot or a queue happens under this lock (sends too: it stands for the
// controller's send lock and queue lock); queue waits wait on it.
std::mutex& state_lock()
{
    static std::mutex lock;
    return lock;
}

SlotTable& table()
{
    static SlotTable slots;
    return slots;
}

const char* status_text(int status)
{
    switch (status) {
    case IPC_ERR_SYSTEM: return "system error";
    case IPC_ERR_NAME: return "invalid slot name";
    case IPC_ERR_SIZE: return "error in message size";
    case IPC_ERR_EXISTS: return "slot already exists";
    case IPC_ERR_SLOT: return "invalid slot id";
    case IPC_ERR_SUBCODE: return "invalid subscribe code";
    case IPC_ERR_MSGTYPE: return "invalid message type";
    case IPC_ERR_TIMEOUT: return "timed out or param error";
    case IPC_ERR_FULL: return "can't create more slots";
    default: return "unknown error";
    }
}

// The attribute lets the compiler check the arguments against the format; it sits on a separate
// declaration because GCC does not accept it in this position on a definition.
std::string text_of(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string text_of(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = os_format(format, args);
    va_end(args);
    return text;
}

// Returns the status it was given, so that a caller can report and return in one statement.
int report_ipc_error(const std::string& description, int status)
{
    os_printf("IPCERR:%s(%d", description.c_str(), status);
    os_printf(";%s)\n", status_text(status));
    return status;
}

bool in_range(int slot)
{
    return slot >= 0 && slot < IPC_SLOTS;
}

bool connected(int slot)
{
    // The answer is a snapshot: the lock is released on return, and another thread may connect or
    // disconnect the slot right after.
    std::lock_guard<std::mutex> lock(state_lock());
    return in_range(slot) && !table().slots[slot].free;
}

// The name of a slot for reports; empty for a number outside the table.
std::string name_of(int slot)
{
    std::lock_guard<std::mutex> lock(state_lock());
    // The string is copied while the lock is still held, so the caller's text does not change when
    // the slot is reused.
    return in_range(slot) ? table().slots[slot].name : "";
}

bool valid_size(int size)
{
    return size >= IPC_MSG_MIN && size <= IPC_MSG_MAX;
}

bool valid_code(int code)
{
    return code >= -1 && code <= IPC_SUB_CODE_MAX;
}

int list_of(int code)
{
    // The code must have passed valid_code, since the result is used directly as an index into the
    // subscription lists.
    return code == -1 ? kAllCodesList : code;
}

// A wait of the time-out's kind on a condition: 0 none, -1 in rounds without end, else milliseconds.
template <typename Ready>
bool wait_for(std::unique_lock<std::mutex>& lock, std::condition_variable& condition, int timeout, Ready ready)
{
    if (timeout == OS_WAIT_FOREVER) {
        // Each round ends after IPC_WAIT_ROUND_MS even without a notification and tests the
        // predicate again. The mutex is released while the thread sleeps, so others can change the
        // queue.
        while (!condition.wait_for(lock, std::chrono::milliseconds(IPC_WAIT_ROUND_MS), ready)) {
        }
        return true;
    }
    // Zero, and negative values other than OS_WAIT_FOREVER, test the condition once and do not
    // block.
    if (timeout <= 0)
        return ready();
    return condition.wait_for(lock, std::chrono::milliseconds(timeout), ready);
}

bool wait_semaphore(SEM_ID semaphore, int timeout)
{
    if (timeout == OS_WAIT_FOREVER) {
        // Any failed wait, not just a time-out, leads to another round, so this form returns only
        // once the semaphore has been taken.
        while (os_sem_wait(semaphore, IPC_WAIT_ROUND_MS) != 0) {
        }
        return true;
    }
    return os_sem_wait(semaphore, timeout < 0 ? 0 : timeout) == 0;
}

std::string queue_name(int slot)
{
    // The process id is written in hex and the slot in decimal: process 6699 and slot 5 give
    // Q_1a2b_2005.
    return text_of("Q_%x_%d", static_cast<unsigned>(getpid()), kQueueNumberBase + slot);
}

bool queue_put(const std::shared_ptr<Queue>& queue, const Message& message, int timeout)
{
    if (queue == nullptr) {
        os_printf("OpenMsgQueue %s Error\n", "");
        return false;
    }
    std::unique_lock<std::mutex> lock(state_lock());
    // An unlimited queue skips the wait altogether; a full one waits for queue_get to signal
    // writable.
    const bool room = queue->maxmsg <= 0 ||
                      wait_for(lock, queue->writable, timeout,
                               [&] { return queue->messages.size() < static_cast<size_t>(queue->maxmsg); });
    if (!room) {
        // The name is copied before unlocking, so that the report neither reads shared data
        // unprotected nor holds up other threads.
        const std::string name = queue->name;
        lock.unlock();
        os_printf("WriteFile %s Error %d\n", name.c_str(), ETIMEDOUT);
        return false;
    }
    queue->messages.push_back(message);
    queue->readable.notify_all();
    return true;
}

bool queue_get(const std::shared_ptr<Queue>& queue, int timeout, Message* message)
{
    std::unique_lock<std::mutex> lock(state_lock());
    if (!wait_for(lock, queue->readable, timeout, [&] { return !queue->messages.empty(); }))
        return false;
    *message = std::move(queue->messages.front());
    // The front entry has been moved from and must go before the lock is released, or another
    // receiver could take an emptied message.
    queue->messages.pop_front();
    queue->writable.notify_all();
    return true;
}

IPC_HEADER header_of(const Message& message)
{
    IPC_HEADER header{};
    // Copying avoids reading the byte buffer through a struct pointer. The message must be at
    // least as long as the header.
    memcpy(&header, message.data(), sizeof header);
    return header;
}

void open_log(SlotTable& slots)
{
    // If the file was deleted from outside, the open stream would go on writing to a file nobody
    // can find by name, so it is closed and opened afresh. Called with the state lock held.
    const bool removed = slots.logFile != nullptr && !std::filesystem::exists(slots.logPath);
    if (slots.logFile != nullptr && !removed)
        return;
    if (slots.logFile != nullptr)
        fclose(slots.logFile);
    const std::string folder = pgm_work_folder();
    slots.logPath = folder.empty() ? std::string() : folder + "/ipc.log";
    slots.logFile = slots.logPath.empty() ? nullptr : fopen(slots.logPath.c_str(), "a");
}

void log_message(const IPC_HEADER& header)
{
    std::unique_lock<std::mutex> lock(state_lock());
    SlotTable& slots = table();
    // Logging costs one locked test when it is off. The slot numbers in the header index the table
    // directly, so callers must have checked them.
    if (slots.log != 1)
        return;
    open_log(slots);
    if (slots.logFile == nullptr) {
        lock.unlock();
        report_ipc_error("ipc_log, can't open or create log file", IPC_ERR_SYSTEM);
        return;
    }
    const std::string values =
        text_of("cmd: %d  user_def: %d  msg_type: %d", header.command, header.user, header.type);
    int written = 0;
    std::error_code sizeError;
    const auto logBytes = std::filesystem::file_size(slots.logPath, sizeError);
    // A failed size query counts as not too big, so the message is still logged.
    if (!sizeError && logBytes > static_cast<uintmax_t>(IPC_LOG_MAX_BYTES)) {
        written = fprintf(slots.logFile, "%s, -- file too big, no more log messages --\n", "");
        // The notice is the last line until ipc_logstart is called again; if the file is still too
        // big then, one more notice follows and logging stops again.
        slots.log = 0;
    } else {
        written = fprintf(slots.logFile, "%s, from: %s, to: %s,  %s\n", "", slots.slots[header.source].name,
                          slots.slots[header.destination].name, values.c_str());
    }
    // Flushing after each line also keeps the size on disk current for the next limit check. A
    // failed write skips the flush.
    const bool failed = written < 0 || fflush(slots.logFile) != 0;
    lock.unlock();
    if (failed)
        report_ipc_error("ipc_log, can't write to log file", IPC_ERR_SYSTEM);
}

std::shared_ptr<Queue> queue_of(int slot)
{
    std::lock_guard<std::mutex> lock(state_lock());
    return table().slots[slot].queue;
}

// Fills in the header and puts the message into the destination's queue; the caller has checked both slots.
bool put_message(int16_t type, int source, int destination, int command, int user, void* message, int size,
                 int timeout)
{
    // The header overwrites the start of the caller's buffer, so payload has to begin after it.
    // Numbers are cut to 16 bits: a command of 70000 arrives as 4464.
    IPC_HEADER header{type,
                      static_cast<int16_t>(destination),
                      static_cast<int16_t>(source),
                      static_cast<int16_t>(command),
                      static_cast<int16_t>(user),
                      static_cast<int16_t>(size)};
    memcpy(message, &header, sizeof header);
    // The queue owns its bytes, so the caller may reuse the buffer as soon as the send returns.
    const Message copy(static_cast<uint8_t*>(message), static_cast<uint8_t*>(message) + size);
    if (!queue_put(queue_of(destination), copy, timeout))
        return false;
    log_message(header);
    return true;
}

void release_semaphores(Slot& slot)
{
    if (slot.answerSemaphore != nullptr)
        os_sem_delete(slot.answerSemaphore);
    if (slot.callSemaphore != nullptr)
        os_sem_delete(slot.callSemaphore);
    // Null marks the semaphores as gone, which makes a second call harmless, for example when a
    // table is cleared twice.
    slot.answerSemaphore = nullptr;
    slot.callSemaphore = nullptr;
}

void clear_table(SlotTable& slots)
{
    // Queues are left in place and replaced when a slot is taken again. The caller holds the state
    // lock.
    for (Slot& slot : slots.slots) {
        release_semaphores(slot);
        slot.name[0] = '\0';
        slot.free = true;
        for (std::vector<Subscription>& list : slot.subscriptions)
            list.clear();
    }
    if (slots.semaphore != nullptr)
        os_sem_delete(slots.semaphore);
    slots.semaphore = nullptr;
    if (slots.logFile != nullptr)
        fclose(slots.logFile);
    slots.logFile = nullptr;
}

// Finds the slot to connect and fills it; called with the table semaphore held.
int take_slot(const char* name, int wanted, int maxmsg)
{
    std::lock_guard<std::mutex> lock(state_lock());
    SlotTable& slots = table();
    int chosen = wanted;
    // Names are unique among connected slots, so a duplicate is refused even when the wanted slot
    // itself is free.
    for (int n = 0; n < IPC_SLOTS; ++n) {
        if (!slots.slots[n].free && strcmp(slots.slots[n].name, name) == 0)
            return IPC_ERR_EXISTS;
    }
    if (wanted >= 0 && !slots.slots[wanted].free)
        return IPC_ERR_EXISTS;
    if (wanted == -1) {
        // Searches from the highest number down, so the first automatic connect gets IPC_SLOTS -
        // 1. With no free slot the loop ends at -1.
        for (chosen = IPC_SLOTS - 1; chosen >= 0 && !slots.slots[chosen].free; --chosen) {
        }
        if (chosen < 0)
            return IPC_ERR_FULL;
    }
    Slot& slot = slots.slots[chosen];
    snprintf(slot.name, sizeof slot.name, "%s", name);
    for (std::vector<Subscription>& list : slot.subscriptions)
        list.clear();
    // A fresh queue keeps messages meant for the slot's former owner from reaching the new one.
    slot.queue = std::make_shared<Queue>();
    slot.queue->name = queue_name(chosen);
    slot.queue->maxmsg = maxmsg;
    // ipc_disconnect deletes only the answer semaphore, so the former owner's call semaphore may
    // still be here.
    release_semaphores(slot);
    slot.answerSemaphore = os_semb_create(0, 0, kAnswerSemaphoreBase + chosen);
    slot.callSemaphore = os_semb_create(0, 1, kCallSemaphoreBase + chosen);
    if (slot.answerSemaphore == nullptr || slot.callSemaphore == nullptr) {
        release_semaphores(slot);
        slot.name[0] = '\0';
        return IPC_ERR_SYSTEM;
    }
    slot.answerSize = 0;
    // Cleared last, so a failure above leaves the slot free for another attempt.
    slot.free = false;
    return chosen;
}

void subscribe(int publisher, const IPC_HEADER& header)
{
    if (!valid_code(header.command)) {
        pgm_sys_fail(kIpcModuleName, __LINE__);
        return;
    }
    std::lock_guard<std::mutex> lock(state_lock());
    // Entries are not checked for duplicates: subscribing twice to a code, or to a code and to all
    // codes, delivers each such message twice.
    table().slots[publisher].subscriptions[list_of(header.command)].push_back({header.source, header.user});
}

void remove_subscriber(std::vector<Subscription>& list, int subscriber)
{
    std::erase_if(list, [&](const Subscription& s) { return s.subscriber == subscriber; });
}

void cancel(int publisher, const IPC_HEADER& header)
{
    if (!valid_code(header.command)) {
        pgm_sys_fail(kIpcModuleName, __LINE__);
        return;
    }
    std::lock_guard<std::mutex> lock(state_lock());
    Slot& slot = table().slots[publisher];
    // Cancelling one code leaves a subscription to all codes in force, while -1 clears the
    // subscriber from every list.
    if (header.command != -1) {
        remove_subscriber(slot.subscriptions[header.command], header.source);
        return;
    }
    for (std::vector<Subscription>& list : slot.subscriptions)
        remove_subscriber(list, header.source);
}

// The subscribers of a code and of all codes; subscriptions of slots that were freed are dropped.
std::vector<Subscription> subscribers(int publisher, int code)
{
    std::lock_guard<std::mutex> lock(state_lock());
    Slot& slot = table().slots[publisher];
    std::vector<Subscription> reached;
    // Code 3 visits list 3 and then the all-codes list. Code -1 maps to the all-codes list at
    // once, and the break keeps it from being gathered twice.
    for (int list : {list_of(code), kAllCodesList}) {
        std::vector<Subscription>& subscriptions = slot.subscriptions[list];
        std::erase_if(subscriptions, [](const Subscription& s) { return table().slots[s.subscriber].free; });
        reached.insert(reached.end(), subscriptions.begin(), subscriptions.end());
        if (list == kAllCodesList)
            break;
    }
    // Handing back a copy lets ipc_distribute send without holding the lock, which queue_put takes
    // itself.
    return reached;
}

// Subscribe and cancel requests travel through the publisher's ordinary queue. Success means the
// request is queued; it takes effect when the publisher next reaches it in ipc_receive.
int send_control(int16_t type, const char* operation, int subscriber, int publisher, int code, int user, int timeout)
{
    const std::string values = text_of(":\n>From%d(%s)to%d(%s):sub=%d:", subscriber, name_of(subscriber).c_str(),
                                       publisher, name_of(publisher).c_str(), code);
    const std::string withUser = type == IPC_MSG_SUBSCRIBE ? values + text_of("ud=%d:", user) : values;
    if (!connected(subscriber) || !connected(publisher))
        return report_ipc_error(operation + withUser, IPC_ERR_SLOT);
    if (!valid_code(code))
        return report_ipc_error(operation + withUser, IPC_ERR_SUBCODE);
    IPC_HEADER message{};
    if (!put_message(type, subscriber, publisher, code, user, &message, IPC_MSG_MIN, timeout))
        return report_ipc_error(std::string(operation) + ", send message" + withUser, IPC_ERR_TIMEOUT);
    return 0;
}

} // namespace

const char* ipc_version()
{
    // Built once and kept, so the returned pointer stays valid after the call.
    static const std::string line = os_version_line(kIpcModuleName, "1.34");
    return line.c_str();
}

int ipc_init()
{
    std::lock_guard<std::mutex> lock(state_lock());
    SlotTable& slots = table();
    // Connected slots are dropped and their semaphores deleted, so calling this again disconnects
    // everyone.
    clear_table(slots);
    slots.log = 0;
    slots.console = 0;
    slots.semaphore = os_semb_create(0, 1, OS_SEMID_MSGSLOTS);
    if (slots.semaphore == nullptr) {
        os_printf("IPCERR:%s(%d;%s)\n", "ipc_init, create semaphore", IPC_ERR_SYSTEM, status_text(IPC_ERR_SYSTEM));
        return IPC_ERR_SYSTEM;
    }
    return 0;
}

int ipc_cleanup()
{
    std::lock_guard<std::mutex> lock(state_lock());
    clear_table(table());
    return 0;
}

int ipc_show()
{
    os_printf("SlotName qSize msgSize msqCurr WaitTid\n");
    return 0;
}

int ipc_logstart()
{
    std::lock_guard<std::mutex> lock(state_lock());
    // Only sets the flag; the file is opened when the next message is logged.
    table().log = 1;
    return 0;
}

int ipc_logstop()
{
    std::lock_guard<std::mutex> lock(state_lock());
    SlotTable& slots = table();
    slots.log = 0;
    if (slots.logFile != nullptr)
        fclose(slots.logFile);
    slots.logFile = nullptr;
    return 0;
}

int ipc_consol(int value)
{
    std::lock_guard<std::mutex> lock(state_lock());
    table().console = value;
    return 0;
}

int ipc_connect(const char* name, int slot, int maxmsg, int maxsize)
{
    const char* shown = name != nullptr ? name : "";
    const std::string values = text_of(":\n>Name=%s:id=%d:maxmsg=%d:maxsize=%d:", shown, slot, maxmsg, maxsize);
    if (name == nullptr || strlen(name) > IPC_NAME_MAX)
        return report_ipc_error("ipc_connect, name to long" + values, IPC_ERR_NAME);
    if (!valid_size(maxsize))
        return report_ipc_error("ipc_connect" + values, IPC_ERR_SIZE);
    if (slot < -1 || slot >= IPC_SLOTS)
        return report_ipc_error("ipc_connect" + values, IPC_ERR_SLOT);
    SEM_ID semaphore = nullptr;
    {
        // Only the handle is read under the mutex. Waiting with the mutex held would block the
        // semaphore's holder, which needs it in take_slot.
        std::lock_guard<std::mutex> lock(state_lock());
        semaphore = table().semaphore;
    }
    if (semaphore == nullptr || os_sem_wait(semaphore, IPC_CONNECT_WAIT_MS) != 0)
        return report_ipc_error("ipc_connect, wait on semaphore" + values, IPC_ERR_SYSTEM);
    const int result = take_slot(name, slot, maxmsg);
    // Posted before the result is examined, so that a refused connect also lets the next one in.
    if (os_sem_post(semaphore) != 0)
        return report_ipc_error("ipc_connect, release semaphore" + values, IPC_ERR_SYSTEM);
    if (result == IPC_ERR_SYSTEM)
        return report_ipc_error("ipc_connect, create semaphore" + values, result);
    if (result < 0)
        return report_ipc_error("ipc_connect" + values, result);
    return result;
}

int ipc_disconnect(int slot)
{
    // Built before locking because name_of takes the same mutex.
    const std::string values = text_of(":\n>%d(%s):", slot, name_of(slot).c_str());
    std::unique_lock<std::mutex> lock(state_lock());
    if (!in_range(slot) || table().slots[slot].free) {
        lock.unlock();
        return report_ipc_error("ipc_disconnect" + values, IPC_ERR_SLOT);
    }
    Slot& entry = table().slots[slot];
    // If the delete fails the slot stays connected and the caller can try again.
    if (entry.answerSemaphore != nullptr && os_sem_delete(entry.answerSemaphore) != 0) {
        lock.unlock();
        return report_ipc_error("ipc_disconnect, remove semaphore" + values, IPC_ERR_SYSTEM);
    }
    entry.answerSemaphore = nullptr;
    entry.name[0] = '\0';
    entry.free = true;
    return 0;
}

int ipc_slotid(const char* name)
{
    std::lock_guard<std::mutex> lock(state_lock());
    // A null name skips the loop and gives -1, the same as an unknown name.
    for (int n = 0; name != nullptr && n < IPC_SLOTS; ++n) {
        if (!table().slots[n].free && strcmp(table().slots[n].name, name) == 0)
            return n;
    }
    return -1;
}

const char* ipc_slotname(int slot)
{
    std::lock_guard<std::mutex> lock(state_lock());
    // The pointer leads into the table, so the text changes when the slot is disconnected or taken
    // again.
    return in_range(slot) && !table().slots[slot].free ? table().slots[slot].name : nullptr;
}

int ipc_slotlist(int mode, int* cursor)
{
    if (mode == 1) {
        *cursor = -1;
        return 0;
    }
    std::lock_guard<std::mutex> lock(state_lock());
    // Continues after the last slot returned. With slots 2 and 5 connected, successive calls give
    // 2, 5 and -1, and the next one starts over at 2.
    for (int n = *cursor < -1 ? 0 : *cursor + 1; n < IPC_SLOTS; ++n) {
        if (!table().slots[n].free) {
            *cursor = n;
            return n;
        }
    }
    *cursor = -1;
    return -1;
}

int ipc_send(int source, int destination, int command, int user, void* message, int size, int timeout)
{
    const std::string values =
        text_of(":\n>From%d(%s)to%d(%s):cmd=%d:ud=%d:size=%d", source, name_of(source).c_str(), destination,
                name_of(destination).c_str(), command, user, size);
    // The sender only needs a number inside the table, whereas the destination must be connected.
    if (!in_range(source) || !connected(destination))
        return report_ipc_error("ipc_send" + values, IPC_ERR_SLOT);
    if (!valid_size(size) || message == nullptr)
        return report_ipc_error("ipc_send" + values, IPC_ERR_SIZE);
    if (!put_message(IPC_MSG_SEND, source, destination, command, user, message, size, timeout))
        return report_ipc_error("ipc_send, send message" + values, IPC_ERR_TIMEOUT);
    return 0;
}

int ipc_broadcast(int source, int command, int user, void* message, int size, int timeout)
{
    const std::string values = text_of(":\n>From%d(%s):cmd=%d:ud=%d:size=%d", source, name_of(source).c_str(),
                                       command, user, size);
    if (!in_range(source))
        return report_ipc_error("ipc_broadcast" + values, IPC_ERR_SLOT);
    if (!valid_size(size) || message == nullptr)
        return report_ipc_error("ipc_broadcast" + values, IPC_ERR_SIZE);
    bool failed = false;
    // The sender gets its own broadcast if it is connected. A full queue does not stop the rest,
    // and the time-out applies to each destination separately.
    for (int destination = 0; destination < IPC_SLOTS; ++destination) {
        if (connected(destination) &&
            !put_message(IPC_MSG_BROADCAST, source, destination, command, user, message, size, timeout))
            failed = true;
    }
    return failed ? report_ipc_error("ipc_broadcast, send message" + values, IPC_ERR_TIMEOUT) : 0;
}

int ipc_receive(int slot, void* buffer, int bufferSize, int timeout, int* source, int* command, int* type, int* user)
{
    const auto values = [&](const IPC_HEADER& h) {
        return text_of(":\n>%d(%s)from%d(%s):cmd=%d:ud=%d:size=%d:", slot, name_of(slot).c_str(), h.source,
                       name_of(h.source).c_str(), h.command, h.user, h.size);
    };
    if (!connected(slot))
        return report_ipc_error("ipc_receive" + values(IPC_HEADER{}), IPC_ERR_SLOT);
    if (bufferSize < IPC_MSG_MIN || buffer == nullptr)
        return report_ipc_error("ipc_receive" + values(IPC_HEADER{}), IPC_ERR_SIZE);
    // Fetched once, so this call stays with the same queue even if the slot is reconnected while
    // it waits.
    const std::shared_ptr<Queue> queue = queue_of(slot);
    Message message;
    for (;;) {
        // Running out of time is returned without a report. Each control message handled below
        // starts the time-out anew, so the whole call can last longer than timeout.
        if (!queue_get(queue, timeout, &message))
            return IPC_ERR_TIMEOUT;
        const IPC_HEADER header = header_of(message);
        if (header.type == IPC_MSG_SUBSCRIBE) {
            subscribe(slot, header);
            continue;
        }
        if (header.type == IPC_MSG_SUBCANCEL) {
            cancel(slot, header);
            continue;
        }
        if (header.type < IPC_MSG_SEND || header.type > IPC_MSG_DISTRIBUTE)
            return report_ipc_error("ipc_receive" + values(header), IPC_ERR_MSGTYPE);
        *source = header.source;
        *command = header.command;
        *type = header.type;
        *user = header.user;
        // A short buffer gets only the first part, but the full size is returned: 50 bytes into a
        // buffer of 20 copies 20 and returns 50, which tells the caller of the cut.
        memcpy(buffer, message.data(), std::min(message.size(), static_cast<size_t>(bufferSize)));
        return static_cast<int>(message.size());
    }
}

int ipc_sendwait(int source, int destination, int command, void* message, int size, void* answer, int answerSize,
                 int timeout)
{
    const std::string values = text_of(":\n>From%d(%s)to%d(%s):cmd=%d:size=%d:", source, name_of(source).c_str(),
                                       destination, name_of(destination).c_str(), command, size);
    if (!connected(source) || !connected(destination))
        return report_ipc_error("ipc_sendwait" + values, IPC_ERR_SLOT);
    if (!valid_size(size) || message == nullptr || answerSize < IPC_MSG_MIN || answer == nullptr)
        return report_ipc_error("ipc_sendwait" + values, IPC_ERR_SIZE);
    SEM_ID call = nullptr;
    SEM_ID answered = nullptr;
    {
        std::lock_guard<std::mutex> lock(state_lock());
        call = table().slots[source].callSemaphore;
        answered = table().slots[source].answerSemaphore;
    }
    // One call of a slot at a time; a caller that cannot have its turn within its time-out gives up.
    if (!wait_semaphore(call, timeout))
        return report_ipc_error("ipc_sendwait" + values, IPC_ERR_TIMEOUT);
    int16_t user = 0;
    // There is no user parameter, so the number already in the caller's header is read out and
    // put_message writes it back.
    memcpy(&user, static_cast<uint8_t*>(message) + offsetof(IPC_HEADER, user), sizeof user);
    // Takes away a post left by an answer that came after an earlier call had timed out; otherwise
    // this call would return at once with that old answer.
    os_sem_wait(answered, 0);
    int result = 0;
    if (!put_message(IPC_MSG_SENDWAIT, source, destination, command, user, message, size, timeout)) {
        result = report_ipc_error("ipc_sendwait, send message" + values, IPC_ERR_TIMEOUT);
    } else if (!wait_semaphore(answered, timeout)) {
        // Only a limited wait that ran out is reported; with a zero time-out the status comes back
        // silently.
        result = timeout > 0 ? report_ipc_error("ipc_sendwait, wait for message" + values, IPC_ERR_TIMEOUT)
                             : IPC_ERR_TIMEOUT;
    } else {
        std::unique_lock<std::mutex> lock(state_lock());
        const Slot& slot = table().slots[source];
        const int answerBytes = slot.answerSize;
        // An answer too large for the caller's buffer is refused whole, not cut as in ipc_receive.
        if (answerBytes >= IPC_MSG_MIN && answerBytes <= answerSize) {
            memcpy(answer, slot.answer, static_cast<size_t>(answerBytes));
            result = answerBytes;
        } else {
            lock.unlock();
            result = report_ipc_error("ipc_sendwait, answer" + values + text_of("%d", answerBytes), IPC_ERR_SIZE);
        }
    }
    // Reached on success and failure alike once the turn was taken; skipping it would block the
    // slot's later calls.
    os_sem_post(call);
    return result;
}

// The slot is the one that called ipc_sendwait, which the answering side gets as source from
// ipc_receive.
int ipc_answer(int slot, void* message, int size)
{
    const std::string values = text_of(":\n>To%d(%s):size=%d:", slot, name_of(slot).c_str(), size);
    if (!connected(slot))
        return report_ipc_error("ipc_answer" + values, IPC_ERR_SLOT);
    if (!valid_size(size) || message == nullptr)
        return report_ipc_error("ipc_answer" + values, IPC_ERR_SIZE);
    const int16_t size16 = static_cast<int16_t>(size);
    // Only the size field of the header is filled in; the other fields reach the caller as the
    // answering side left them.
    memcpy(static_cast<uint8_t*>(message) + offsetof(IPC_HEADER, size), &size16, sizeof size16);
    SEM_ID answered = nullptr;
    {
        std::lock_guard<std::mutex> lock(state_lock());
        Slot& entry = table().slots[slot];
        // Text and size are stored before the post below, so the woken caller finds a complete
        // answer.
        memcpy(entry.answer, message, static_cast<size_t>(size));
        entry.answerSize = size;
        answered = entry.answerSemaphore;
    }
    if (os_sem_post(answered) != 0)
        return report_ipc_error("ipc_answer, release semaphore" + values, IPC_ERR_SYSTEM);
    return 0;
}

int ipc_subscribe(int subscriber, int publisher, int code, int user, int timeout)
{
    return send_control(IPC_MSG_SUBSCRIBE, "ipc_subscribe", subscriber, publisher, code, user, timeout);
}

int ipc_subcancel(int subscriber, int publisher, int code, int timeout)
{
    // The user number is 0 because a cancel matches on the subscriber alone.
    return send_control(IPC_MSG_SUBCANCEL, "ipc_subcancel", subscriber, publisher, code, 0, timeout);
}

int ipc_distribute(int publisher, int code, void* message, int size, int timeout)
{
    const std::string values =
        text_of(":\n>From%d(%s):sub=%d:size=%d:", publisher, name_of(publisher).c_str(), code, size);
    if (!connected(publisher))
        return report_ipc_error("ipc_distribute" + values, IPC_ERR_SLOT);
    if (!valid_size(size) || message == nullptr)
        return report_ipc_error("ipc_distribute" + values, IPC_ERR_SIZE);
    if (!valid_code(code))
        return report_ipc_error("ipc_distribute" + values, IPC_ERR_SUBCODE);
    bool failed = false;
    // Each copy carries that subscriber's own user number. With no subscribers the loop does
    // nothing and the call succeeds, and one failed send does not stop the others.
    for (const Subscription& subscription : subscribers(publisher, code)) {
        if (!put_message(IPC_MSG_DISTRIBUTE, publisher, subscription.subscriber, code, subscription.user, message,
                         size, timeout))
            failed = true;
    }
    return failed ? report_ipc_error("ipc_distribute, send message" + values, IPC_ERR_TIMEOUT) : 0;
}

} // namespace vq7
