// Both ends of a connection in one process: what crosses a connection, and what happens when it closes.

#include "Platform/Com/local/tests/ChannelTestObject.h"

#include "Platform/Com/Activation.h"
#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ErrorInfo.h"
#include "Platform/Com/ExternalConnection.h"
#include "Platform/Com/local/Apartment.h"
#include "Platform/Com/local/ClassObjectTable.h"
#include "Platform/Com/local/Connection.h"
#include "Platform/Com/local/EventCall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <poll.h>
#include <sys/socket.h>

namespace {

using comlocaltest::Callback;
using comlocaltest::ChannelTestObject;
using comlocaltest::CLSID_ChannelTestObject;

// Takes the arguments in the order of the method's parameters and turns them round, because
// DISPPARAMS holds the last argument first: a callback and 42 go out as 42 and the callback.
HRESULT invoke(IDispatch* object, DISPID dispid, std::vector<VARIANT> arguments, VARIANT* result)
{
    std::reverse(arguments.begin(), arguments.end());
    DISPPARAMS parameters{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    return object->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, result, nullptr,
                          nullptr);
}

// Each test gets a fresh pair of connected ends within this process, the test class registered,
// and in object a reference to an instance activated through the client end. Both ends share the
// process's apartment, so a test that waits for something the other end causes has to serve the
// apartment meanwhile.
class ConnectionTest : public ::testing::Test {
protected:
    ConnectionTest()
    {
        // A connected pair of local sockets stands in for a client and a server process; each
        // connection is started on one end.
        int ends[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        client = com::Connection::start(ends[0]);
        server = com::Connection::start(ends[1]);
        com::ComPtr<IClassFactory> factory;
        com::ClassFactoryImpl<ChannelTestObject>::getClassObject(IID_IClassFactory, factory.putVoid());
        EXPECT_EQ(CoRegisterClassObject(CLSID_ChannelTestObject, factory.get(), CLSCTX_LOCAL_SERVER,
                                        REGCLS_MULTIPLEUSE, &cookie),
                  S_OK);
        ChannelTestObject::destroyed = &objectDestroyed;
        com::ComPtr<IUnknown> unknown;
        // The class has to be registered by now, as the other end looks it up when the activation
        // arrives.
        EXPECT_EQ(client->activate(CLSID_ChannelTestObject, unknown.put()), S_OK);
        object = unknown.as<IDispatch>();
    }
    ~ConnectionTest() override
    {
        // The reference goes first, while both ends are still open, and the class stays registered
        // until they are closed.
        object.reset();
        client->close();
        server->close();
        CoRevokeClassObject(cookie);
        // Each end's reader posts its last work when it sees the close, and holds its connection until it ends:
        // a test that follows must not find that work arriving in its own apartment.
        serveUntil([&] { return objectDestroyed && client.use_count() == 1 && server.use_count() == 1; });
        // The pointer leads into this fixture, so an instance destroyed after the fixture would
        // write to memory that is gone.
        ChannelTestObject::destroyed = nullptr;
    }

    // Releases arrive as work for the apartment: the test serves it as a program's loop would. A reader that
    // ends lets go of its connection without waking the apartment: the condition is looked at again now and then.
    static bool serveUntil(const std::function<bool()>& done)
    {
        // Gives up after about 10 seconds, so a condition that never comes true fails the test
        // instead of hanging it. The slices of 20 milliseconds are what makes the condition be
        // looked at again when nothing wakes the apartment.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!com::Apartment::instance().serveUntil(done, std::chrono::milliseconds(20))) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
        }
        return true;
    }

    std::shared_ptr<com::Connection> client;
    std::shared_ptr<com::Connection> server;
    DWORD cookie = 0;
    bool objectDestroyed = false;
    com::ComPtr<IDispatch> object;
};

TEST_F(ConnectionTest, ValuesCrossUnchanged)
{
    ASSERT_TRUE(object);
    // Covers the neighbours that are easily confused: a null and an empty text, text outside
    // ASCII, a negative number, a boolean holding 1 and one holding VARIANT_TRUE, an unsigned
    // number above the signed 32-bit range, and an empty variant.
    const std::vector<VARIANT> values = {VARIANT(BSTR()), VARIANT(BSTR(u"")), VARIANT(BSTR(u"Zürich €")),
                                         VARIANT(LONG{-7}), VARIANT(2.5), VARIANT::fromBool(1),
                                         VARIANT::fromBool(VARIANT_TRUE), VARIANT::fromUi4(4000000000u), VARIANT()};
    for (const VARIANT& value : values) {
        // Starts with 99, which is none of the values, so a result that was never written shows
        // up, even where an empty variant is expected.
        VARIANT echoed(LONG{99});
        EXPECT_EQ(invoke(object.get(), 1, {value}, &echoed), S_OK);
        EXPECT_EQ(echoed, value) << "kind " << value.vt();
        // A callee that copies an argument given by reference gives back the value it refers to.
        VARIANT stored = value;
        VARIANT echoedByReference;
        EXPECT_EQ(invoke(object.get(), 1, {VARIANT::byRef(&stored)}, &echoedByReference), S_OK);
        EXPECT_EQ(echoedByReference, value) << "kind " << value.vt() << " by reference";
        EXPECT_EQ(stored, value) << "kind " << value.vt() << " by reference";
    }
    VARIANT nullText;
    invoke(object.get(), 1, {VARIANT(BSTR())}, &nullText);
    // Asks for the null itself, so the check does not depend on how a comparison treats a null and
    // an empty text.
    EXPECT_TRUE(nullText.bstrVal().IsNull());
}

TEST_F(ConnectionTest, ByRefArgumentsComeBack)
{
    BSTR text(u"original");
    VARIANT old;
    EXPECT_EQ(invoke(object.get(), 2, {VARIANT::byRef(&text)}, &old), S_OK);
    EXPECT_EQ(old.bstrVal(), BSTR(u"original"));
    EXPECT_EQ(text, BSTR(u"swapped"));
}

TEST_F(ConnectionTest, TheCalleeMayCallBackBeforeItAnswers)
{
    com::ComPtr<com::ComObject<Callback>> callback;
    ASSERT_EQ(com::ComObject<Callback>::create(callback), S_OK);
    VARIANT result;
    // The object calls the sink from inside CallBack, while this thread still waits for the
    // answer. The sink's list is therefore complete when invoke returns, and no further serving is
    // needed before it is compared.
    EXPECT_EQ(invoke(object.get(), 3, {VARIANT(static_cast<IDispatch*>(callback.get())), VARIANT(LONG{42})}, &result),
              S_OK);
    EXPECT_EQ(callback->values, std::vector<LONG>{42});
}

TEST_F(ConnectionTest, AnObjectSentBackArrivesAsItself)
{
    VARIANT same;
    EXPECT_EQ(invoke(object.get(), 4, {VARIANT(object.get())}, &same), S_OK);
    EXPECT_EQ(same.boolVal(), VARIANT_TRUE);
}

TEST_F(ConnectionTest, TheObjectGoesWithTheLastProxyReference)
{
    com::ComPtr<IDispatch> second = object;
    object.reset();
    // One of two references to the same proxy has gone, so nothing may have been released at the
    // other end yet.
    EXPECT_FALSE(objectDestroyed);
    second.reset();
    EXPECT_TRUE(serveUntil([&] { return objectDestroyed; }));
}

// A callback that follows how many connections hold it.
class FollowedCallback : public Callback, public IExternalConnection {
public:
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        static constexpr com::InterfaceEntry map[] = {com::interfaceEntry<FollowedCallback, IDispatch>(),
                                                      com::interfaceEntry<FollowedCallback, IExternalConnection>()};
        return map;
    }
    DWORD AddConnection(DWORD, DWORD) override
    {
        // The peak is kept as well as the current count, because the peer may let go at any moment
        // after its call, and the count alone would not show that it ever held the object.
        mostHolders = std::max(mostHolders, ++holders);
        return holders;
    }
    DWORD ReleaseConnection(DWORD, DWORD, BOOL) override { return --holders; }

    DWORD holders = 0;
    DWORD mostHolders = 0;
};

TEST_F(ConnectionTest, AnObjectThatFollowsItsHoldersHearsWhenThePeerTakesItAndLetsItGo)
{
    com::ComPtr<com::ComObject<FollowedCallback>> callback;
    ASSERT_EQ(com::ComObject<FollowedCallback>::create(callback), S_OK);
    VARIANT result;
    EXPECT_EQ(invoke(object.get(), 3, {VARIANT(static_cast<IDispatch*>(callback.get())), VARIANT(LONG{8})}, &result),
              S_OK);
    EXPECT_EQ(callback->mostHolders, 1u);
    // Letting go may arrive after the answer to the call, so the test serves the apartment until
    // the count is back at 0.
    EXPECT_TRUE(serveUntil([&] { return callback->holders == 0; }));
}

TEST_F(ConnectionTest, AClosedConnectionFailsCallsAndDropsWhatThePeerHeld)
{
    // Only the client end is closed here, and object is still held: the instance must go because
    // its peer has gone, not because of a release.
    client->close();
    EXPECT_TRUE(serveUntil([&] { return objectDestroyed; }));
    VARIANT echoed;
    EXPECT_EQ(invoke(object.get(), 1, {VARIANT(LONG{1})}, &echoed), RPC_E_DISCONNECTED);
}

// An event whose source wants no answer is sent and given up at once, and its sink hears it in order with the
// events whose answers are awaited; once the sink's process has gone, it is told so.
TEST_F(ConnectionTest, AnEventSentWithoutAnAnswerIsHeardInOrderWithAnsweredOnes)
{
    using Answer = com::EventCall::Answer;
    const Answer answers[] = {Answer::unwanted, Answer::unwanted, Answer::wanted, Answer::unwanted, Answer::wanted};
    // The list is static and may still hold the echoes of earlier tests.
    ChannelTestObject::servedEchoes.clear();
    std::vector<VARIANT> numbers;
    for (const Answer answer : answers) {
        VARIANT number(static_cast<LONG>(numbers.size()));
        numbers.push_back(number);
        DISPPARAMS parameters{&number, nullptr, 1, 0};
        com::EventCall event(object.get(), 1, parameters, answer);
        if (answer == Answer::unwanted)
            EXPECT_EQ(event.leaveUnanswered(), S_OK);
        else
            EXPECT_EQ(event.wait(std::chrono::steady_clock::now() + std::chrono::seconds(30)), S_OK);
    }
    // The last event is an awaited one, so by now everything sent before it has been served too,
    // and the list must read 0, 1, 2, 3, 4.
    EXPECT_EQ(ChannelTestObject::servedEchoes, numbers);
    client->close();
    EXPECT_TRUE(serveUntil([&] { return objectDestroyed; }));
    VARIANT number(LONG{0});
    DISPPARAMS parameters{&number, nullptr, 1, 0};
    EXPECT_EQ(com::EventCall(object.get(), 1, parameters, Answer::unwanted).leaveUnanswered(), RPC_E_DISCONNECTED);
}

TEST_F(ConnectionTest, AnArgumentTooLargeForAFrameFailsOnlyItsCall)
{
    // One character more than the payload limit allows for, so the text alone cannot fit into a
    // frame, whatever else the call carries.
    const BSTR huge(std::u16string(com::maximumFramePayload / sizeof(char16_t) + 1, u'x'));
    VARIANT echoed;
    EXPECT_EQ(invoke(object.get(), 1, {VARIANT(huge)}, &echoed), E_INVALIDARG);
    // A small call afterwards shows that the refusal left the connection usable.
    EXPECT_EQ(invoke(object.get(), 1, {VARIANT(LONG{5})}, &echoed), S_OK);
    EXPECT_EQ(echoed, VARIANT(LONG{5}));
}

TEST_F(ConnectionTest, AKindTheChannelDoesNotCarryIsRefused)
{
    // A reference that refers to nothing has no value to carry.
    std::vector<VARIANT> arguments = {VARIANT::byRef(static_cast<VARIANT*>(nullptr))};
    DISPPARAMS parameters{arguments.data(), nullptr, 1, 0};
    VARIANT result;
    // Starts at 99, so the 0 checked below must have been written by the call: it is the index of
    // the only argument.
    UINT argumentError = 99;
    EXPECT_EQ(object->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, nullptr,
                             &argumentError),
              DISP_E_BADVARTYPE);
    EXPECT_EQ(argumentError, 0u);
}

TEST_F(ConnectionTest, ErrorInformationCrossesWithTheFailure)
{
    // Clears what an earlier call on this thread may have left, so the error object found below
    // comes from this failure.
    SetErrorInfo(0, nullptr);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    EXCEPINFO exception;
    EXPECT_EQ(object->Invoke(5, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, &result, &exception, nullptr),
              E_FAIL);
    EXPECT_EQ(exception.bstrDescription, BSTR(u"refused by the test"));
    EXPECT_EQ(exception.bstrSource, BSTR(u"ChannelTest"));
    // The failure is reported in two ways: in the EXCEPINFO the caller passed, and as the error
    // object of the calling thread.
    com::ComPtr<IErrorInfo> errorInfo;
    ASSERT_EQ(GetErrorInfo(0, errorInfo.put()), S_OK);
    BSTR description;
    errorInfo->GetDescription(&description);
    EXPECT_EQ(description, BSTR(u"refused by the test"));
}

TEST_F(ConnectionTest, CallbacksRunOnlyOnTheThreadThatCreatedTheSink)
{
    com::ComPtr<com::ComObject<Callback>> callback;
    ASSERT_EQ(com::ComObject<Callback>::create(callback), S_OK);
    std::atomic<int> finished = 0;
    const auto callBack = [&](LONG value) {
        VARIANT result;
        EXPECT_EQ(invoke(object.get(), 3, {VARIANT(static_cast<IDispatch*>(callback.get())), VARIANT(value)}, &result),
                  S_OK);
        ++finished;
    };
    std::thread first(callBack, 1);
    std::thread second(callBack, 2);
    // This thread created the sink and has to run its callbacks, so it serves before it joins:
    // joining first would leave both workers waiting for callbacks that nobody runs.
    EXPECT_TRUE(serveUntil([&] { return finished == 2; }));
    first.join();
    second.join();
    std::vector<LONG> values = callback->values;
    // The two workers race, so the values may arrive in either order.
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<LONG>{1, 2}));
    for (const std::thread::id thread : callback->threads)
        EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(ConnectionTest, ActivationRunsOnTheLoopThreadNotOnAWorkerThatWaits)
{
    com::Apartment& apartment = com::Apartment::instance();
    const int wake = apartment.wakeDescriptor();
    std::atomic<bool> done = false;
    com::ComPtr<IUnknown> created;
    std::thread worker([&] {
        EXPECT_EQ(client->activate(CLSID_ChannelTestObject, created.put()), S_OK);
        done = true;
    });
    // The host loop: woken by its descriptor, it serves what is queued for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The worker sets done without waking this loop, so each poll ends after 20 milliseconds at
    // the latest and the flag is looked at again.
    while (!done && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{wake, POLLIN, 0};
        ::poll(&ready, 1, 20);
        apartment.serveQueued();
    }
    worker.join();
    ASSERT_TRUE(created);
    // The worker asked for the object, but its constructor must have run here, on the thread that
    // served the queue.
    EXPECT_EQ(ChannelTestObject::lastCreatingThread, std::this_thread::get_id());
}

TEST_F(ConnectionTest, NamesAreLookedUpByTheObject)
{
    // Written in lower case on purpose: the member is IsSelf, and its number 4 must be found
    // whatever the case.
    LPOLESTR names[] = {const_cast<char16_t*>(u"isself")};
    DISPID dispid = 0;
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &dispid), S_OK);
    EXPECT_EQ(dispid, 4);
    names[0] = const_cast<char16_t*>(u"Nothing");
    EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &dispid), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(dispid, DISPID_UNKNOWN);
}

TEST_F(ConnectionTest, AnUnknownClassIsRefused)
{
    com::ComPtr<IUnknown> unknown;
    // No class is registered under this identifier, and the refusal must reach the caller as the
    // server's own error code.
    EXPECT_EQ(client->activate(com::guid("00000000-0000-0000-0000-0000000000AB"), unknown.put()),
              CLASS_E_CLASSNOTAVAILABLE);
}

} // namespace

namespace {

TEST(Apartment, AHostLoopIsWokenForWorkAndServesIt)
{
    com::Apartment& apartment = com::Apartment::instance();
    // Serves whatever earlier tests left, so that the wake seen below comes from the task posted
    // here.
    apartment.serveQueued();
    bool served = false;
    apartment.post([&] { served = true; });
    pollfd wake{apartment.wakeDescriptor(), POLLIN, 0};
    EXPECT_EQ(::poll(&wake, 1, 5000), 1);
    apartment.serveQueued();
    EXPECT_TRUE(served);
    // Once the queue is served the descriptor must be quiet again, or a host loop polling it would
    // spin without work.
    EXPECT_EQ(::poll(&wake, 1, 0), 0);
}

// Work that keeps coming, each task queueing the next, ends a wait at its time all the same.
TEST(Apartment, AWaitEndsAtItsTimeWhileWorkKeepsComing)
{
    com::Apartment& apartment = com::Apartment::instance();
    // Far more than a machine serves within the wait.
    constexpr int stream = 1'000'000;
    int served = 0;
    bool stopping = false;
    std::function<void()> next = [&] {
        if (++served < stream && !stopping)
            apartment.post(next);
    };
    apartment.post(next);
    EXPECT_FALSE(apartment.serveUntil([] { return false; }, std::chrono::milliseconds(1)));
    // Fewer tasks than the stream holds shows that the wait ended by its time and not because the
    // work ran out.
    EXPECT_LT(served, stream);
    // The task still queued ends the stream, before a later test could meet it.
    stopping = true;
    // The queued task refers to locals of this test, so it has to run before they go out of scope.
    apartment.serveQueued();
}

} // namespace
