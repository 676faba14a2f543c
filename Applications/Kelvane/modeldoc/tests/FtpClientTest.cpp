// The controller FTP client against pyftpdlib on 127.0.0.1 and, for the replies pyftpdlib cannot give, the
// scripted controller of tests/data. The test program runs with TZ=UTC, as pyftpdlib lists UTC times.

#include "Applications/Kelvane/modeldoc/transfer/CFtpClient.h"
#include "ControllerServer.h"

#include "Platform/Files/FileInOpenedFolder.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <fcntl.h>

namespace {

using kelvanetest::ControllerServer;
using Qor::FTP::CFtpClient;
using testing_support::TemporaryFolder;

// Bounds of two seconds, so that a test against a server that goes silent ends soon. Only these
// two are named here; the deadlines and the minimum rate are left as TimeOuts sets them, and tests
// that need those tight use shortDeadlines.
const CFtpClient::TimeOuts shortTimeOuts{std::chrono::milliseconds(2000), std::chrono::milliseconds(2000)};
// A trickling server sends a byte every 0.2 s: within every stall bound, far below this rate, and past this bound
// of an operation that moves no file within seconds.
const CFtpClient::TimeOuts shortDeadlines{std::chrono::milliseconds(2000), std::chrono::milliseconds(2000),
                                          std::chrono::milliseconds(1500), 1000, std::chrono::milliseconds(1000)};

// Takes the year in full and the month from 1, as a date is written, and turns them into what
// std::tm holds: 5 March 2003 becomes tm_year 103 and tm_mon 2. std::mktime reads the fields in
// the zone of the process, so expected values are built in the same zone as the test program runs
// in.
std::time_t localTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative value leaves it to std::mktime to find out whether summer time holds on that
    // date; the 0 from the initialiser would claim that it never does.
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

// Sets access and modification time alike, with no nanoseconds, so that a time given in whole
// seconds by the server can be compared for equality.
void setTime(const std::filesystem::path& file, std::time_t time)
{
    const timespec times[2] = {{time, 0}, {time, 0}};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

// Since 7 is odd, each run of 256 bytes holds every byte value once, among them NUL, CR and LF,
// which a text-mode transfer would alter. The term at / 256 shifts each run by one: byte 0 is 0
// and byte 256 is (1792 + 1) & 0xFF = 1. A lost or swapped run therefore shows; the pattern
// repeats only after 65536 bytes.
std::string binaryBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    for (std::size_t at = 0; at < count; ++at)
        bytes[at] = static_cast<char>((at * 7 + at / 256) & 0xFF);
    return bytes;
}

// Fetches the remote file into local, its folder made and opened as the document opens it.
bool retrieve(CFtpClient& ftp, const std::string& remotePath, const std::filesystem::path& local,
              std::optional<std::uint64_t> listedBytes = std::nullopt,
              const std::function<bool(std::uint64_t)>& takeUnknownLength = {})
{
    // The folder has to exist before it can be opened below, and callers pass paths whose folders
    // are not made yet.
    std::filesystem::create_directories(local.parent_path());
    std::string reason;
    const auto localFile = platform::FileInOpenedFolder::open(local.parent_path(), local.filename(), reason);
    // EXPECT does not leave the function, so the return statement tests localFile again before it
    // is dereferenced.
    EXPECT_TRUE(localFile) << reason;
    return localFile && ftp.RetrieveFile(remotePath, *localFile, {}, listedBytes, takeUnknownLength);
}

// Keeps the latest count that OnProgress reports, so that a cancel check can look at how far a
// running transfer has come. It assigns and does not add, because the count is taken as the
// running total.
class ProgressCountingClient : public CFtpClient {
public:
    ProgressCountingClient() : CFtpClient(shortTimeOuts) {}
    std::uint64_t moved = 0;

protected:
    void OnProgress(std::uint64_t bytes) override { moved = bytes; }
};

// googletest builds a new fixture for each test, so no folder, server or session passes from one
// test to the next. Tests that go through a table of cases make their own server and client per
// row instead, as one session cannot be started afresh with other options.
class FtpClientTest : public testing::Test {
protected:
    // A client connected and logged in to the scripted controller with these options.
    void connectScripted(const std::vector<std::string>& options)
    {
        // ASSERT leaves only the function it stands in, and that function must return void. A
        // failure here ends the helper and marks the test as failed, but the body of the test
        // still runs on.
        ASSERT_TRUE(server.startScripted(options));
        ASSERT_TRUE(client.Connect("127.0.0.1", server.port()));
        ASSERT_TRUE(client.Login("kzt", "kzt"));
    }

    void connectFtp()
    {
        // The folder "served" becomes the root of the server: what a test writes to
        // served/hd0a/PRG.PRG is /hd0a/PRG.PRG to the client.
        ASSERT_TRUE(server.startFtp(folder.path() / "served"));
        ASSERT_TRUE(client.Connect("127.0.0.1", server.port()));
        ASSERT_TRUE(client.Login("kzt", "kzt"));
    }

    // Members are destroyed in reverse order: first the client, then the server, and the folder
    // last, so the files outlive the server that serves them. Keep the folder first.
    TemporaryFolder folder;
    ControllerServer server;
    CFtpClient client{shortTimeOuts};

    void SetUp() override { std::filesystem::create_directories(folder.path() / "served"); }
};

TEST_F(FtpClientTest, FilesTravelBothWaysWithEveryByteAgainstARealServer)
{
    const std::string program = binaryBytes(600 * 1024);
    folder.write("served/hd0a/PRG.PRG", program);
    folder.write("served/system.dir", "hd0a\r\n");
    connectFtp();

    EXPECT_EQ(client.RetrieveToString("/system.dir"), "hd0a\r\n");
    EXPECT_EQ(client.GetFileSize("/hd0a/PRG.PRG"), 600 * 1024);
    // Neither "local" nor "sub" exists yet; retrieve makes both.
    const auto local = folder.path() / "local" / "sub" / "PRG.PRG";
    ASSERT_TRUE(retrieve(client, "/hd0a/PRG.PRG", local));
    EXPECT_EQ(TemporaryFolder::read(local), program);

    // The 17 bytes beyond 3 MiB make the length no multiple of a usual buffer size, so the last
    // block sent is a partial one.
    const auto changed = folder.write("CHANGED.PRG", binaryBytes(3 * 1024 * 1024 + 17));
    const auto empty = folder.write("EMPTY.PRG", "");
    // The two stores below give bare names, which the server resolves against its current folder,
    // so this must come first.
    ASSERT_TRUE(client.ChangeDirectory("/hd0a"));
    // StoreFile takes the contents and not a path. This one replaces the program already on the
    // server, so the comparison below also shows that nothing of the old file is left.
    ASSERT_TRUE(client.StoreFile(TemporaryFolder::read(changed), "PRG.PRG"));
    ASSERT_TRUE(client.StoreFile(TemporaryFolder::read(empty), "EMPTY.PRG"));
    EXPECT_EQ(TemporaryFolder::read(folder.path() / "served/hd0a/PRG.PRG"), TemporaryFolder::read(changed));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "served/hd0a/EMPTY.PRG"));
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "served/hd0a/EMPTY.PRG"), 0u);

    EXPECT_FALSE(client.ChangeDirectory("/nowhere"));
    // For a missing file both size and time are 0, so a caller of these two cannot tell a missing
    // file from an empty one by the size alone.
    EXPECT_EQ(client.GetFileSize("/hd0a/MISSING.PRG"), 0);
    EXPECT_EQ(client.GetFileTime("/hd0a/MISSING.PRG"), 0);
    EXPECT_FALSE(retrieve(client, "/hd0a/MISSING.PRG", folder.path() / "MISSING.PRG"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "MISSING.PRG"));
}

TEST_F(FtpClientTest, AListingWithAYearAsksTheTimeOfDayWithMdtm)
{
    // The server lists a file this old with its year in place of the time of day, so the 14:07:12
    // expected below can come only from MDTM.
    const auto file = folder.write("served/OLD.PRG", "old");
    setTime(file, localTime(2003, 3, 5, 14, 7, 12));
    connectFtp();
    EXPECT_EQ(client.GetFileTime("/OLD.PRG"), localTime(2003, 3, 5, 14, 7, 12));
}

TEST_F(FtpClientTest, AWrongPasswordIsAFailedLogin)
{
    ASSERT_TRUE(server.startFtp(folder.path() / "served"));
    // Connecting needs no credentials; the password is first judged in Login.
    ASSERT_TRUE(client.Connect("127.0.0.1", server.port()));
    EXPECT_FALSE(client.Login("kzt", "wrong"));
}

TEST_F(FtpClientTest, AGreetingOfSeveralLinesIsReadWhole)
{
    connectScripted({"greeting=multiline"});
    // 230 is the reply to the password. Were a line of the greeting left unread, it would be taken
    // as the answer to USER and every later reply would be one step behind.
    EXPECT_EQ(client.ReplyCode(), 230);
}

TEST_F(FtpClientTest, AContinuationLineWithABlankFourthCharacterEndsTheReply)
{
    ASSERT_TRUE(server.startScripted({"greeting=early"}));
    ASSERT_TRUE(client.Connect("127.0.0.1", server.port()));
    // Connect has already taken the greeting as finished at the earlier line, so its real last
    // line is still waiting and comes out as a reply of its own.
    EXPECT_EQ(client.ReadReply(), "220 ready\r\n");
}

TEST_F(FtpClientTest, AcceptingTheUserWithoutAPasswordIsAFailedLogin)
{
    // The server answers USER with 230, logged in, and not with a request for the password. Login
    // counts that as a failure, although the server would let the session go on.
    ASSERT_TRUE(server.startScripted({"user=230"}));
    ASSERT_TRUE(client.Connect("127.0.0.1", server.port()));
    EXPECT_FALSE(client.Login("kzt", "kzt"));
}

TEST_F(FtpClientTest, PassiveRepliesThatCannotBeReadOpenNoDataConnection)
{
    for (const char* shape : {"pasv=noparen", "pasv=badnumber"}) {
        ControllerServer scripted;
        // The server has "hello" ready for RETR, so an empty result shows that no data connection
        // was made, not that there was nothing to fetch.
        ASSERT_TRUE(scripted.startScripted({shape, "retr=hello"}));
        CFtpClient fresh(shortTimeOuts);
        ASSERT_TRUE(fresh.Connect("127.0.0.1", scripted.port()));
        EXPECT_EQ(fresh.RetrieveToString("/system.dir"), "") << shape;
        // RETR was never sent: the control connection still answers in step.
        EXPECT_TRUE(fresh.ChangeDirectory("/hd0a")) << shape;
    }
}

TEST_F(FtpClientTest, TheDataConnectionGoesToTheControllerWhateverHostThePassiveReplyNames)
{
    // "hello" can arrive only if the client takes the port from the passive reply and keeps the
    // host of its control connection.
    connectScripted({"pasv=otherhost", "retr=hello"});
    EXPECT_EQ(client.RetrieveToString("/system.dir"), "hello");
}

TEST_F(FtpClientTest, AListingTimeGivesTheSizeAndThisYearsDateWithoutMdtm)
{
    // The MDTM answer names the year 2000 on purpose: if the client asked for it although the
    // listing gives a time of day, the wrong date would show.
    connectScripted({"list=-rw-r--r--   1 owner group   12345 Mar 05 14:07 PROG.PRG", "mdtm=213 20000101235959"});
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    int year = today.tm_year + 1900;
    // A listing with a time of day carries no year. The date is taken as this year's unless that
    // puts it more than a day ahead, which leaves room for clocks that differ. On 10 January, 5
    // March belongs to last year; on the morning of 5 March, 14:07 is only hours ahead and stays
    // in this year.
    if (localTime(year, 3, 5, 14, 7, 0) > now + 24 * 60 * 60)
        --year;
    EXPECT_EQ(client.GetFileSize("/hd0a/PROG.PRG"), 12345);
    EXPECT_EQ(client.GetFileTime("/hd0a/PROG.PRG"), localTime(year, 3, 5, 14, 7, 0));
}

TEST_F(FtpClientTest, AListingYearTakesTheTimeOfDayFromMdtmOrMidnight)
{
    const std::string listing = "list=-rw-r--r--   1 owner group   12345 Mar 05 2003 PROG.PRG";
    struct Case {
        const char* mdtm;
        std::time_t expected;
    };
    // A good MDTM answer supplies the time of day; a refusal or an unreadable answer still leaves
    // the date of the listing, at midnight, and not 0.
    for (const Case& row : {Case{"mdtm=213 20030305140712", localTime(2003, 3, 5, 14, 7, 12)},
                            Case{"mdtm=550 No such file.", localTime(2003, 3, 5, 0, 0, 0)},
                            Case{"mdtm=213 garbage", localTime(2003, 3, 5, 0, 0, 0)}}) {
        ControllerServer scripted;
        ASSERT_TRUE(scripted.startScripted({listing, row.mdtm}));
        CFtpClient fresh(shortTimeOuts);
        ASSERT_TRUE(fresh.Connect("127.0.0.1", scripted.port()));
        EXPECT_EQ(fresh.GetFileTime("/PROG.PRG"), row.expected) << row.mdtm;
    }
}

TEST_F(FtpClientTest, AListingDateMoreThanADayAheadIsLastYears)
{
    const std::time_t now = std::time(nullptr);
    // Three days keep the listed 14:07 beyond the one-day allowance at any hour: even if it is
    // 23:59 now, it lies more than two and a half days ahead.
    const std::time_t ahead = now + 3 * 24 * 60 * 60;
    std::tm fields{};
    localtime_r(&ahead, &fields);
    // Spelled out because a listing uses the English names, while strftime would follow the
    // locale.
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char line[128];
    std::snprintf(line, sizeof line, "list=-rw-r--r--   1 owner group   12 %s %02d 14:07 PROG.PRG", months[fields.tm_mon],
                  fields.tm_mday);
    connectScripted({line});
    const std::time_t listed = client.GetFileTime("/PROG.PRG");
    EXPECT_LT(listed, now);
    // The year is counted from the date ahead, not from today. On 30 December 2024 that date is 2
    // January 2025, and 2 January 2024 is expected. localTime counts months from 1, hence the + 1.
    EXPECT_EQ(listed, localTime(fields.tm_year + 1900 - 1, fields.tm_mon + 1, fields.tm_mday, 14, 7, 0));
}

// A controller may answer LIST of one file with its whole folder, whose first line names another file.
TEST_F(FtpClientTest, AFilesSizeAndTimeComeOnlyFromTheListingLineThatNamesIt)
{
    // The wanted file stands second, so taking the first line would give 4000 bytes and a date in
    // 2003. The third line names its file but has a size of -1, which is no size.
    connectScripted({"list=-rw-r--r--   1 owner group    4000 Mar 05 2003 OTHER.PRG\r\n"
                     "-rw-r--r--   1 owner group  100000 Jun 15 2020 PROG.PRG\r\n"
                     "-rw-r--r--   1 owner group      -1 Jun 15 2020 UNSIZED.PRG",
                     "mdtm=550 No such file."});
    EXPECT_EQ(client.GetListedSize("/hd0a/PROG.PRG"), 100000u);
    EXPECT_EQ(client.GetStoredSize("/hd0a/PROG.PRG"), 100000u);
    EXPECT_EQ(client.GetFileSize("/hd0a/PROG.PRG"), 100000);
    EXPECT_EQ(client.GetFileTime("/hd0a/PROG.PRG"), localTime(2020, 6, 15, 0, 0, 0));
    // One file is listed without a usable size, the other is not listed at all. Both give nullopt,
    // which keeps an unknown size apart from a real 0; GetFileSize below folds the two together.
    for (const char* unsized : {"/hd0a/UNSIZED.PRG", "/hd0a/MISSING.PRG"}) {
        EXPECT_EQ(client.GetListedSize(unsized), std::nullopt) << unsized;
        EXPECT_EQ(client.GetStoredSize(unsized), std::nullopt) << unsized;
    }
    EXPECT_EQ(client.GetFileSize("/hd0a/MISSING.PRG"), 0);
    EXPECT_EQ(client.GetFileTime("/hd0a/MISSING.PRG"), 0);
}

TEST_F(FtpClientTest, UnreadableListingsGiveNoSizeAndNoTime)
{
    // A line that names no file, a month that does not exist, and an empty listing. In the second
    // the size 12 could be read, yet the whole line is refused and gives no size either.
    for (const char* listing : {"list=total 0", "list=-rw-r--r--   1 owner group   12 Foo 05 14:07 PROG.PRG", "list="}) {
        ControllerServer scripted;
        ASSERT_TRUE(scripted.startScripted({listing}));
        CFtpClient fresh(shortTimeOuts);
        ASSERT_TRUE(fresh.Connect("127.0.0.1", scripted.port()));
        EXPECT_EQ(fresh.GetFileSize("/PROG.PRG"), 0) << listing;
        EXPECT_EQ(fresh.GetFileTime("/PROG.PRG"), 0) << listing;
    }
}

TEST_F(FtpClientTest, AServerThatStopsMidReplyFailsThisAndEveryLaterOperation)
{
    ASSERT_TRUE(server.startScripted({"stop=USER"}));
    ASSERT_TRUE(client.Connect("127.0.0.1", server.port()));
    EXPECT_FALSE(client.Login("kzt", "kzt"));
    // Once a reply breaks off, the client can no longer tell which answer belongs to which
    // command, so later operations must fail and not wait for or misread one.
    EXPECT_FALSE(client.ChangeDirectory("/hd0a"));
    EXPECT_EQ(client.ReadReply(), std::nullopt);
}

TEST_F(FtpClientTest, AControllerThatNeverGreetsOrSendsAnOverlongLineIsNotConnected)
{
    for (const char* greeting : {"greeting=silent", "greeting=long"}) {
        ControllerServer scripted;
        ASSERT_TRUE(scripted.startScripted({greeting}));
        CFtpClient fresh(shortTimeOuts);
        EXPECT_FALSE(fresh.Connect("127.0.0.1", scripted.port())) << greeting;
    }
    // Nothing listens on a free port, so here the connection itself fails, before any greeting.
    EXPECT_FALSE(client.Connect("127.0.0.1", ControllerServer::freePort()));
}

TEST_F(FtpClientTest, AFileThatStopsMidwayLeavesTheLocalProgramAsItWas)
{
    connectScripted({"stop=RETR", "retr=" + std::string(4000, 'n')});
    const auto local = folder.write("local/PRG.PRG", "local work");
    EXPECT_FALSE(retrieve(client, "/hd0a/PRG.PRG", local));
    EXPECT_EQ(TemporaryFolder::read(local), "local work");
    // A single entry shows that the broken download left no partial file beside the program.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(local.parent_path()))
        ++files;
    EXPECT_EQ(files, 1u);
}

TEST_F(FtpClientTest, ADownloadIsTakenOnlyWhenItsBytesAreEverySizeTheServerGave)
{
    // Every server sends 4000 bytes and confirms them with 226.
    struct Case {
        std::string announcement;
        std::optional<std::uint64_t> listedBytes;
        // The exact text expected from LastShortfall. An empty text also means that the download
        // is taken, from which the loop derives its other expectations.
        const char* shortfall;
        // Whether the question for a file of no known size is asked, and its answer.
        bool asked = false;
        bool agreed = false;
    };
    const char* unknown = "4000 bytes arrived of a file the controller gives no size for";
    // Each size the server gave is held against the 4000 bytes, and the text names the source that
    // disagrees. A 0 in the listing counts as a size and refuses the file, while a 0 in answer to
    // SIZE counts as none and leads to the question. 18446744073709551616 is 2 to the power of 64,
    // one more than std::uint64_t can hold.
    const std::vector<Case> cases = {
        {"size=213 100000", std::nullopt, "only 4000 of 100000 bytes arrived (by its answer to SIZE)"},
        {"opening=100000", std::nullopt, "only 4000 of 100000 bytes arrived (by its opening reply)"},
        {"size=213 3999", std::nullopt, "4000 bytes arrived where the controller gave 3999 (by its answer to SIZE)"},
        {"size=502 Not implemented.", 100000, "only 4000 of 100000 bytes arrived (by its listing)"},
        {"size=502 Not implemented.", 0, "4000 bytes arrived where the controller gave 0 (by its listing)"},
        {"size=502 Not implemented.", 13, "4000 bytes arrived where the controller gave 13 (by its listing)"},
        // The listing or the opening reply tells another size than SIZE: one of them is wrong, or the file changed.
        {"size=213 4000", 100000, "only 4000 of 100000 bytes arrived (by its listing)"},
        {"opening=4000", 100000, "only 4000 of 100000 bytes arrived (by its listing)"},
        {"size=213 4000", 4000, ""},
        {"size=502 Not implemented.", 4000, ""},
        {"size=502 Not implemented.", std::nullopt, unknown, true, false},
        {"size=502 Not implemented.", std::nullopt, "", true, true},
        // Counts no file has are no sizes.
        {"size=213 -1", std::nullopt, unknown, true, false},
        {"size=213 0", std::nullopt, unknown, true, false},
        {"size=213 18446744073709551616", std::nullopt, unknown, true, false},
    };
    for (const Case& row : cases) {
        ControllerServer scripted;
        ASSERT_TRUE(scripted.startScripted({row.announcement, "retr=" + std::string(4000, 'r')}));
        CFtpClient fresh(shortTimeOuts);
        ASSERT_TRUE(fresh.Connect("127.0.0.1", scripted.port()));
        // Written anew for each row, as a row whose download is taken replaces it.
        const auto local = folder.write("local/PRG.PRG", "local work");
        const bool taken = std::string(row.shortfall).empty();
        // Stays empty unless the callback runs, so the check below tells "never asked" from "asked
        // with the wrong count".
        std::optional<std::uint64_t> askedFor;
        const auto takeUnknownLength = [&](std::uint64_t arrived) {
            askedFor = arrived;
            return row.agreed;
        };
        EXPECT_EQ(retrieve(fresh, "/hd0a/PRG.PRG", local, row.listedBytes, takeUnknownLength), taken)
            << row.announcement;
        EXPECT_EQ(fresh.LastShortfall(), row.shortfall) << row.announcement;
        EXPECT_EQ(askedFor, row.asked ? std::optional<std::uint64_t>(4000) : std::nullopt) << row.announcement;
        EXPECT_EQ(TemporaryFolder::read(local), taken ? std::string(4000, 'r') : "local work") << row.announcement;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(local.parent_path()), {}), 1);
    }
}

TEST_F(FtpClientTest, ADataConnectionClosedMidStoreFailsTheStore)
{
    connectScripted({"stor=reset"});
    // 8 MiB is far more than socket buffers commonly hold, so the client is still sending when the
    // connection is reset.
    const auto program = folder.write("BIG.PRG", binaryBytes(8 * 1024 * 1024));
    EXPECT_FALSE(client.StoreFile(TemporaryFolder::read(program), "BIG.PRG"));
}

TEST_F(FtpClientTest, ACommandArgumentCannotEndTheLineEarly)
{
    connectScripted({});
    // Sent as it stands, the CR LF would end the CWD command and the server would run the rest as
    // a DELE of its own.
    EXPECT_FALSE(client.ChangeDirectory(std::string("/hd0a\r\nDELE PROG.PRG")));
    // The length is given because the constructor would otherwise stop at the NUL: five
    // characters, the NUL and the x make 7.
    EXPECT_FALSE(client.ChangeDirectory(std::string("/hd0a\0x", 7)));
    // The refused arguments have left the session in step: the next proper command gets its own
    // answer.
    EXPECT_TRUE(client.ChangeDirectory("/hd0a"));
}

TEST_F(FtpClientTest, TricklingServersFailByTheirDeadlineAndTheLocalProgramStaysAsItWas)
{
    const auto local = folder.write("local/PRG.PRG", "local work");
    struct Case {
        const char* trickle;
        // Returns whether the operation succeeded, so lambdas for calls without a bool result
        // compare with their failure value, 0 or the empty string.
        std::function<bool(CFtpClient&)> operation;
    };
    // The slow part is the file, the listing or the reply to a plain command, so both the data and
    // the control connection are covered. At five bytes a second the 4000 bytes would take over
    // thirteen minutes.
    const std::vector<Case> cases = {
        {"trickle=RETR", [&](CFtpClient& ftp) { return retrieve(ftp, "/hd0a/PRG.PRG", local); }},
        {"trickle=LIST", [](CFtpClient& ftp) { return ftp.GetFileSize("/hd0a/PRG.PRG") != 0; }},
        {"trickle=LIST", [](CFtpClient& ftp) { return ftp.GetFileTime("/hd0a/PRG.PRG") != 0; }},
        {"trickle=RETR", [](CFtpClient& ftp) { return !ftp.RetrieveToString("/system.dir").empty(); }},
        {"trickle=CWD", [](CFtpClient& ftp) { return ftp.ChangeDirectory("/hd0a"); }},
    };
    for (const Case& row : cases) {
        ControllerServer scripted;
        ASSERT_TRUE(scripted.startScripted({row.trickle, "retr=" + std::string(4000, 'r'),
                                            "list=-rw-r--r--   1 owner group   12345 Mar 05 14:07 PRG.PRG"}));
        CFtpClient fresh(shortDeadlines);
        ASSERT_TRUE(fresh.Connect("127.0.0.1", scripted.port()));
        EXPECT_FALSE(row.operation(fresh)) << row.trickle;
        EXPECT_EQ(fresh.LastInterruption(), CFtpClient::Interruption::tooSlow) << row.trickle;
        // The session is given up after the interruption. Otherwise the rest of the late reply
        // could be taken as the answer to the next command.
        EXPECT_EQ(fresh.ReadReply(), std::nullopt) << row.trickle;
    }
    EXPECT_EQ(TemporaryFolder::read(local), "local work");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(local.parent_path()), {}), 1);
}

TEST_F(FtpClientTest, ATransferAtTheMinimumRateOutlastsTheBoundOfOtherOperations)
{
    // 15 bytes at 5 bytes per second: three seconds, twice the operation bound, within grace plus rate.
    CFtpClient::TimeOuts slowButSteady = shortDeadlines;
    // At 2 bytes per second 15 bytes may take 7.5 seconds, and the server needs about three. With
    // the 1000 of shortDeadlines the same transfer would count as too slow.
    slowButSteady.minimumBytesPerSecond = 2;
    ASSERT_TRUE(server.startScripted({"trickle=RETR", "retr=" + std::string(15, 'r')}));
    CFtpClient steady(slowButSteady);
    ASSERT_TRUE(steady.Connect("127.0.0.1", server.port()));
    const auto local = folder.path() / "local" / "PRG.PRG";
    // The listed size of 15 gives the download a size to be matched against, as no callback is
    // passed that could accept an unknown one.
    EXPECT_TRUE(retrieve(steady, "/hd0a/PRG.PRG", local, 15));
    EXPECT_EQ(steady.LastInterruption(), CFtpClient::Interruption::none);
    EXPECT_EQ(TemporaryFolder::read(local), std::string(15, 'r'));
}

TEST_F(FtpClientTest, CancelEndsADownloadAndLeavesTheLocalProgramAsItWas)
{
    ASSERT_TRUE(server.startScripted({"trickle=RETR", "retr=" + std::string(4000, 'r')}));
    // Uses shortTimeOuts: a byte every 0.2 s stays well within the two seconds, so the cancel
    // check ends the transfer and not a stall.
    ProgressCountingClient counting;
    ASSERT_TRUE(counting.Connect("127.0.0.1", server.port()));
    const auto local = folder.write("local/PRG.PRG", "local work");
    // Cancelled once a part of the file has arrived.
    counting.SetCancelCheck([&counting] { return counting.moved >= 3; });
    EXPECT_FALSE(retrieve(counting, "/hd0a/PRG.PRG", local));
    EXPECT_EQ(counting.LastInterruption(), CFtpClient::Interruption::cancelled);
    // The download ended while it was under way, and not by a refusal after all bytes had arrived.
    EXPECT_LT(counting.moved, 4000u);
    EXPECT_EQ(TemporaryFolder::read(local), "local work");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(local.parent_path()), {}), 1);
    // Cancelling ends the session too, so the client must connect again before it can be used
    // further.
    EXPECT_FALSE(counting.ChangeDirectory("/hd0a"));
}

} // namespace
