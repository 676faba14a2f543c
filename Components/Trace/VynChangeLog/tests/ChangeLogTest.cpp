// The change log as the applications use it: created by its class identifier from its library, in front of a
// real log server and reasons server.

#include "Components/Trace/VynChangeLog/VynChangeLogInterfaces.h"
#include "Components/Trace/VynChangeLog/tests/AuditTrailFixture.h"

#include "Platform/Com/Activation.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Registry/ScopedKey.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Text/CodePage.h"
#include "Shared/AuditLog/LogDayFiles.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <pwd.h>
#include <regex>
#include <unistd.h>

namespace {

using namespace VYNCHANGELOGLib;
using kvshared::LogDayFiles;

// A client of the change log: records its events.
class ChangeLogClient : public com::ObjectRoot, public com::DispatchImpl<ChangeLogClient> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        static constexpr com::InterfaceEntry map[] = {
            com::interfaceEntry<ChangeLogClient, IDispatch>(),
            com::interfaceEntryFor<ChangeLogClient, IDispatch>(IID__IChangeLogEvents),
        };
        return map;
    }
    using Member = com::DispatchMember<ChangeLogClient>;
    static std::span<const Member> dispatchMembers()
    {
        static constexpr Member members[] = {
            Member::method<&ChangeLogClient::OnLogChanged>(u"OnLogChanged", DISPID_OnLogChanged),
            Member::method<&ChangeLogClient::OnLogNewEntry>(u"OnLogNewEntry", DISPID_OnLogNewEntry),
        };
        return members;
    }
    HRESULT OnLogChanged()
    {
        events.push_back("OnLogChanged");
        return S_OK;
    }
    HRESULT OnLogNewEntry(const BSTR& entry)
    {
        events.push_back("OnLogNewEntry " + entry.toUtf8());
        return S_OK;
    }
    std::vector<std::string> events;
};

class ChangeLogTest : public vynchangelog_test::AuditTrailFixture {
protected:
    com::ComPtr<IChangeLog> createChangeLog(HRESULT expected = S_OK)
    {
        com::ComPtr<IChangeLog> changeLog;
        EXPECT_EQ(CoCreateInstance(CLSID_ChangeLog, nullptr, CLSCTX_INPROC_SERVER, IID_IChangeLog,
                                   changeLog.putVoid()),
                  expected);
        return changeLog;
    }

    static std::string login()
    {
        const passwd* entry = ::getpwuid(::geteuid());
        return entry ? entry->pw_name : std::to_string(::geteuid());
    }

    static HRESULT logMessage(IChangeLog& changeLog, const std::u16string& message)
    {
        return changeLog.Log(BSTR(u"UNKNOWN"), BSTR(u"Kelvane"), BSTR(u"T"), BSTR(u"X"), BSTR(message));
    }

    std::vector<std::string> todaysLines() const
    {
        std::vector<std::string> lines;
        const std::string file = todaysFile();
        for (std::size_t start = 0; start < file.size();) {
            const std::size_t end = file.find("\r\n", start);
            EXPECT_NE(end, std::string::npos) << "a line without CR LF";
            if (end == std::string::npos)
                break;
            lines.push_back(file.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    // Day files dated the given number of days back.
    std::string datedFile(long daysBack) const
    {
        const std::string name = std::to_string(LogDayFiles::cutOffDate(std::time(nullptr), daysBack)) + ".LOG";
        logs.write(name, "entry\r\n");
        return name;
    }
};

TEST_F(ChangeLogTest, ALoggedChangeIsOneLineOfTodaysFileAndReachesTheClientsInOrder)
{
    const auto changeLog = createChangeLog();
    ASSERT_TRUE(changeLog);
    com::ComPtr<com::ComObject<ChangeLogClient>> client;
    com::ComObject<ChangeLogClient>::create(client);
    com::ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(changeLog.queryInterface(container), S_OK);
    com::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(IID__IChangeLogEvents, point.put()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(client.get()), &cookie), S_OK);

    EXPECT_EQ(changeLog->Log(BSTR(u"U"), BSTR(u"A"), BSTR(u"T"), BSTR(u"X"), BSTR(u"M")), S_OK);
    const std::vector<std::string> lines = todaysLines();
    ASSERT_EQ(lines.size(), 1u);
    const std::regex expected(R"(\d{4}-\d\d-\d\d \d\d:\d\d; )" + login() + "; A; T; X; M");
    EXPECT_TRUE(std::regex_match(lines[0], expected)) << lines[0];
    EXPECT_EQ(client->events, (std::vector<std::string>{"OnLogChanged", "OnLogNewEntry " + lines[0]}));

    for (int number = 2; number <= 12; ++number)
        logMessage(*changeLog, u"m" + platform::CodePage::utf8ToUtf16(std::to_string(number)));
    const auto read = [&](LONG count) {
        BSTR entries;
        LONG retrieved = 0;
        EXPECT_EQ(changeLog->GetLog(count, &entries, &retrieved), S_OK);
        const std::vector<std::string> all = todaysLines();
        std::string expectedText;
        for (std::size_t i = all.size() - static_cast<std::size_t>(count); i < all.size(); ++i)
            expectedText += (expectedText.empty() ? "" : "\r\n") + all[i];
        EXPECT_EQ(retrieved, count);
        return entries.toUtf8() == expectedText;
    };
    EXPECT_TRUE(read(10));
    EXPECT_TRUE(read(3));
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
}

TEST_F(ChangeLogTest, OutsideTextCannotForgeLinesOrFieldsAndWritesUtf8)
{
    const auto changeLog = createChangeLog();
    ASSERT_TRUE(changeLog);
    EXPECT_EQ(logMessage(*changeLog, u"first\r\nforged; 2026-01-01 00:00; x"), S_OK);
    EXPECT_EQ(changeLog->Log(BSTR(u"someone else"), BSTR(u"A"), BSTR(u"T"), BSTR(u"X"), BSTR(u"M")), S_OK);
    EXPECT_EQ(logMessage(*changeLog, u"\u00e4 \u65e5\u672c"), S_OK);
    const std::vector<std::string> lines = todaysLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].ends_with("; " + login() + "; Kelvane; T; X; first\\r\\nforged\\; 2026-01-01 00:00\\; x"))
        << lines[0];
    EXPECT_TRUE(lines[1].ends_with("; " + login() + "; A; T; X; M")) << lines[1];
    EXPECT_TRUE(lines[2].ends_with("; X; \xc3\xa4 \xe6\x97\xa5\xe6\x9c\xac")) << lines[2];
}

TEST_F(ChangeLogTest, AnUnwritableLocationFailsAndWritesNothingElsewhere)
{
    const auto changeLog = createChangeLog();
    ASSERT_TRUE(changeLog);
    logs.write("blocker", "");
    const std::string blocked = logs.file("blocker").string() + "/logs";
    EXPECT_EQ(changeLog->put_Location(BSTR::fromUtf8(blocked)), 82);
    EXPECT_EQ(logMessage(*changeLog, u"lost"), E_FAIL);
    EXPECT_EQ(todaysFile(), "");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() /
                                         LogDayFiles::dayFileName(std::time(nullptr))));
    BSTR entries;
    LONG retrieved = 7;
    EXPECT_EQ(changeLog->GetLog(10, &entries, &retrieved), S_OK);
    EXPECT_EQ(retrieved, 0);
}

TEST_F(ChangeLogTest, DeleteLogsAsksOnceAndDeletesTheDayFilesUpToTheCutOff)
{
    const auto changeLog = createChangeLog();
    ASSERT_TRUE(changeLog);
    ASSERT_EQ(changeLog->put_MaxDays(30), S_OK);
    const std::string older = datedFile(40);
    const std::string cutOff = datedFile(30);
    const std::string newer = datedFile(29);
    logs.write("NOTES.LOG", "notes\r\n");

    prompts.answerMessageBox(IDNO);
    EXPECT_EQ(changeLog->DeleteLogs(), S_OK);
    EXPECT_TRUE(std::filesystem::exists(logs.file(older)));

    prompts.answerMessageBox(IDYES);
    EXPECT_EQ(changeLog->DeleteLogs(), S_OK);
    EXPECT_FALSE(std::filesystem::exists(logs.file(older)));
    EXPECT_FALSE(std::filesystem::exists(logs.file(cutOff)));
    EXPECT_TRUE(std::filesystem::exists(logs.file(newer)));
    EXPECT_TRUE(std::filesystem::exists(logs.file("NOTES.LOG")));
    ASSERT_EQ(prompts.prompts().size(), 2u);
    EXPECT_EQ(prompts.prompts()[1].caption, "Information");
    EXPECT_EQ(prompts.prompts()[1].text,
              "A log-file older than 30 days has been found.\nDo you want to delete old logfiles?");

    changeLog->put_MaxDays(0);
    datedFile(700);
    EXPECT_EQ(changeLog->DeleteLogs(), S_OK);
    EXPECT_EQ(prompts.prompts().size(), 2u);

    changeLog->put_MaxDays(1000);
    const std::string kept = datedFile(599);
    prompts.answerMessageBox(IDYES);
    EXPECT_EQ(changeLog->DeleteLogs(), S_OK);
    EXPECT_EQ(prompts.prompts().back().text,
              "A log-file older than 600 days has been found.\nDo you want to delete old logfiles?");
    EXPECT_TRUE(std::filesystem::exists(logs.file(kept)));
    EXPECT_TRUE(prompts.faults().empty());
}

TEST_F(ChangeLogTest, OkLogsTheCategoryAsActionAndTheReasonAsMessageAndStoresTheList)
{
    storeReasons(u"eng", u"Brush", {u"Worn", u"Wrong colour", u"Test"});
    const auto changeLog = createChangeLog();
    ASSERT_TRUE(changeLog);
    changeLog->put_Language(BSTR(u"eng"));
    whenShown("CReasonDlg", [](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>("reasonList");
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(list->currentRow(), 0);
        list->setCurrentRow(1);
        dialog.findChild<QPushButton*>("ok")->click();
    });
    EXPECT_EQ(changeLog->Reason(BSTR(u"Brush"), BSTR(u"U"), BSTR(u"Kelvane"), BSTR(u"a.prg"), VARIANT_TRUE), S_OK);
    const std::vector<std::string> lines = todaysLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].ends_with("; Kelvane; a.prg; Brush; Wrong colour")) << lines[0];
    EXPECT_EQ(storedReasons(u"eng", u"Brush"), u"Worn|Wrong colour|Test");
}

TEST_F(ChangeLogTest, OtherLogsTheTypedTextAndCancelLogsNothing)
{
    storeReasons(u"eng", u"Brush", {u"Worn"});
    const auto changeLog = createChangeLog();
    ASSERT_TRUE(changeLog);
    changeLog->put_Language(BSTR(u"eng"));
    whenShown("CReasonDlg", [](QDialog& dialog) {
        whenShown("CAddReasonDlg", [](QDialog& typed) {
            EXPECT_EQ(typed.windowTitle().toStdString(), "Other Reason");
            typed.findChild<QPlainTextEdit*>("reasonText")->setPlainText("Nozzle replaced");
            typed.accept();
        });
        dialog.findChild<QPushButton*>("other")->click();
    });
    changeLog->Reason(BSTR(u"Brush"), BSTR(u"U"), BSTR(u"A"), BSTR(u"T"), VARIANT_TRUE);
    ASSERT_EQ(todaysLines().size(), 1u);
    EXPECT_TRUE(todaysLines()[0].ends_with("; A; T; Brush; Nozzle replaced")) << todaysLines()[0];

    whenShown("CReasonDlg", [](QDialog& dialog) { dialog.findChild<QPushButton*>("cancel")->click(); });
    changeLog->Reason(BSTR(u"Brush"), BSTR(u"U"), BSTR(u"A"), BSTR(u"T"), VARIANT_TRUE);
    EXPECT_EQ(todaysLines().size(), 1u);

    whenShown("CReasonDlg", [](QDialog& dialog) { dialog.reject(); });
    BSTR reason(u"owned");
    EXPECT_EQ(changeLog->GetReason(&reason, BSTR(u"Brush"), VARIANT_FALSE), S_OK);
    EXPECT_EQ(reason.toUtf8(), "No reason was given");
    EXPECT_EQ(todaysLines().size(), 1u);
    EXPECT_EQ(storedReasons(u"eng", u"Brush"), u"Worn");
}

TEST_F(ChangeLogTest, IsRegisteredWithTheEntriesOfAControl)
{
    const std::u16string classKey = u"CLSID\\{D0CE08CE-4C1C-11D4-9B60-0006292EEC22}";
    EXPECT_EQ(com::RegistryText::read(HKEY_CLASSES_ROOT, u"VynChangeLog.ChangeLog\\CurVer"),
              u"VynChangeLog.ChangeLog.1");
    EXPECT_EQ(com::RegistryText::read(HKEY_CLASSES_ROOT, classKey + u"\\MiscStatus\\1"), u"132497");
    EXPECT_TRUE(com::RegistryText::read(HKEY_CLASSES_ROOT, classKey + u"\\ToolboxBitmap32")->ends_with(u", 101"));
    EXPECT_EQ(com::RegistryText::read(HKEY_CLASSES_ROOT, classKey + u"\\InprocServer32", u"ThreadingModel"),
              u"Apartment");
    for (const char16_t* key : {u"\\Control", u"\\Insertable", u"\\Programmable"}) {
        platform::ScopedKey opened;
        EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, (classKey + key).c_str(), 0, KEY_READ, opened.put()), ERROR_SUCCESS);
    }
    EXPECT_EQ(com::RegistryText::read(HKEY_CLASSES_ROOT, u"VynChangeLog.LogEventsSink\\CLSID"),
              u"{71F9EB75-4E63-11D4-9B63-0006292EEC22}");
}

TEST_F(ChangeLogTest, LanguageCompareAndAMissingLogServer)
{
    const auto changeLog = createChangeLog();
    ASSERT_TRUE(changeLog);
    BSTR language(u"old");
    EXPECT_EQ(changeLog->get_Language(&language), S_OK);
    EXPECT_EQ(language.toUtf8(), "");
    EXPECT_FALSE(language.IsNull());
    changeLog->put_Language(BSTR(u"deu"));
    EXPECT_EQ(changeLog->put_Language(BSTR()), E_POINTER);
    changeLog->get_Language(&language);
    EXPECT_EQ(language.toUtf8(), "deu");
    BSTR delimiter;
    EXPECT_EQ(changeLog->GetLogDelimiter(&delimiter), S_OK);
    EXPECT_EQ(delimiter.toUtf8(), "; ");

    EXPECT_EQ(changeLog->Compare(BSTR(u"U"), BSTR(u"A"), BSTR(u"T"), BSTR(u"/a"), BSTR(u"/b")), CO_E_CLASSSTRING);
    LONG include = 5;
    EXPECT_EQ(changeLog->get_IncludeFileName(&include), CO_E_CLASSSTRING);
    EXPECT_EQ(include, 0);

    EXPECT_EQ(testing_support::ChildProcess::run(
                  {(std::filesystem::path(testing_support::BuildFolders::programFolder()) / "VynLog").string(), "-UnregServer"}),
              0);
    EXPECT_FALSE(createChangeLog(CO_E_CLASSSTRING));
}

} // namespace
