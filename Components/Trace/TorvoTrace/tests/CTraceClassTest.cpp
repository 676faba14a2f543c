// The trace object in the test's own process: its settings, its trace file and its delivery to sinks.

#include "Components/Trace/TorvoTrace/CTraceClass.h"
#include "Components/Trace/TorvoTrace/CTraceWindowShares.h"
#include "Components/Trace/TorvoTrace/tests/RecordingSink.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/local/Apartment.h"
#include "Platform/Com/local/CallContext.h"
#include "Platform/Com/local/Connection.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Shared/Registry/CRegistry.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>


namespace {

using torvotrace::CTraceClass;
using TorvoTrace::ITrace;
using torvotrace_test::RecordingSink;

// The key the trace object takes its settings from: a test that needs other than the defaults
// writes them here before createTrace().
const char* const settingsKey = "SOFTWARE\\Qor\\Zidarudu\\Yx\\TorvoTrace";

// Gives each test a registry store, a state folder and a trace folder of its own. Members are made
// in the order they are declared, so the store and XDG_STATE_HOME are in place before the
// constructor opens the settings and before a test creates the trace object, whose default
// location lies under that state folder.
class CTraceClassTest : public ::testing::Test {
protected:
    CTraceClassTest() { settings.Open(HKEY_LOCAL_MACHINE, settingsKey); }

    com::ComPtr<com::ComObject<CTraceClass>> createTrace()
    {
        com::ComPtr<com::ComObject<CTraceClass>> trace;
        EXPECT_EQ(com::ComObject<CTraceClass>::create(trace), S_OK);
        return trace;
    }

    // Connects a new sink that gives the answer to the lines it is sent; a test may change the
    // answer later through the sink returned. The cookie is not handed back: a test that needs it
    // counts on places being numbered from 1 in a new trace object.
    com::ComPtr<com::ComObject<RecordingSink>> advise(CTraceClass& trace, HRESULT answer = S_OK)
    {
        com::ComPtr<com::ComObject<RecordingSink>> sink;
        com::ComObject<RecordingSink>::create(sink);
        sink->answer = answer;
        com::ComPtr<IConnectionPoint> point;
        EXPECT_EQ(trace.FindConnectionPoint(TorvoTrace::IID__ITraceEvents, point.put()), S_OK);
        DWORD cookie = 0;
        EXPECT_EQ(point->Advise(static_cast<IDispatch*>(sink.get()), &cookie), S_OK);
        return sink;
    }

    // Holds only for a test that has set Location to this Trace.txt; the default location is in
    // the state folder instead.
    std::string traceFile() const { return testing_support::TemporaryFolder::read(folder.file("Trace.txt")); }

    testing_support::TemporaryRegistryStore store;
    testing_support::TemporaryFolder state;
    testing_support::ScopedEnvironmentVariable stateVariable{"XDG_STATE_HOME", state.path().c_str()};
    testing_support::TemporaryFolder folder;
    kvshared::CRegistry<std::string> settings;
};

TEST_F(CTraceClassTest, MissingSettingsGetTheirDefaultsWrittenBack)
{
    const auto trace = createTrace();
    const std::string expected = (state.path() / "kelvane" / "Trace.txt").string();
    EXPECT_FALSE(trace->isFileTracingOn());
    EXPECT_EQ(trace->location(), expected);
    // The fallback of 7 tells a value written back as 0 from one that is still missing.
    EXPECT_EQ(settings.GetDWordValue("Enable", 7), 0u);
    EXPECT_EQ(settings.GetValue("Location"), expected);
    // With file tracing off the call must not even create the file.
    trace->Trace(BSTR(u"TorvoLomar.dll"), BSTR(u"Load failed"), 2);
    EXPECT_FALSE(std::filesystem::exists(expected));
}

TEST_F(CTraceClassTest, EnableIsWrittenBackAsOneAndTheLocationIsUsedAsGiven)
{
    // Any value but 0 and 1 would do: 5 counts as on and must come back as 1, which the fallback
    // of 0 below cannot feign.
    settings.SetDWordValue("Enable", 5);
    settings.SetValue("Location", folder.file("Trace.txt").string());
    const auto trace = createTrace();
    EXPECT_TRUE(trace->isFileTracingOn());
    EXPECT_EQ(settings.GetDWordValue("Enable", 0), 1u);
    EXPECT_EQ(settings.GetValue("Location"), folder.file("Trace.txt").string());
}

TEST_F(CTraceClassTest, EachReportBecomesOneLineOfTheTraceFile)
{
    settings.SetDWordValue("Enable", 1);
    settings.SetValue("Location", folder.file("Trace.txt").string());
    const auto trace = createTrace();
    EXPECT_EQ(trace->Trace(BSTR(u"TorvoLomar.dll"), BSTR(u"Load failed"), 2), S_OK);
    EXPECT_EQ(trace->Trace(BSTR(), BSTR(), 0), S_OK);
    EXPECT_EQ(trace->Trace(BSTR(u"A"), BSTR(u"x: y"), -5), S_OK);
    EXPECT_EQ(trace->Trace(BSTR(u"A"), BSTR(u"€ and \u0141 and ä"), 99), S_OK);
    // A line is the type, a space, the application, a colon, the text and CR LF. Empty strings
    // keep the separators, so the second report is "0 :", and a colon in the text is not escaped.
    EXPECT_EQ(traceFile(), "2 TorvoLomar.dll:Load failed\r\n"
                           "0 :\r\n"
                           "-5 A:x: y\r\n"
                           "99 A:\x80 and ? and \xE4\r\n");
}

TEST_F(CTraceClassTest, AMissingFolderLosesTheLineQuietly)
{
    settings.SetDWordValue("Enable", 1);
    settings.SetValue("Location", folder.file("missing/Trace.txt").string());
    const auto trace = createTrace();
    // The caller hears of no failure, and the missing folder is not created for it.
    EXPECT_EQ(trace->Trace(BSTR(u"A"), BSTR(u"line"), 0), S_OK);
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing")));
}

TEST_F(CTraceClassTest, SinksHearEveryLineInTheCodePagesCharacters)
{
    const auto trace = createTrace();
    const auto first = advise(*trace);
    const auto second = advise(*trace);
    trace->Trace(BSTR(), BSTR(), 0);
    trace->Trace(BSTR(u"A"), BSTR(u"\u0141\u00e4"), 1);
    const std::vector<std::string> expected = {"0 :", "1 A:?\u00e4"};
    EXPECT_EQ(first->lines, expected);
    EXPECT_EQ(second->lines, expected);
}

TEST_F(CTraceClassTest, AFailingSinkDoesNotSilenceTheOthers)
{
    const auto trace = createTrace();
    const auto first = advise(*trace);
    // Placed between the two others, so that a delivery ending at the first failure would leave
    // the third sink without lines.
    const auto failing = advise(*trace, E_FAIL);
    const auto third = advise(*trace);
    EXPECT_EQ(trace->Trace(BSTR(u"A"), BSTR(u"one"), 0), S_OK);
    EXPECT_EQ(trace->Trace(BSTR(u"A"), BSTR(u"two"), 0), S_OK);
    EXPECT_EQ(first->lines, (std::vector<std::string>{"0 A:one", "0 A:two"}));
    EXPECT_EQ(third->lines, first->lines);
}

TEST_F(CTraceClassTest, ASinkWhoseProcessHasGoneIsDropped)
{
    const auto trace = createTrace();
    const auto gone = advise(*trace, RPC_E_DISCONNECTED);
    const auto alive = advise(*trace);
    trace->Trace(BSTR(u"A"), BSTR(u"one"), 0);
    // From here the sink would record what it is sent, so its empty list shows that it was
    // disconnected after the first line, not merely that it failed again.
    gone->answer = S_OK;
    trace->Trace(BSTR(u"A"), BSTR(u"two"), 0);
    EXPECT_TRUE(gone->lines.empty());
    EXPECT_EQ(alive->lines, (std::vector<std::string>{"0 A:one", "0 A:two"}));
}

// A sink whose answer was a time-out is no less connected: it hears every later line, and no notice.
TEST_F(CTraceClassTest, ASinkThatAnsweredATimeOutHearsEveryLaterLine)
{
    const auto trace = createTrace();
    const auto slow = advise(*trace, RPC_E_TIMEOUT);
    const auto alive = advise(*trace);
    trace->Trace(BSTR(u"A"), BSTR(u"one"), 0);
    slow->answer = S_OK;
    trace->Trace(BSTR(u"A"), BSTR(u"two"), 0);
    trace->Trace(BSTR(u"A"), BSTR(u"three"), 0);
    // The line answered with the time-out is not sent a second time: of three lines this sink has
    // the last two.
    EXPECT_EQ(slow->lines, (std::vector<std::string>{"0 A:two", "0 A:three"}));
    EXPECT_EQ(alive->lines.size(), 3u);
}

// Sinks beyond the bound are refused; a place let go of takes one again.
TEST_F(CTraceClassTest, SinksBeyondTheBoundAreRefused)
{
    const auto trace = createTrace();
    com::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(trace->FindConnectionPoint(TorvoTrace::IID__ITraceEvents, point.put()), S_OK);
    com::ComPtr<com::ComObject<RecordingSink>> sink;
    com::ComObject<RecordingSink>::create(sink);
    DWORD cookie = 0;
    // The same sink may be connected many times, each time in a place of its own. Sinks of the
    // server's own process are exempt from the share of 64 windows for one process, and without a
    // connection from the 16 for one connection, so only the 256 places in all stop them. Nor is
    // the place of such a sink taken for a newcomer.
    for (std::size_t advised = 0; advised < torvotrace::CTraceWindowShares::maximumWindows; ++advised)
        ASSERT_EQ(point->Advise(static_cast<IDispatch*>(sink.get()), &cookie), S_OK);
    EXPECT_EQ(point->Advise(static_cast<IDispatch*>(sink.get()), &cookie), CONNECT_E_ADVISELIMIT);
    // The last success left 256 here; a refused call must clear it, so that no caller takes an old
    // cookie for its own.
    EXPECT_EQ(cookie, 0u);
    // Place 7 is now the only free one, so the next sink must get cookie 7.
    EXPECT_EQ(point->Unadvise(7), S_OK);
    EXPECT_EQ(point->Advise(static_cast<IDispatch*>(sink.get()), &cookie), S_OK);
    EXPECT_EQ(cookie, 7u);
}

TEST_F(CTraceClassTest, CookiesNamePlacesAndFreePlacesAreReused)
{
    const auto trace = createTrace();
    com::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(trace->FindConnectionPoint(TorvoTrace::IID__ITraceEvents, point.put()), S_OK);
    com::ComPtr<com::ComObject<RecordingSink>> sink;
    com::ComObject<RecordingSink>::create(sink);
    DWORD cookies[3] = {};
    for (DWORD& cookie : cookies)
        ASSERT_EQ(point->Advise(static_cast<IDispatch*>(sink.get()), &cookie), S_OK);
    EXPECT_EQ(cookies[0], 1u);
    EXPECT_EQ(cookies[1], 2u);
    EXPECT_EQ(cookies[2], 3u);
    EXPECT_EQ(point->Unadvise(2), S_OK);
    // The place is empty by now, so the same cookie names no connection.
    EXPECT_EQ(point->Unadvise(2), CONNECT_E_NOCONNECTION);
    DWORD reused = 0;
    EXPECT_EQ(point->Advise(static_cast<IDispatch*>(sink.get()), &reused), S_OK);
    // The gap between places 1 and 3 is filled before a fourth place is used.
    EXPECT_EQ(reused, 2u);
    com::ComPtr<IConnectionPoint> other;
    // The one connection point goes by the event interface's own identifier; the general IDispatch
    // does not find it, although events are delivered through IDispatch.
    EXPECT_EQ(trace->FindConnectionPoint(IID_IDispatch, other.put()), CONNECT_E_NOCONNECTION);
}

// A place numbered by a cookie may hold another window by now (the one that advised was displaced and its place
// taken): an unadvise of that cookie by a call from another connection than the window's leaves the window its place.
TEST_F(CTraceClassTest, OnlyTheConnectionThatAdvisedAWindowLetsItGo)
{
    const auto trace = createTrace();
    com::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(trace->FindConnectionPoint(TorvoTrace::IID__ITraceEvents, point.put()), S_OK);
    const auto sink = advise(*trace);
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    // The connection works on the first end, and the test closes only the second one itself.
    const std::shared_ptr<com::Connection> other = com::Connection::start(ends[0]);
    {
        // While this scope lasts, the call below counts as coming from the other connection. The
        // user is the same, so only the connection can be the reason for the refusal. The scope
        // must end before the second Unadvise(1), which has to come from where the sink was
        // advised.
        const com::CallContext::Scope otherCaller(::geteuid(), other.get());
        EXPECT_EQ(point->Unadvise(1), CONNECT_E_NOCONNECTION);
    }
    trace->Trace(BSTR(u"A"), BSTR(u"heard"), 0);
    EXPECT_EQ(sink->lines, (std::vector<std::string>{"0 A:heard"}));
    EXPECT_EQ(point->Unadvise(1), S_OK);
    other->close();
    ::close(ends[1]);
    // Its reader posts its last work when it sees the close and holds the connection until that work is served.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // One reference is the test's own; more mean that the connection is still held by its reader
    // or by work not yet served. That work is served on this thread, so merely sleeping would not
    // bring the count down. Slices of 20 milliseconds let the deadline be checked in between.
    while (other.use_count() > 1 && std::chrono::steady_clock::now() < deadline)
        com::Apartment::instance().serveUntil([&] { return other.use_count() == 1; }, std::chrono::milliseconds(20));
    EXPECT_EQ(other.use_count(), 1);
}

TEST_F(CTraceClassTest, TraceIsReachedByDispatch)
{
    const auto trace = createTrace();
    const auto sink = advise(*trace);
    // The first name is the method's and the second its parameter's; the differing case shows that
    // names are matched without regard to it.
    LPOLESTR names[] = {const_cast<char16_t*>(u"trace"), const_cast<char16_t*>(u"TYPE")};
    DISPID dispids[2] = {};
    EXPECT_EQ(trace->GetIDsOfNames(IID_NULL, names, 2, LOCALE_USER_DEFAULT, dispids), S_OK);
    EXPECT_EQ(dispids[0], 1);
    EXPECT_EQ(dispids[1], 2);
    // IDispatch takes arguments last first: type, line, application. The type is given as the
    // string "1" and must be converted to a number.
    VARIANT arguments[] = {VARIANT(BSTR(u"1")), VARIANT(BSTR(u"line")), VARIANT(BSTR(u"App"))};
    DISPPARAMS parameters{arguments, nullptr, 3, 0};
    VARIANT result;
    EXPECT_EQ(trace->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, nullptr, nullptr),
              S_OK);
    // The same array with one argument fewer: Type and Line are there, Application is missing.
    parameters.cArgs = 2;
    EXPECT_EQ(trace->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, nullptr, nullptr),
              DISP_E_BADPARAMCOUNT);
    // 2 is the dispid of the parameter Type, not of a method, so it cannot be invoked.
    EXPECT_EQ(trace->Invoke(2, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    // One line only: the two refused calls reached no sink.
    EXPECT_EQ(sink->lines, std::vector<std::string>{"1 App:line"});
}

} // namespace

namespace {

TEST_F(CTraceClassTest, ALineRaisedThroughItsEventInterfaceReachesTheSinksOnly)
{
    // File tracing is on, so that the missing file at the end is due to the way the line came and
    // not to the settings.
    settings.SetDWordValue("Enable", 1);
    settings.SetValue("Location", folder.file("Trace.txt").string());
    const auto trace = createTrace();
    const auto sink = advise(*trace);
    com::ComPtr<IDispatch> events;
    ASSERT_EQ(trace->QueryInterface(TorvoTrace::IID__ITraceEvents, events.putVoid()), S_OK);
    com::ComPtr<IUnknown> identity;
    events->QueryInterface(IID_IUnknown, identity.putVoid());
    // COM asks that an object give the same IUnknown pointer whichever interface is asked, so the
    // event interface must lead back to the trace object itself. The cast goes by way of ITrace to
    // name one IUnknown base of the object.
    EXPECT_EQ(identity.get(), static_cast<IUnknown*>(static_cast<ITrace*>(trace.get())));
    // Last first again, with the type as a LONG this time.
    VARIANT arguments[] = {VARIANT(LONG{1}), VARIANT(BSTR(u"relayed")), VARIANT(BSTR(u"Other"))};
    DISPPARAMS parameters{arguments, nullptr, 3, 0};
    VARIANT result;
    EXPECT_EQ(events->Invoke(TorvoTrace::DISPID_NewTraceLine, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                             &parameters, &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(sink->lines, std::vector<std::string>{"1 Other:relayed"});
    EXPECT_FALSE(std::filesystem::exists(folder.file("Trace.txt")));
}

} // namespace
