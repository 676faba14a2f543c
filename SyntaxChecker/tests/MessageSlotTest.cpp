/*
 * Exercises message slots within one process: connecting and naming them, sending, subscribing,
 * calls with an answer, and logging. Slots live in state shared by the process, which the fixture
 * sets up before each test and clears afterwards. Where a message must cross threads, the
 * receiving side runs in an async task with a bounded wait, and a timeout of 0 asks for an
 * immediate answer. Subscriptions take effect only when the publishing slot next receives, so
 * those tests poll the publisher in between.
 */
#include "Platform/Testing/BuildFolders.h"
#include "SyntaxChecker/ipc.h"

#include "Platform/Files/WholeFile.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "SyntaxChecker/pgmcomtt.h"
#include "SyntaxChecker/tests/TestTask.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

namespace vq7 {
namespace {

using testing_support::captured_stdout;

// Long enough for the other thread to be scheduled, short enough that a lost message fails the test soon.
constexpr int kCrossThreadWaitMs = 5000;

// The fields start at -1 so that a value the receive call did not fill in differs from the real
// slots, commands and types used here.
struct Received {
    int size = 0;
    int source = -1;
    int command = -1;
    int type = -1;
    int user = -1;
    uint8_t bytes[IPC_MSG_MAX] = {};
};

Received receive(int slot, int timeout)
{
    Received r;
    r.size = ipc_receive(slot, r.bytes, sizeof r.bytes, timeout, &r.source, &r.command, &r.type, &r.user);
    return r;
}

// Each test starts with no slot connected, which is why the first automatic connection is always
// expected to get 67.
class MessageSlots : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(ipc_init(), 0); }
    void TearDown() override { ipc_cleanup(); }
};

TEST_F(MessageSlots, SlotsAreNumberedFromTheTopAndBadRequestsAreRefused)
{
    EXPECT_EQ(ipc_connect("A", -1, 0, 12), 67);
    EXPECT_EQ(ipc_connect("B", -1, 0, 256), 66);
    // Sizes must lie between 12 and 256 and slots between 0 and 67, with -1 asking for a free one.
    // Names and slots in use are refused alike. The 15-character name is one too long, as the
    // 14-character name further down is accepted.
    const struct {
        const char* name;
        int slot;
        int maxsize;
        int status;
    } refused[] = {{"A", -1, 12, IPC_ERR_EXISTS},          {"C", 66, 12, IPC_ERR_EXISTS},
                   {"ABCDEFGHIJKLMNO", -1, 12, IPC_ERR_NAME}, {"C", -1, 11, IPC_ERR_SIZE},
                   {"C", -1, 257, IPC_ERR_SIZE},            {"C", -2, 12, IPC_ERR_SLOT},
                   {"C", 68, 12, IPC_ERR_SLOT}};
    for (const auto& r : refused)
        EXPECT_EQ(ipc_connect(r.name, r.slot, 0, r.maxsize), r.status) << r.name << " " << r.slot;
    EXPECT_EQ(captured_stdout([] { ipc_connect("ABCDEFGHIJKLMNO", -1, 0, 12); }),
              "IPCERR:ipc_connect, name to long:\n>Name=ABCDEFGHIJKLMNO:id=-1:maxmsg=0:maxsize=12:(-3;invalid slot "
              "name)\n");
    EXPECT_EQ(ipc_connect("ABCDEFGHIJKLMN", 3, 0, 12), 3);

    EXPECT_EQ(ipc_slotid("B"), 66);
    EXPECT_EQ(ipc_slotid("b"), -1);
    EXPECT_STREQ(ipc_slotname(67), "A");
    // The first argument 1 resets the cursor. Each later call gives the next connected slot in
    // ascending order, and -1 after the last.
    int cursor = 0;
    EXPECT_EQ(ipc_slotlist(1, &cursor), 0);
    EXPECT_EQ(ipc_slotlist(0, &cursor), 3);
    EXPECT_EQ(ipc_slotlist(0, &cursor), 66);
    EXPECT_EQ(ipc_slotlist(0, &cursor), 67);
    EXPECT_EQ(ipc_slotlist(0, &cursor), -1);

    EXPECT_EQ(ipc_disconnect(66), 0);
    EXPECT_EQ(ipc_slotname(66), nullptr);
    EXPECT_EQ(ipc_disconnect(66), IPC_ERR_SLOT);
    // The freed slot 66 is given out again because it is now the highest free one.
    EXPECT_EQ(ipc_connect("C", -1, 0, 12), 66);
}

TEST_F(MessageSlots, AMessageSentToASlotIsReceivedByItsOtherThread)
{
    ASSERT_EQ(ipc_connect("A", -1, 0, 12), 67);
    ASSERT_EQ(ipc_connect("B", -1, 0, 12), 66);
    // The receiver may start before or after the send. Its wait covers the first case and the
    // queue the second.
    auto receiver = std::async(std::launch::async, [] { return receive(66, kCrossThreadWaitMs); });
    uint8_t message[16] = {};
    message[12] = 42;
    ASSERT_EQ(ipc_send(67, 66, 7, 3, message, 12, 0), 0);
    const Received got = receiver.get();
    EXPECT_EQ(got.size, 12);
    EXPECT_EQ(got.source, 67);
    EXPECT_EQ(got.type, IPC_MSG_SEND);
    EXPECT_EQ(got.command, 7);
    EXPECT_EQ(got.user, 3);
    // An empty queue is an ordinary outcome for a receiver, so unlike other errors it must print
    // nothing.
    EXPECT_EQ(captured_stdout([] { EXPECT_EQ(receive(66, 0).size, IPC_ERR_TIMEOUT); }), "");

    // The size given at connect does not limit the sender: 13 bytes reach a slot connected with
    // 12, and the receiver gets the message's own size back although its buffer has 12.
    ASSERT_EQ(ipc_send(67, 66, 1, 0, message, 13, 0), 0);
    uint8_t small[12];
    int source = 0, command = 0, type = 0, user = 0;
    EXPECT_EQ(ipc_receive(66, small, sizeof small, 0, &source, &command, &type, &user), 13);

    // Slot 65 is in range but not connected, while 68 and -1 are no slots at all. The sizes are
    // one below and one above the permitted range.
    const struct {
        int source;
        int destination;
        int size;
        int status;
    } refused[] = {{67, 65, 12, IPC_ERR_SLOT}, {68, 66, 12, IPC_ERR_SLOT}, {67, -1, 12, IPC_ERR_SLOT},
                   {67, 66, 11, IPC_ERR_SIZE}, {67, 66, 257, IPC_ERR_SIZE}};
    // The buffer is larger than the biggest size tried, so the test itself never offers fewer
    // bytes than it announces.
    uint8_t big[300] = {};
    for (const auto& r : refused)
        EXPECT_EQ(ipc_send(r.source, r.destination, 0, 0, big, r.size, 0), r.status) << r.destination;
    EXPECT_EQ(ipc_receive(66, small, 11, 0, &source, &command, &type, &user), IPC_ERR_SIZE);
}

TEST_F(MessageSlots, AFullQueueRefusesTheNextSend)
{
    ASSERT_EQ(ipc_connect("A", -1, 0, 12), 67);
    // The third argument limits the queue to one message, so a single unread message fills it.
    ASSERT_EQ(ipc_connect("B", -1, 1, 12), 66);
    uint8_t message[12] = {};
    ASSERT_EQ(ipc_send(67, 66, 0, 0, message, 12, 0), 0);
    const std::string printed = captured_stdout([&] { EXPECT_EQ(ipc_send(67, 66, 0, 0, message, 12, 0), -9); });
    EXPECT_EQ(printed.rfind("WriteFile Q_", 0), 0u) << printed;
    EXPECT_NE(printed.find("_2066 Error"), std::string::npos) << printed;
    // A bounded wait ends once the receiver takes a message.
    auto receiver = std::async(std::launch::async, [] { return receive(66, kCrossThreadWaitMs).size; });
    // With a wait, the same send succeeds as soon as the receiver empties the queue. Taking the
    // result of the receiver then confirms that one message was delivered.
    EXPECT_EQ(ipc_send(67, 66, 0, 0, message, 12, kCrossThreadWaitMs), 0);
    EXPECT_EQ(receiver.get(), 12);
}

TEST_F(MessageSlots, DistributedMessagesReachTheSubscribersOfTheirCode)
{
    // The publisher gets slot 67 and the subscriber 66, and the subscription joins them on code 5
    // with the user value 9.
    const int publisher = ipc_connect("P", -1, 0, 12);
    const int subscriber = ipc_connect("S", -1, 0, 12);
    ASSERT_EQ(ipc_subscribe(subscriber, publisher, 5, 9, 0), 0);
    EXPECT_EQ(ipc_subscribe(subscriber, publisher, 31, 9, 0), IPC_ERR_SUBCODE);
    // The publisher takes the subscription in while it waits for messages.
    EXPECT_EQ(receive(publisher, 0).size, IPC_ERR_TIMEOUT);
    uint8_t message[12] = {};
    auto reached = std::async(std::launch::async, [&] { return receive(subscriber, kCrossThreadWaitMs); });
    ASSERT_EQ(ipc_distribute(publisher, 5, message, 12, 0), 0);
    const Received got = reached.get();
    EXPECT_EQ(got.type, IPC_MSG_DISTRIBUTE);
    // The distributing call passes no user value, so the 9 comes from the subscription. A
    // subscriber can use it to tell its subscriptions apart.
    EXPECT_EQ(got.user, 9);
    EXPECT_EQ(got.command, 5);
    EXPECT_EQ(got.source, publisher);
    // Distributing a code without subscribers succeeds and delivers nothing.
    ASSERT_EQ(ipc_distribute(publisher, 4, message, 12, 0), 0);
    EXPECT_EQ(receive(subscriber, 0).size, IPC_ERR_TIMEOUT);

    // The code -1 cancels without naming code 5. As with subscribing, the publisher must receive
    // once before the change counts.
    ASSERT_EQ(ipc_subcancel(subscriber, publisher, -1, 0), 0);
    EXPECT_EQ(receive(publisher, 0).size, IPC_ERR_TIMEOUT);
    EXPECT_EQ(ipc_distribute(publisher, 5, message, 12, 0), 0);
    EXPECT_EQ(receive(subscriber, 0).size, IPC_ERR_TIMEOUT);
}

TEST_F(MessageSlots, ACallWaitsForItsAnswer)
{
    const int caller = ipc_connect("A", -1, 0, 12);
    const int callee = ipc_connect("B", -1, 0, 12);
    // The answer goes to the source slot of the received call. If the call did not arrive as
    // expected, the result is -100 minus its size, a value that shows in the failed comparison
    // what was received.
    auto answering = std::async(std::launch::async, [callee] {
        const Received call = receive(callee, kCrossThreadWaitMs);
        uint8_t answer[20] = {};
        answer[19] = 77;
        return call.type == IPC_MSG_SENDWAIT ? ipc_answer(call.source, answer, 20) : -100 - call.size;
    });
    uint8_t message[12] = {};
    uint8_t answer[64] = {};
    // The call returns the size of the answer, 20, which may be larger than the 12 bytes sent.
    EXPECT_EQ(ipc_sendwait(caller, callee, 4, message, 12, answer, sizeof answer, kCrossThreadWaitMs), 20);
    EXPECT_EQ(answering.get(), 0);
    EXPECT_EQ(answer[19], 77);

    // Nobody receives for the callee any more, so the call times out at once. An answer buffer of
    // 11 bytes is below the smallest message, and slot 40 was never connected.
    EXPECT_EQ(ipc_sendwait(caller, callee, 4, message, 12, answer, sizeof answer, 0), IPC_ERR_TIMEOUT);
    EXPECT_EQ(ipc_sendwait(caller, callee, 4, message, 12, answer, 11, 0), IPC_ERR_SIZE);
    EXPECT_EQ(ipc_sendwait(caller, 40, 4, message, 12, answer, sizeof answer, 0), IPC_ERR_SLOT);
}

TEST_F(MessageSlots, LoggedMessagesGoToTheWorkFolder)
{
    ::testing_support::TemporaryFolder folder;
    // The Temp folder must exist before the program path is set, since the work folder is expected
    // to be found there.
    std::filesystem::create_directories(folder.path() / "Temp");
    SetProgramPath(folder.path().string().c_str());
    ASSERT_EQ(pgm_work_folder(), (folder.path() / "Temp").string());
    const int a = ipc_connect("A", -1, 0, 12);
    const int b = ipc_connect("B", -1, 0, 12);
    ASSERT_EQ(ipc_logstart(), 0);
    uint8_t message[12] = {};
    ASSERT_EQ(ipc_send(a, b, 1, 2, message, 12, 0), 0);
    ASSERT_EQ(ipc_logstop(), 0);
    ASSERT_EQ(ipc_send(a, b, 3, 4, message, 12, 0), 0);
    // The program path holds for the whole process, so it is reset before the checks and does not
    // carry the temporary folder into later tests.
    SetProgramPath(nullptr);
    // Only the first send happened between start and stop, so the log has one line. Slots appear
    // there by name.
    EXPECT_EQ(platform::readWholeFile(folder.path() / "Temp" / "ipc.log").value_or("<none>"),
              ", from: A, to: B,  cmd: 1  user_def: 2  msg_type: 1\n");
    EXPECT_FALSE(std::filesystem::exists("ipc.log"));
}

// The main program finds the system layer's operations by their C names.
TEST(MessageSlotExports, OptionLinesAndMessageSlotsAreFoundByName)
{
    const std::string path = ::testing_support::BuildFolders::programFolder() + "/libVq7SynChk.so";
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : {"cli_version", "cli_translate_string_safe", "cli_sprint", "cli_strget_minmax_value",
                             "ipc_version", "ipc_connect", "ipc_sendwait", "ipc_distribute"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    // Operations that are not part of the system layer must stay hidden, so their lookup has to
    // give null.
    for (const char* name : {"tflt_migrate", "pgm_migrate_module"})
        EXPECT_EQ(dlsym(library, name), nullptr) << name;
    dlclose(library);
}

} // namespace
} // namespace vq7
