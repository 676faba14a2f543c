// The log objects in the test's own process: the ring of latest entries, the day file, the settings and
// the failures that must leave everything as it was.

#include "Components/Trace/VynLog/CLog.h"
#include "Components/Trace/VynLog/CallerLogin.h"
#include "Components/Trace/VynLog/tests/RecordingLogSink.h"

#include "Platform/Com/local/CallContext.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/AuditLog/LogDayFiles.h"
#include "Shared/Registry/CRegistry.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using vynlog::CLog;
using vynlog::CLogMedia;
using vynlog_test::RecordingLogSink;

// The order of the members matters. The registry store and the folders are set up before the
// constructor body writes to them, and settings, declared last, is gone before the store it was
// opened in.
class CLogTest : public ::testing::Test {
protected:
    CLogTest()
    {
        // Location has to be in the registry before a test creates its log, because a log object
        // reads its settings at creation. Without it the entries would go to the default folder
        // and not to the one todaysFile reads.
        settings.Open(HKEY_LOCAL_MACHINE, u"Software\\Vyn\\Tg\\log");
        settings.SetValue(u"Location", u16(logs.path().string()));
    }

    static std::u16string u16(const std::string& text) { return platform::CodePage::utf8ToUtf16(text); }

    com::ComPtr<com::ComObject<CLog>> createLog()
    {
        com::ComPtr<com::ComObject<CLog>> log;
        EXPECT_EQ(com::ComObject<CLog>::create(log), S_OK);
        return log;
    }

    // Connects a new recording sink to the log's event connection point and hands it back, so that
    // a test can compare what was heard. The cookie is dropped because no test here disconnects
    // its sink.
    com::ComPtr<com::ComObject<RecordingLogSink>> advise(CLog& log)
    {
        com::ComPtr<com::ComObject<RecordingLogSink>> sink;
        com::ComObject<RecordingLogSink>::create(sink);
        com::ComPtr<IConnectionPoint> point;
        EXPECT_EQ(log.FindConnectionPoint(VYNLOGLib::IID__ILogEvents, point.put()), S_OK);
        DWORD cookie = 0;
        EXPECT_EQ(point->Advise(static_cast<IDispatch*>(sink.get()), &cookie), S_OK);
        return sink;
    }

    // The user given here never reaches the file: the log writes the caller's login in its place,
    // so UNKNOWN must not turn up in an expected line.
    static HRESULT logMessage(CLog& log, const std::u16string& message)
    {
        return log.Log(BSTR(u"UNKNOWN"), BSTR(u"Kelvane"), BSTR(u"T"), BSTR(u"X"), BSTR(message));
    }

    std::string todaysFile() const
    {
        const std::string name = kvshared::LogDayFiles::dayFileName(std::time(nullptr));
        return testing_support::TemporaryFolder::read(logs.file(name));
    }

    // Outside a CallContext scope the caller is the test process itself, so its effective user
    // gives the expected login.
    static std::string login() { return platform::CodePage::utf16ToUtf8(vynlog::CallerLogin::nameOf(::geteuid())); }

    testing_support::TemporaryRegistryStore store;
    testing_support::TemporaryFolder logs;
    testing_support::TemporaryFolder state;
    // Redirects the default log folder, which lies below XDG_STATE_HOME, into a temporary one. It
    // takes its value from state and so must be declared after it.
    testing_support::ScopedEnvironmentVariable stateVariable{"XDG_STATE_HOME", state.path().c_str()};
    platform::ScriptedPromptService prompts;
    kvshared::CRegistry<std::u16string> settings;
};

TEST_F(CLogTest, ReadGivesTheLatestEntriesOldestFirst)
{
    const auto log = createLog();
    // With nothing logged yet, Read succeeds, sets the count to 0 and leaves the text alone. The
    // starting values 7 and "untouched" make both visible.
    BSTR untouched(u"untouched");
    LONG retrieved = 7;
    EXPECT_EQ(log->Read(10, &untouched, &retrieved), S_OK);
    EXPECT_EQ(retrieved, 0);
    EXPECT_EQ(untouched.toUtf8(), "untouched");

    // Shortens what Read returns to its count and the last word of each entry, so two lines ending
    // in "; m1" and "; m2" become "2:m1,m2,". This works only while the messages contain no space.
    const auto entries = [&](LONG count) {
        BSTR joined;
        LONG got = 0;
        EXPECT_EQ(log->Read(count, &joined, &got), S_OK);
        std::string messages;
        for (std::string rest = joined.toUtf8(); !rest.empty();) {
            const std::size_t end = rest.find("\r\n");
            // No line break follows the last entry. There find gives npos, substr takes the whole
            // remainder, and rest becomes empty, which ends the loop.
            const std::string entry = rest.substr(0, end);
            messages += entry.substr(entry.rfind(' ') + 1) + ",";
            rest = end == std::string::npos ? "" : rest.substr(end + 2);
        }
        return std::to_string(got) + ":" + messages;
    };
    for (int number = 1; number <= 2; ++number)
        logMessage(*log, u"m" + u16(std::to_string(number)));
    EXPECT_EQ(entries(10), "2:m1,m2,");
    // The ring holds ten entries, so after twelve messages m1 and m2 have dropped out.
    for (int number = 3; number <= 12; ++number)
        logMessage(*log, u"m" + u16(std::to_string(number)));
    EXPECT_EQ(entries(10), "10:m3,m4,m5,m6,m7,m8,m9,m10,m11,m12,");
    // A smaller count takes the newest entries, still oldest first; a count above ten gives no
    // more than the ring holds.
    EXPECT_EQ(entries(3), "3:m10,m11,m12,");
    EXPECT_EQ(entries(50), entries(10));
    EXPECT_EQ(entries(0), "0:");
}

TEST_F(CLogTest, AnEntryIsWrittenWithTheCallersLoginAndAnnouncedToTheSinks)
{
    const auto log = createLog();
    const auto sink = advise(*log);
    EXPECT_EQ(log->Log(BSTR(u"someone else"), BSTR(u"A"), BSTR(u"T"), BSTR(u"X"), BSTR(u"\u00e4 \u65e5\u672c")), S_OK);
    const std::string tail = "; " + login() + "; A; T; X; \xc3\xa4 \xe6\x97\xa5\xe6\x9c\xac";
    const std::string file = todaysFile();
    // The time is checked by length only, as the minute is not known beforehand: 16 characters for
    // a stamp like "2026-02-03 09:05", then the tail, then 2 for the line end. The sum also shows
    // that the file holds a single line.
    EXPECT_EQ(file.size(), 16 + tail.size() + 2);
    EXPECT_TRUE(file.ends_with(tail + "\r\n")) << file;
    const std::string entry = file.substr(0, file.size() - 2);
    // OnChanged comes before OnNewEntry, and the announced entry is the line of the file without
    // its line end.
    EXPECT_EQ(sink->events, (std::vector<std::string>{"OnChanged", "OnNewEntry " + entry}));
}

TEST_F(CLogTest, TheUserFieldIsTheLoginOfTheCallingPeerWhateverItSays)
{
    const auto log = createLog();
    {
        // A call from a process of another user (the layer refuses such peers; the object does not rely on it).
        const com::CallContext::Scope otherUser(uid_t{4000123});
        {
            // A caller whose user is unknown is refused and nothing is written. When this inner
            // scope ends, the outer one applies again, so the next message is logged for user
            // 4000123.
            const com::CallContext::Scope unknownPeer(std::nullopt);
            EXPECT_EQ(logMessage(*log, u"refused"), E_ACCESSDENIED);
        }
        EXPECT_EQ(logMessage(*log, u"numbered"), S_OK);
    }
    EXPECT_EQ(logMessage(*log, u"own"), S_OK);
    const std::string file = todaysFile();
    EXPECT_EQ(file.find("refused"), std::string::npos);
    // A user id without a login name is written as its number.
    EXPECT_NE(file.find("; 4000123; Kelvane; T; X; numbered\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("; " + login() + "; Kelvane; T; X; own\r\n"), std::string::npos) << file;
}

TEST_F(CLogTest, AFailedWriteFailsTheCallAndLeavesRingEventsAndLastEntryAlone)
{
    const auto log = createLog();
    const auto sink = advise(*log);
    ASSERT_EQ(logMessage(*log, u"kept"), S_OK);
    // Forgets the events of the entry that succeeded, so that the check further down sees only
    // those of the failed call.
    sink->events.clear();

    // A file in the way of the location: the folder cannot be made, and nothing is written anywhere else.
    logs.write("blocker", "");
    // Since "blocker" is a plain file, no folder can be made below it. The object is left without
    // a usable location, which makes the next Log fail.
    EXPECT_EQ(log->put_Location(BSTR(u16(logs.file("blocker").string() + "/logs"))), CLogMedia::cannotMake);
    prompts.answerMessageBox(IDOK);
    EXPECT_EQ(logMessage(*log, u"lost"), E_FAIL);
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].text, "Failed setting location");
    EXPECT_TRUE(sink->events.empty());
    EXPECT_EQ(todaysFile().find("lost"), std::string::npos);
    // Nor may the entry land in the working directory as a substitute for the missing folder.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() /
                                         kvshared::LogDayFiles::dayFileName(std::time(nullptr))));
    BSTR entries;
    LONG retrieved = 0;
    log->Read(10, &entries, &retrieved);
    // The ring still holds just the entry logged before the failure, so Read does not report what
    // never reached the file.
    EXPECT_EQ(retrieved, 1);
    EXPECT_TRUE(entries.toUtf8().ends_with("kept"));

    // The location is still unusable here, yet the answer is E_POINTER and not E_FAIL: null
    // arguments are refused before the location matters.
    EXPECT_EQ(log->Log(BSTR(), BSTR(u"A"), BSTR(u"T"), BSTR(u"X"), BSTR(u"M")), E_POINTER);
}

TEST_F(CLogTest, ANewLocationIsMadeLevelByLevelAndStoredOnlyOnSuccess)
{
    const auto log = createLog();
    // None of the three levels exists yet, so put_Location has to make each in turn.
    const std::u16string deep = u16((logs.path() / "a" / "b" / "c").string());
    EXPECT_EQ(log->put_Location(BSTR(deep)), S_OK);
    EXPECT_TRUE(std::filesystem::is_directory(logs.path() / "a" / "b" / "c"));
    EXPECT_EQ(settings.GetValue(u"Location"), deep);

    // A path with a drive letter, a relative path and an empty one are all refused. The object
    // still returns the refused text from get_Location, while the registry keeps the last location
    // that worked.
    for (const char16_t* refused : {u"c:\\qor\\logs", u"relative\\logs", u""}) {
        EXPECT_EQ(log->put_Location(BSTR(refused)), CLogMedia::invalidDrive);
        BSTR kept;
        log->get_Location(&kept);
        EXPECT_EQ(std::u16string(kept.view()), refused);
    }
    EXPECT_EQ(settings.GetValue(u"Location"), deep);
}

TEST_F(CLogTest, SettingsAreReadAtCreationAndWrittenOnEveryPut)
{
    // Takes back what the fixture stored, so that the object has to fall back on its defaults for
    // all its settings.
    settings.DeleteValue(u"Location");
    const auto log = createLog();
    BSTR text;
    log->get_Delimiter(&text);
    EXPECT_EQ(text.toUtf8(), "; ");
    log->get_Location(&text);
    EXPECT_EQ(text.toUtf8(), (state.path() / "kelvane" / "logs").string());
    // The default location is not only used but also written to the registry at creation.
    EXPECT_EQ(settings.GetValue(u"Location"), std::u16string(text.view()));
    LONG maxDays = 0;
    log->get_MaxDays(&maxDays);
    EXPECT_EQ(maxDays, 30);

    log->put_Delimiter(BSTR(u" | "));
    log->put_MaxDays(-1);
    // A second object shares nothing with the first but the registry, so it can know the new
    // values only if each put stored them.
    const auto later = createLog();
    later->get_Delimiter(&text);
    EXPECT_EQ(text.toUtf8(), " | ");
    later->get_MaxDays(&maxDays);
    EXPECT_EQ(maxDays, -1);
}

TEST_F(CLogTest, DeleteLogsOfTheServerAsksOnceAndUsesMaxDays)
{
    const auto log = createLog();
    // The two dates lie on either side of the limit: with MaxDays at its default of 30, a file
    // dated 30 days back is old and one dated 29 days back is kept. NOTES.LOG has the extension
    // but no date in its name, so it is never a candidate.
    const std::string old = std::to_string(kvshared::LogDayFiles::cutOffDate(std::time(nullptr), 30)) + ".LOG";
    const std::string recent = std::to_string(kvshared::LogDayFiles::cutOffDate(std::time(nullptr), 29)) + ".LOG";
    for (const std::string& name : {old, recent, std::string("NOTES.LOG")})
        logs.write(name, "x\r\n");
    prompts.answerMessageBox(IDYES);
    EXPECT_EQ(log->DeleteLogs(), S_OK);
    EXPECT_FALSE(std::filesystem::exists(logs.file(old)));
    EXPECT_TRUE(std::filesystem::exists(logs.file(recent)));
    EXPECT_TRUE(std::filesystem::exists(logs.file("NOTES.LOG")));
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].text,
              "A log-file older than 30 days has been found.\nDo you want to delete old logfiles ?\n");
    EXPECT_EQ(prompts.prompts()[0].caption, "Message");

    // MaxDays -1 makes every dated file old, today's too.
    log->put_MaxDays(-1);
    // The answer No deletes nothing and is still a success. The second prompt also shows that each
    // call asks anew.
    prompts.answerMessageBox(IDNO);
    EXPECT_EQ(log->DeleteLogs(), S_OK);
    EXPECT_TRUE(std::filesystem::exists(logs.file(recent)));
    EXPECT_EQ(prompts.prompts().size(), 2u);
    EXPECT_TRUE(prompts.faults().empty());
}

} // namespace
