// The copy-and-synchronise command against FTP servers on 127.0.0.1: pyftpdlib serving a folder with the robot's
// login, a scripted server whose listing leads out of the folder, and a port nothing listens on.

#include "Shared/Testing/TransferFixture.h"

#include "Components/Transfer/TorvoFTP/CCopySyncCommand.h"
#include "Components/Transfer/TorvoFTP/EntryText.h"
#include "Components/Transfer/TorvoFTP/LocalFolder.h"
#include "Components/Transfer/TorvoFTP/TorvoFTPInterfaces.h"
#include "Platform/Com/ComObject.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/StandardLocations.h"
#include "Platform/Ui/PromptCodes.h"
#include "Shared/ControllerAccess/ControllerLogin.h"
#include "Shared/Registry/CRegistry.h"

#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>


namespace torvoftptest {

namespace {

using namespace TorvoFTP;

// Goes through the program id, as a client of the library would. Tests that set m_cancelled or
// m_limits, or read m_operationBound, create the class itself instead. EXPECT_EQ rather than
// ASSERT_EQ, because a fatal assertion of googletest returns without a value and so does not
// compile in a function that has one to return.
com::ComPtr<ICopySyncCommand> newCommand()
{
    com::ComPtr<ICopySyncCommand> command;
    EXPECT_EQ(com::InstanceCreation::create(copySyncCommandProgId, command), S_OK);
    return command;
}

BSTR text(const std::string& value)
{
    return BSTR::fromUtf8(value);
}

// A minute in the past day, so that the server lists it with its time of day.
std::time_t recentMinute()
{
    const std::time_t dayAgo = std::time(nullptr) - 24 * 60 * 60;
    // Cuts the seconds off: 1000000037 leaves 17 when divided by 60, so it becomes 1000000020. A
    // listing gives no seconds, so a time that had some could not compare equal to the one the
    // controller reports for the same file.
    return dayAgo - dayAgo % 60;
}

// The tests that need a working controller: SetUp starts the FTP server on the served folder,
// stores the robot's login for its port and makes the folder PRGs, which remote() names. The local
// side is a plain folder that each test fills for itself.
class CopySyncCommand : public Transfer {
protected:
    void SetUp() override
    {
        // The server comes first, as its port is known only once it runs and the robot's login has
        // to carry it. A fatal failure here keeps googletest from running the test body.
        ASSERT_TRUE(m_server.startFtp(served()));
        setRobotLogin(robotPassword, m_server.port());
        std::filesystem::create_directories(served() / "PRGs");
    }
    std::string remote() const { return "127.0.0.1;/PRGs/"; }
};

TEST_F(CopySyncCommand, ACopyUploadsTheSelectionWithTheRobotsLogin)
{
    write(local() / "A.PRG", "MODULE A\r\nENDMODULE\r\n");
    // The length is given because the text begins with a NUL: built from the bare literal the
    // string would be empty. The ten bytes are NUL, 0xFF, a space, the six letters and the line
    // feed; they show that nothing on the way treats the file as text.
    write(local() / "B.MOD", std::string("\0\xff binary\n", 10));
    write(local() / "C.PRG", "not selected");
    // The first endpoint is the source and the third argument the destination. The semicolon after
    // the last name adds no empty name to the selection, or the result would not be S_OK.
    EXPECT_EQ(newCommand()->CopySelectedItems(text(local().string()), text("A.PRG;B.MOD;"), text(remote()), 1),
              S_OK);
    EXPECT_EQ(read(served() / "PRGs/A.PRG"), "MODULE A\r\nENDMODULE\r\n");
    EXPECT_EQ(read(served() / "PRGs/B.MOD"), std::string("\0\xff binary\n", 10));
    EXPECT_FALSE(std::filesystem::exists(served() / "PRGs/C.PRG"));
    EXPECT_TRUE(transferFilesLeft().empty());
}

// The robot's address is read as the robot object reads its file: in pieces, or under names of another case.
TEST_F(CopySyncCommand, TheRobotsLoginIsFoundForTheAddressItsFileGivesAsTheRobotObjectReadsIt)
{
    // The first file splits the address into the text "127.0.0." and a CDATA section holding "1",
    // so a reader that takes only the first text node gets no usable address. The second spells
    // the element names in other letter cases.
    const char* const robotFiles[] = {
        "<Robot><Name>Robot 1</Name><IpAddress>127.0.0.<![CDATA[1]]></IpAddress></Robot>",
        "<ROBOT><Name>Robot 1</Name><ipaddress>127.0.0.1</ipaddress></ROBOT>",
    };
    for (const std::string robotFile : robotFiles) {
        SCOPED_TRACE(robotFile);
        // A program of its own for each file, so that no copy finds one already on the controller.
        const std::string program = std::to_string(robotFile.size()) + ".PRG";
        // Replaces the robot's file, so that the login can be found only if this spelling of the
        // address is understood. The two texts are 79 and 67 characters long, which gives the
        // programs the names 79.PRG and 67.PRG; should a new row have the length of another, its
        // copy would meet an existing file.
        write(local().parent_path() / "factory/S1/R1/Robot.xml", robotFile);
        write(local() / program, robotFile);
        EXPECT_EQ(newCommand()->CopySelectedItems(text(local().string()), text(program), text(remote()), 1), S_OK);
        EXPECT_EQ(read(served() / "PRGs" / program), robotFile);
    }
}

TEST_F(CopySyncCommand, AnotherStoredPasswordFailsTheCopyAndNamesTheLogin)
{
    // Replaces only the password that SetUp stored. The port stays right, so the server is reached
    // and it is the login that it turns down.
    setRobotLogin("not-the-password", m_server.port());
    write(local() / "A.PRG", "A");
    EXPECT_EQ(newCommand()->CopySelectedItems(text(local().string()), text("A.PRG"), text(remote()), 1), E_FAIL);
    const std::string error = errorDescription();
    EXPECT_NE(error.find("connect"), std::string::npos) << error;
    // The message may reach a log or a screen, so the stored password must not be part of it.
    EXPECT_EQ(error.find("not-the-password"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(served() / "PRGs/A.PRG"));
    EXPECT_TRUE(transferFilesLeft().empty());
}

TEST_F(CopySyncCommand, ExistingFilesAreReplacedOnlyAsTheAnswersSay)
{
    write(local() / "A.PRG", "new A");
    write(local() / "B.MOD", "new B");
    write(served() / "PRGs/A.PRG", "old A");
    write(served() / "PRGs/B.MOD", "old B");
    {
        // A single answer for two existing files: "noToAll" has to settle B.MOD as well, which is
        // why exactly one question is expected. The question begins with the name of the file and
        // a line feed, six characters for A.PRG.
        OverwriteAnswers answers({"noToAll"});
        EXPECT_EQ(newCommand()->CopySelectedItems(text(local().string()), text("A.PRG;B.MOD;"), text(remote()), 1),
                  S_OK);
        ASSERT_EQ(answers.questions.size(), 1u);
        EXPECT_EQ(answers.questions[0].substr(0, 6), "A.PRG\n");
    }
    EXPECT_EQ(read(served() / "PRGs/A.PRG"), "old A");
    EXPECT_EQ(read(served() / "PRGs/B.MOD"), "old B");
    {
        // A new command asks again, so the "noToAll" given to the one before does not carry over.
        // This time one "yesToAll" covers both files.
        OverwriteAnswers answers({"yesToAll"});
        EXPECT_EQ(newCommand()->CopySelectedItems(text(local().string()), text("A.PRG;B.MOD;"), text(remote()), 1),
                  S_OK);
        EXPECT_EQ(answers.questions.size(), 1u);
    }
    EXPECT_EQ(read(served() / "PRGs/A.PRG"), "new A");
    EXPECT_EQ(read(served() / "PRGs/B.MOD"), "new B");
    // Each upload arrived under a name of its own and took the file's name: nothing else is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(served() / "PRGs"), {}), 2);
    EXPECT_TRUE(transferFilesLeft().empty());
}

TEST_F(CopySyncCommand, ACancelledUploadLeavesTheControllersFileAsItWasAndNothingBeside)
{
    // 64 MiB, so that the upload is still under way when the check below first sees bytes of it on
    // the controller. A small file could be there whole before the command asks whether it was
    // cancelled.
    write(local() / "BIG.PRG", std::string(64 * 1024 * 1024, 'n'));
    write(served() / "PRGs/BIG.PRG", "controller copy");
    com::ComPtr<com::ComObject<torvoftp::CCopySyncCommand>> command;
    ASSERT_EQ(com::ComObject<torvoftp::CCopySyncCommand>::create(command), S_OK);
    // Cancelled once the controller holds a part of the new file.
    command->m_cancelled = [&] {
        // The upload arrives as "~BIG.PRG" beside the program. Until that file exists file_size
        // sets the error code and returns the largest value of its type, so the error has to be
        // looked at before the size; the size alone would cancel before the upload had begun.
        std::error_code missing;
        const auto arrived = std::filesystem::file_size(served() / "PRGs/~BIG.PRG", missing);
        return !missing && arrived > 0;
    };
    OverwriteAnswers answers({"yes"});
    EXPECT_EQ(command->CopySelectedItems(text(local().string()), text("BIG.PRG"), text(remote()), 1), E_FAIL);
    const std::string error = errorDescription();
    EXPECT_NE(error.find("cancelled"), std::string::npos) << error;
    // The old program is untouched because the new bytes went to the other name. The count of one
    // entry below shows that the part which had arrived was deleted as well.
    EXPECT_EQ(read(served() / "PRGs/BIG.PRG"), "controller copy");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(served() / "PRGs"), {}), 1);
    EXPECT_TRUE(transferFilesLeft().empty());
}

TEST_F(CopySyncCommand, TheSourceStandsOnTheSideTheCallerGives)
{
    write(local() / "A.PRG", "12345");
    write(served() / "PRGs/A.PRG", "1");
    // The flag does not turn the copy round: the local folder is the source both times. It only
    // says on which side of the overwrite question the source stands. The value 1 puts it on the
    // left, while -1, the usual VARIANT_TRUE, puts it on the right, so callers cannot use the two
    // alike.
    for (const VARIANT_BOOL forward : {VARIANT_BOOL(1), VARIANT_BOOL(-1)}) {
        OverwriteAnswers answers({"no"});
        newCommand()->CopySelectedItems(text(local().string()), text("A.PRG"), text(remote()), forward);
        ASSERT_EQ(answers.questions.size(), 1u);
        // The question shows the two files parted by " | ", three characters, hence the 3 added
        // for the right half. Each half holds name, time and size on lines of their own.
        const std::size_t bar = answers.questions[0].find(" | ");
        const std::string left = answers.questions[0].substr(0, bar);
        const std::string right = answers.questions[0].substr(bar + 3);
        // Both are 1 KB; the controller's copy is listed with no seconds, the local one with them.
        EXPECT_EQ(forward == 1 ? left : right, "A.PRG\n" + torvoftp::EntryText::timeText(
                                                               torvoftp::LocalFolder::localTimeOf(
                                                                   timeOf(local() / "A.PRG"))) + "\n1 KB");
    }
}

TEST_F(CopySyncCommand, ADownloadArrivesWithTheControllersTimeAndASelectedFolderWithItsFilteredFiles)
{
    // A whole minute, because the test later compares the local file's time with it exactly, and
    // the time passes through a listing that has no seconds.
    const std::time_t listed = recentMinute();
    setTime(write(served() / "PRGs/MAIN.PRG", "main"), listed);
    write(served() / "PRGs/SUB/X.MOD", "x");
    write(served() / "PRGs/SUB/notes.txt", "not a program");
    write(served() / "PRGs/SUB/DEEP/Y.SYS", "y");
    // The selection is matched without regard to letter case and the space after the semicolon is
    // dropped. The file arrives under the controller's spelling, MAIN.PRG, and not under the one
    // the caller typed.
    EXPECT_EQ(newCommand()->CopySelectedItems(text(remote()), text("main.prg; SUB"), text(local().string()), 0), S_OK);
    EXPECT_EQ(read(local() / "MAIN.PRG"), "main");
    // The listed time is wall-clock time; StampTemp turns it into a file time with mktime and sets
    // it on the transfer file, from which the delivered file takes it. Without that the copy would
    // bear the time of the download and look newer than its source at the next synchronisation.
    EXPECT_EQ(timeOf(local() / "MAIN.PRG"), listed);
    EXPECT_EQ(read(local() / "SUB/X.MOD"), "x");
    EXPECT_EQ(read(local() / "SUB/DEEP/Y.SYS"), "y");
    // Selecting a folder does not select everything in it: the file filter still decides about the
    // files below, at each depth the test reaches.
    EXPECT_FALSE(std::filesystem::exists(local() / "SUB/notes.txt"));
    EXPECT_TRUE(transferFilesLeft().empty());
}

TEST_F(CopySyncCommand, AMissingSelectedNameFailsButTheOthersAreCopied)
{
    write(local() / "A.PRG", "A");
    // The missing name stands first on purpose: A.PRG arrives only if the command goes on after a
    // failure and reports it at the end.
    EXPECT_EQ(newCommand()->CopySelectedItems(text(local().string()), text("GONE.PRG;A.PRG"), text(remote()), 1),
              E_FAIL);
    EXPECT_NE(errorDescription().find("GONE.PRG"), std::string::npos);
    EXPECT_EQ(read(served() / "PRGs/A.PRG"), "A");
    // An empty selection is no error; there is nothing to do and the result is S_OK.
    EXPECT_EQ(newCommand()->CopySelectedItems(text(local().string()), text(""), text(remote()), 1), S_OK);
}

TEST_F(CopySyncCommand, ASynchronisationBringsBothFoldersAndTheirSubFoldersIntoStep)
{
    // About 25 hours back, so that the times a few minutes later which the test sets are still in
    // the past and still whole minutes.
    const std::time_t t0 = recentMinute() - 60 * 60;
    setTime(write(served() / "PRGs/NEW.MOD", "only on the controller"), t0);
    setTime(write(served() / "PRGs/MAIN.PRG", "old main"), t0);
    setTime(write(served() / "PRGs/SUB/CHANGED.PRG", "changed on the controller"), t0 + 5 * 60);
    setTime(write(served() / "PRGs/SUB/SAME.PRG", "same"), t0);
    // Set after the files, as making an entry in a folder gives the folder a new time. SUB is
    // thereby older than what it holds, and CHANGED.PRG must be found by its own time all the
    // same.
    setTime(served() / "PRGs/SUB", t0 - 60 * 60);
    setTime(write(local() / "MAIN.PRG", "new main"), t0 + 10 * 60);
    setTime(write(local() / "SUB/CHANGED.PRG", "old"), t0);
    setTime(write(local() / "SUB/SAME.PRG", "same"), t0);
    {
        // The order of the questions shows the order of the work: CHANGED.PRG, newer on the
        // controller and in a subfolder, is asked about before MAIN.PRG, newer on the local side.
        // NEW.MOD, which exists on one side only, and SAME.PRG, whose times are equal, ask
        // nothing.
        OverwriteAnswers answers({"yes", "yes"});
        EXPECT_EQ(newCommand()->Synchronize(text(local().string()), text(remote())), S_OK) << errorDescription();
        ASSERT_EQ(answers.questions.size(), 2u);
        EXPECT_EQ(answers.questions[0].substr(0, 12), "CHANGED.PRG\n");
        EXPECT_EQ(answers.questions[1].substr(0, 9), "MAIN.PRG\n");
    }
    EXPECT_EQ(read(local() / "NEW.MOD"), "only on the controller");
    EXPECT_EQ(timeOf(local() / "NEW.MOD"), t0);
    EXPECT_EQ(read(served() / "PRGs/MAIN.PRG"), "new main");
    EXPECT_EQ(read(local() / "SUB/CHANGED.PRG"), "changed on the controller");
    EXPECT_EQ(timeOf(local() / "SUB/CHANGED.PRG"), t0 + 5 * 60);
    EXPECT_TRUE(transferFilesLeft().empty());

    // The uploaded MAIN.PRG now carries the controller's time of the upload, so it is offered back; NEW.MOD
    // carries the controller's time and is not sent back.
    {
        OverwriteAnswers answers({"no"});
        EXPECT_EQ(newCommand()->Synchronize(text(local().string()), text(remote())), S_OK);
        ASSERT_EQ(answers.questions.size(), 1u);
        EXPECT_EQ(answers.questions[0].substr(0, 9), "MAIN.PRG\n");
    }
    // Had NEW.MOD been sent back, the controller's copy would now have the time of that upload
    // instead of t0.
    EXPECT_EQ(timeOf(served() / "PRGs/NEW.MOD"), t0);
    EXPECT_EQ(read(local() / "MAIN.PRG"), "new main");
}

TEST_F(CopySyncCommand, ASynchronisationNeitherReadsNorWritesThroughALink)
{
    // Each link here would do harm of another kind if followed. OUT.PRG is newer on the
    // controller, so a download would write outside; SECRET.PRG and the folder LINKED exist only
    // locally, so an upload would send what lies outside.
    const std::filesystem::path outside = m_folder.path() / "outside";
    const std::time_t t0 = recentMinute() - 60 * 60;
    setTime(write(outside / "OUT.PRG", "outside, older"), t0);
    write(outside / "SECRET.PRG", "outside, never to be sent");
    write(outside / "DIR/X.PRG", "outside as well");
    setTime(write(served() / "PRGs/OUT.PRG", "controller, newer"), t0 + 10 * 60);
    write(local() / "SUB/REAL.PRG", "inside");
    std::filesystem::create_symlink(outside / "OUT.PRG", local() / "OUT.PRG");
    std::filesystem::create_symlink(outside / "SECRET.PRG", local() / "SECRET.PRG");
    std::filesystem::create_symlink(outside / "DIR", local() / "LINKED");
    // A link whose target lies inside the local folder. It is refused like the others, as a step
    // looks at what the entry is and not at where it leads.
    std::filesystem::create_symlink(local() / "SUB/REAL.PRG", local() / "INNER.PRG");
    OverwriteAnswers answers({"yes"});
    // The result is a failure although SUB/REAL.PRG is delivered: links are reported at the end
    // and do not stop the rest.
    EXPECT_EQ(newCommand()->Synchronize(text(local().string()), text(remote())), E_FAIL);
    const std::string error = errorDescription();
    EXPECT_NE(error.find("\"OUT.PRG\" is a link"), std::string::npos) << error;
    EXPECT_NE(error.find("/LINKED: \"LINKED\" is a link"), std::string::npos) << error;
    EXPECT_EQ(read(outside / "OUT.PRG"), "outside, older");
    // Delivery renames a new file over the name, which would replace the link by a plain file even
    // without writing through it. The link has to be left in place too.
    EXPECT_TRUE(std::filesystem::is_symlink(local() / "OUT.PRG"));
    EXPECT_FALSE(std::filesystem::exists(served() / "PRGs/SECRET.PRG"));
    EXPECT_FALSE(std::filesystem::exists(served() / "PRGs/LINKED"));
    EXPECT_FALSE(std::filesystem::exists(served() / "PRGs/INNER.PRG"));
    EXPECT_EQ(read(served() / "PRGs/SUB/REAL.PRG"), "inside");
    EXPECT_TRUE(transferFilesLeft().empty());
}

// A link whose target is missing leads out all the same: a file made through it would land there.
TEST_F(CopySyncCommand, ADanglingLinkInTheLocalFolderIsNotWrittenThrough)
{
    const std::filesystem::path outside = m_folder.path() / "outside";
    // The folder must exist. Without it a write through the link would fail for want of a folder,
    // and the test would pass without having shown anything.
    std::filesystem::create_directories(outside);
    write(served() / "PRGs/GOOD.PRG", "controller bytes");
    std::filesystem::create_directories(local());
    // A relative target is resolved from the folder that holds the link, here local(), and not
    // from the current folder of the process.
    std::filesystem::create_symlink("../outside/new.txt", local() / "GOOD.PRG");
    OverwriteAnswers answers({"yes"});
    EXPECT_EQ(newCommand()->Synchronize(text(local().string()), text(remote())), E_FAIL);
    const std::string error = errorDescription();
    EXPECT_NE(error.find("\"GOOD.PRG\" is a link"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(outside / "new.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(local() / "GOOD.PRG"));
    EXPECT_TRUE(transferFilesLeft().empty());
}

// The swap comes at the last moment before the write: once the controller's file has arrived whole and taken
// the controller's time, when the command asks a last time whether the user cancelled.
TEST_F(CopySyncCommand, AFolderSwappedForALinkWhileTheFileArrivesLeadsTheWriteNowhereElse)
{
    const std::filesystem::path outside = m_folder.path() / "outside";
    const std::time_t t0 = recentMinute() - 60 * 60;
    std::filesystem::create_directories(outside / "DIR");
    setTime(write(local() / "SUB/MAIN.PRG", "local, older"), t0);
    setTime(write(served() / "PRGs/SUB/MAIN.PRG", "controller, newer"), t0 + 10 * 60);
    com::ComPtr<com::ComObject<torvoftp::CCopySyncCommand>> command;
    ASSERT_EQ(com::ComObject<torvoftp::CCopySyncCommand>::create(command), S_OK);
    bool swapped = false;
    command->m_cancelled = [&] {
        // Waits until one transfer file has both the whole content and the controller's time. The
        // content alone would also be true before StampTemp ran; with the time set, the next
        // question comes from deliverLocally, after it has opened the destination folder and just
        // before it writes.
        const std::vector<std::string> transferFiles = transferFilesLeft();
        if (swapped || transferFiles.size() != 1 || read(transferFiles[0]) != "controller, newer" ||
            timeOf(transferFiles[0]) != t0 + 10 * 60)
            return false;
        // The folder keeps its identity under the new name, while the old name now leads outside.
        // The callback returns false in each case: it only uses the moment and cancels nothing.
        std::filesystem::rename(local() / "SUB", local() / "SUB.moved");
        std::filesystem::create_symlink(outside / "DIR", local() / "SUB");
        swapped = true;
        return false;
    };
    OverwriteAnswers answers({"yes"});
    // What follows the write walks the folders again, and finds the link.
    EXPECT_EQ(command->Synchronize(text(local().string()), text(remote())), E_FAIL);
    EXPECT_NE(errorDescription().find("SUB cannot be entered"), std::string::npos) << errorDescription();
    EXPECT_TRUE(swapped);
    EXPECT_FALSE(std::filesystem::exists(outside / "DIR/MAIN.PRG"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside / "DIR"), {}), 0);
    // deliverLocally had opened SUB before the swap, and an opened folder stays the same folder
    // when it is renamed. The file therefore lands in SUB.moved, which is the folder the step
    // began with.
    EXPECT_EQ(read(local() / "SUB.moved/MAIN.PRG"), "controller, newer");
    EXPECT_TRUE(transferFilesLeft().empty());
}

// The folder handed over may be swapped for a link by whoever can write the folder it stands in: the command
// opens it without following it, so neither a synchronisation nor a copy either way reaches what it leads to.
TEST_F(CopySyncCommand, AStartFolderThatIsALinkIsNeitherReadNorWritten)
{
    const std::filesystem::path outside = m_folder.path() / "outside";
    write(outside / "OLD.PRG", "outside, never to be sent");
    write(served() / "PRGs/GOOD.PRG", "controller bytes");
    std::filesystem::create_directories(local());
    const std::filesystem::path linked = local() / "Controller";
    std::filesystem::create_symlink(outside, linked);
    // Both directions of a copy and a synchronisation, each with a new command. The last one hands
    // the link over with a slash at its end, a form in which the system would ordinarily follow
    // the link.
    const std::vector<std::function<HRESULT()>> operations = {
        [&] { return newCommand()->Synchronize(text(linked.string()), text(remote())); },
        [&] { return newCommand()->CopySelectedItems(text(linked.string()), text("OLD.PRG"), text(remote()), 1); },
        [&] { return newCommand()->CopySelectedItems(text(remote()), text("GOOD.PRG"), text(linked.string() + "/"), 0); },
    };
    for (std::size_t index = 0; index < operations.size(); ++index) {
        // Every question would be answered with yes, so it is the refusal of the folder, and not a
        // declined overwrite, that keeps the files where they are.
        OverwriteAnswers answers({"yes"});
        EXPECT_EQ(operations[index](), E_FAIL) << index;
        const std::string error = errorDescription();
        // The message gives the folder in its normalised form, with a slash at the end, even where
        // the caller left the slash out.
        EXPECT_NE(error.find(linked.string() + "/ is a link"), std::string::npos) << index << ": " << error;
    }
    EXPECT_FALSE(std::filesystem::exists(outside / "GOOD.PRG"));
    EXPECT_FALSE(std::filesystem::exists(served() / "PRGs/OLD.PRG"));
    EXPECT_TRUE(transferFilesLeft().empty());
}

// The caller that checked its local folder names it: a folder above it swapped for a link since then leads the
// command nowhere else, whichever side it writes. A caller that names none has the links of its path followed.
TEST_F(CopySyncCommand, AStartFolderBelowALinkSwappedInSinceTheCallersCheckIsNeitherReadNorWritten)
{
    const std::filesystem::path a = m_folder.path() / "a";
    const std::filesystem::path start = a / "b/local";
    write(served() / "PRGs/GOOD.PRG", "controller bytes");
    write(start / "MINE.PRG", "checked");
    write(a / "outside2/local/OUT.PRG", "outside, never to be sent");
    // Device and inode number are what identifies the folder, so they are taken before the swap.
    // The path alone would not do: it stays the same text throughout.
    struct stat checked {};
    ASSERT_EQ(::stat(start.c_str(), &checked), 0);
    // After these two steps a/b/local leads to a/outside2/local. The last name of the path is an
    // ordinary folder, so only a comparison of the identity can notice the change, not a check of
    // the start folder for being a link.
    std::filesystem::rename(a / "b", a / "b.moved");
    std::filesystem::create_directory_symlink(a / "outside2", a / "b");
    const auto checkedCommand = [&] {
        com::ComPtr<ICopySyncCommand> command = newCommand();
        // The checked folder is told through a second interface of the same object, and before the
        // operation starts, as the comparison is made when the operation opens its folders.
        const com::ComPtr<ICheckedLocalFolder> checkedFolder = command.as<ICheckedLocalFolder>();
        EXPECT_TRUE(checkedFolder);
        const HRESULT told =
            checkedFolder ? checkedFolder->SetCheckedLocalFolder(text(start.string()), checked.st_dev, checked.st_ino)
                          : E_NOINTERFACE;
        EXPECT_EQ(told, S_OK);
        return command;
    };
    const std::vector<std::function<HRESULT()>> operations = {
        [&] { return checkedCommand()->Synchronize(text(start.string()), text(remote())); },
        [&] { return checkedCommand()->CopySelectedItems(text(remote()), text("GOOD.PRG"), text(start.string()), 0); },
        [&] { return checkedCommand()->CopySelectedItems(text(start.string()), text("OUT.PRG"), text(remote()), 1); },
    };
    for (std::size_t index = 0; index < operations.size(); ++index) {
        OverwriteAnswers answers({"yes"});
        EXPECT_EQ(operations[index](), E_FAIL) << index;
        const std::string error = errorDescription();
        EXPECT_NE(error.find(start.string() + "/ is no longer the one checked"), std::string::npos)
            << index << ": " << error;
    }
    EXPECT_FALSE(std::filesystem::exists(a / "outside2/local/GOOD.PRG"));
    EXPECT_FALSE(std::filesystem::exists(served() / "PRGs/OUT.PRG"));

    // Removing the link leaves the folder it leads to alone, and renaming keeps the inode. The
    // identity taken at the start therefore fits again, and the same check that refused the folder
    // now lets it through.
    std::filesystem::remove(a / "b");
    std::filesystem::rename(a / "b.moved", a / "b");
    // Files that stand in step within the listing's minute are left as they are.
    OverwriteAnswers answers({"no", "no", "no", "no"});
    EXPECT_EQ(checkedCommand()->Synchronize(text(start.string()), text(remote())), S_OK) << errorDescription();
    EXPECT_EQ(read(start / "GOOD.PRG"), "controller bytes");
    EXPECT_EQ(read(served() / "PRGs/MINE.PRG"), "checked");
    // A link in the caller's own path, as a home folder may be one.
    std::filesystem::create_directory_symlink(a / "b", a / "home");
    write(start / "NEW.PRG", "new");
    // No folder was told to this command, so there is nothing to compare with and the link "home"
    // in the middle of the path is followed. Only the last folder of the path has to be a folder
    // itself.
    EXPECT_EQ(newCommand()->Synchronize(text((a / "home/local").string()), text(remote())), S_OK)
        << errorDescription();
    EXPECT_EQ(read(served() / "PRGs/NEW.PRG"), "new");
    EXPECT_FALSE(std::filesystem::exists(served() / "PRGs/OUT.PRG"));
    EXPECT_TRUE(transferFilesLeft().empty());
}

// A pipe under a program's name would never be read to its end, and a write would replace it unasked: each is
// named with its folder, whichever side is newer, and the rest is brought into step.
TEST_F(CopySyncCommand, PipesInTheLocalTreeAreNamedWithTheirFoldersAndTheRestIsSynchronised)
{
    // The three pipes cover three ways a walk can meet one. GOOD.PRG is newer locally and would be
    // sent, SUB/NEWER.PRG is older than the controller's by an hour and would be replaced, and
    // SUB/LOCAL.MOD exists on the local side only.
    const std::time_t t0 = recentMinute() - 60 * 60;
    setTime(write(served() / "PRGs/GOOD.PRG", "controller, older"), t0);
    setTime(write(served() / "PRGs/SUB/NEWER.PRG", "controller, newer"), t0 + 60 * 60);
    write(served() / "PRGs/OTHER.PRG", "other");
    std::filesystem::create_directories(local() / "SUB");
    ASSERT_EQ(::mkfifo((local() / "GOOD.PRG").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((local() / "SUB/NEWER.PRG").c_str(), 0600), 0);
    setTime(local() / "SUB/NEWER.PRG", t0);
    ASSERT_EQ(::mkfifo((local() / "SUB/LOCAL.MOD").c_str(), 0600), 0);
    // Yes to whatever might be asked, so that a pipe which is still there afterwards was left by
    // the command's own rule.
    OverwriteAnswers answers({"yes", "yes", "yes"});
    EXPECT_EQ(newCommand()->Synchronize(text(local().string()), text(remote())), E_FAIL);
    const std::string error = errorDescription();
    for (const std::filesystem::path& pipe : {local() / "GOOD.PRG", local() / "SUB/NEWER.PRG", local() / "SUB/LOCAL.MOD"}) {
        EXPECT_NE(error.find(pipe.string() + ": \"" + pipe.filename().string() + "\" is neither file nor folder"),
                  std::string::npos)
            << pipe << " in " << error;
        EXPECT_TRUE(std::filesystem::is_fifo(pipe)) << pipe;
    }
    // A file without a pipe in its way still arrives, although the whole operation reports a
    // failure.
    EXPECT_EQ(read(local() / "OTHER.PRG"), "other");
    EXPECT_FALSE(std::filesystem::exists(served() / "PRGs/SUB/LOCAL.MOD"));
    EXPECT_TRUE(transferFilesLeft().empty());
}

// A hard link is a plain file of the folder; a new copy takes its name, and the file it shares its bytes with
// elsewhere keeps them.
TEST_F(CopySyncCommand, ADownloadOverAHardLinkLeavesTheOtherNameOfItsFileAsItWas)
{
    const std::time_t t0 = recentMinute() - 60 * 60;
    const std::filesystem::path outside = write(m_folder.path() / "outside/SECRET.PRG", "outside, kept");
    // The time belongs to the file and not to the name, so the local GOOD.PRG is older as well.
    // That makes the controller's copy the newer one and brings the download about.
    setTime(outside, t0);
    std::filesystem::create_directories(local());
    std::filesystem::create_hard_link(outside, local() / "GOOD.PRG");
    setTime(write(served() / "PRGs/GOOD.PRG", "controller, newer"), t0 + 10 * 60);
    OverwriteAnswers answers({"yes"});
    EXPECT_EQ(newCommand()->Synchronize(text(local().string()), text(remote())), S_OK) << errorDescription();
    EXPECT_EQ(read(local() / "GOOD.PRG"), "controller, newer");
    // Holds because delivery makes a new file and renames it over GOOD.PRG, which parts the name
    // from the shared file. Opening the existing file and truncating it would change the bytes
    // under both names.
    EXPECT_EQ(read(outside), "outside, kept");
}

TEST_F(CopySyncCommand, EqualTimesAskNothingAndCopyNothing)
{
    const std::time_t t0 = recentMinute();
    setTime(write(served() / "PRGs/MAIN.PRG", "controller"), t0);
    setTime(write(local() / "MAIN.PRG", "local"), t0);
    // No answer is prepared, as no question may come. The contents differ on purpose: the
    // synchronisation goes by the times alone.
    OverwriteAnswers answers({});
    EXPECT_EQ(newCommand()->Synchronize(text(local().string()), text(remote())), S_OK);
    EXPECT_TRUE(answers.questions.empty());
    EXPECT_EQ(read(local() / "MAIN.PRG"), "local");
    EXPECT_EQ(read(served() / "PRGs/MAIN.PRG"), "controller");
}

TEST_F(CopySyncCommand, ALocalEndpointWithoutAPathNamesNoFolder)
{
    write(served() / "PRGs/NEW.MOD", "N");
    // Connect lets an empty local path pass, since there is no folder to open or compare; the
    // steps refuse it when they try to enter the folder. The last line looks at the root, where a
    // normalised empty path would have put the file.
    EXPECT_EQ(newCommand()->Synchronize(text(""), text(remote())), E_FAIL);
    EXPECT_EQ(newCommand()->CopySelectedItems(text(remote()), text("NEW.MOD"), text(""), 0), E_FAIL);
    EXPECT_FALSE(std::filesystem::exists("/NEW.MOD"));
}

TEST_F(CopySyncCommand, TheFileFilterChoosesWhatASynchronisationTakes)
{
    write(served() / "PRGs/readme", "r");
    write(served() / "PRGs/X.MOD", "x");
    write(served() / "PRGs/Y.PRG", "y");
    const auto command = newCommand();
    // A null string is refused with E_POINTER, before a usable filter is set for the first time.
    EXPECT_EQ(command->put_FileFilter(BSTR()), E_POINTER);
    // The pattern is in lower case and still takes X.MOD. The filter stays with the command
    // object, so it applies to the operations that follow until it is set again.
    ASSERT_EQ(command->put_FileFilter(BSTR(u"*.mod")), S_OK);
    EXPECT_EQ(command->Synchronize(text(local().string()), text(remote())), S_OK);
    EXPECT_TRUE(std::filesystem::exists(local() / "X.MOD"));
    EXPECT_FALSE(std::filesystem::exists(local() / "Y.PRG"));
    // The pattern "*.*" also takes "readme", a name without a dot, as wildcards do on Windows by
    // custom.
    ASSERT_EQ(command->put_FileFilter(BSTR(u"*.*")), S_OK);
    EXPECT_EQ(command->Synchronize(text(local().string()), text(remote())), S_OK);
    EXPECT_EQ(read(local() / "readme"), "r");
    EXPECT_EQ(read(local() / "Y.PRG"), "y");
}

TEST_F(CopySyncCommand, TwoFtpEndpointsAreRefused)
{
    write(served() / "PRGs/A.PRG", "A");
    // Connect refuses the pair before it opens either connection, as each transfer has to pass
    // through a local folder.
    EXPECT_EQ(newCommand()->CopySelectedItems(text(remote()), text("A.PRG"), text("127.0.0.1;/other/"), 1), E_FAIL);
    EXPECT_EQ(newCommand()->Synchronize(text(remote()), text("127.0.0.1;/other/")), E_FAIL);
    EXPECT_FALSE(std::filesystem::exists(served() / "other"));
}

TEST(CopySyncCommandAlone, NoExceptionLeavesTheCommand)
{
    // A plain TEST without the fixture, so no prompt service has been registered. What is thrown
    // for want of it must come out as E_FAIL with a description, as a caller across a COM
    // interface cannot catch a C++ exception.
    com::ComPtr<com::ComObject<torvoftp::CCopySyncCommand>> command;
    ASSERT_EQ(com::ComObject<torvoftp::CCopySyncCommand>::create(command), S_OK);
    // Without a prompt service the wait cursor cannot be shown.
    EXPECT_EQ(command->Synchronize(text("/nonexistent/a/"), text("/nonexistent/b/")), E_FAIL);
    EXPECT_NE(errorDescription().find("prompt service"), std::string::npos) << errorDescription();
}

// Starts no server of its own. The tests either point the robot's login at a port where no FTP
// service answers or need no controller.
class CopySyncCommandWithoutServer : public Transfer {};

TEST_F(CopySyncCommandWithoutServer, AnUnreachableControllerFailsAndChangesNothing)
{
    setRobotLogin(robotPassword, freePort());
    write(local() / "A.PRG", "A");
    EXPECT_EQ(newCommand()->CopySelectedItems(text(local().string()), text("A.PRG"), text("127.0.0.1;/"), 1), E_FAIL);
    EXPECT_NE(errorDescription().find("connect"), std::string::npos);
    EXPECT_EQ(newCommand()->Synchronize(text(local().string()), text("127.0.0.1;/")), E_FAIL);
    // An endpoint whose address is empty is a failure like an unreachable one, and the local
    // folder is left alone.
    EXPECT_EQ(newCommand()->Synchronize(text(local().string()), text(";/")), E_FAIL);
    EXPECT_EQ(read(local() / "A.PRG"), "A");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(local()), {}), 1);
    EXPECT_TRUE(transferFilesLeft().empty());
}

TEST_F(CopySyncCommandWithoutServer, ASilentControllerCostsNoMoreThanTheConnectTimeOut)
{
    const SilentServer silent;
    setRobotLogin(robotPassword, silent.port());
    com::ComPtr<com::ComObject<torvoftp::CCopySyncCommand>> command;
    ASSERT_EQ(com::ComObject<torvoftp::CCopySyncCommand>::create(command), S_OK);
    // 0.2 s in place of the usual bound keeps the test short. The limits are handed to the
    // connection when the operation connects, so setting them after the object is made is early
    // enough.
    command->m_limits.connectMilliseconds = 200;
    write(local() / "A.PRG", "A");
    EXPECT_EQ(command->CopySelectedItems(text(local().string()), text("A.PRG"), text("127.0.0.1;/"), 1), E_FAIL);
    EXPECT_NE(errorDescription().find("connect"), std::string::npos);
}

// No server is started in a SetUp, because each test picks the behaviour it needs by the name it
// gives startScripted. Where a folder is passed too, the server works on that folder.
class CopySyncCommandWithScriptedServer : public Transfer {};

TEST_F(CopySyncCommandWithScriptedServer, ListedNamesThatLeaveTheFolderAreNeverWritten)
{
    ASSERT_TRUE(m_server.startScripted("escape"));
    setRobotLogin(robotPassword, m_server.port());
    // One level below local(), so that "../evil.prg" would land in local(), where the test can see
    // it and where the fixture's folder still holds it.
    const std::filesystem::path target = local() / "deep";
    std::filesystem::create_directories(target);
    EXPECT_EQ(newCommand()->Synchronize(text(target.string()), text("127.0.0.1;/")), E_FAIL);
    EXPECT_NE(errorDescription().find("../evil.prg"), std::string::npos) << errorDescription();
    EXPECT_EQ(read(target / "GOOD.PRG"), "bytes\n");
    EXPECT_FALSE(std::filesystem::exists(local() / "evil.prg"));
    EXPECT_FALSE(std::filesystem::exists(target / "a"));
    // The two entries are the folder "deep" and GOOD.PRG in it. The count is recursive, so it
    // would also notice a file under a name the test does not think of.
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(local()), {}), 2);
    // The same names again, now asked for by the caller instead of found by a walk. Naming them
    // explicitly must not get them past the check.
    EXPECT_EQ(newCommand()->CopySelectedItems(text("127.0.0.1;/"), text("../evil.prg;a/b.prg"), text(target.string()),
                                              0),
              E_FAIL);
    EXPECT_FALSE(std::filesystem::exists(local() / "evil.prg"));
    EXPECT_TRUE(transferFilesLeft().empty());
}

TEST_F(CopySyncCommandWithScriptedServer, ListedNamesNoFolderCanHoldAreEachSkippedAndNamedWhileTheRestArrives)
{
    ASSERT_TRUE(m_server.startScripted("badnames"));
    setRobotLogin(robotPassword, m_server.port());
    const std::filesystem::path target = local() / "deep";
    std::filesystem::create_directories(target);
    EXPECT_EQ(newCommand()->Synchronize(text(target.string()), text("127.0.0.1;/")), E_FAIL);
    const std::string error = errorDescription();
    // A refused name is shown in quotes with the folder that listed it, and a byte that cannot be
    // shown is written as an escape: the NUL appears as the four characters \x00.
    for (const char* shownName : {"\"../x\" in /", "\"N\\x00UL.PRG\" in /", "\"a/b\" in /"})
        EXPECT_NE(error.find(shownName), std::string::npos) << shownName << " in " << error;
    EXPECT_EQ(error.find('\0'), std::string::npos) << "a NUL would end the message where a caller reads it";
    EXPECT_EQ(read(target / "GOOD.PRG"), "bytes\n");
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(local()), {}), 2);
    EXPECT_TRUE(transferFilesLeft().empty());
}

TEST_F(CopySyncCommandWithScriptedServer, ADownloadOfOtherThanItsSizeReplacesNothing)
{
    struct Case {
        const char* mode;
        const char* name;
        const char* error;
    };
    const Case cases[] = {
        // The controller knows no SIZE, announces no count and confirms the 4000 bytes it sent of 100000.
        {"drop", "DROP.PRG", "only 4000 of 100000 bytes arrived"},
        // It lists 100000 bytes and answers SIZE so, and the file grows to 150000 before it is sent.
        {"grown", "GROWN.PRG", "150000 bytes arrived where the controller gave 100000 (by its answer to SIZE)"},
    };
    for (const Case& row : cases) {
        // A server of its own for each row, as the two rows need different behaviour; it ends with
        // the row.
        TestServer server;
        ASSERT_TRUE(server.startScripted(row.mode));
        setRobotLogin(robotPassword, server.port());
        const std::vector<std::function<HRESULT()>> operations = {
            [&] { return newCommand()->Synchronize(text(local().string()), text("127.0.0.1;/")); },
            [&] { return newCommand()->CopySelectedItems(text("127.0.0.1;/"), text(row.name), text(local().string()), 0); },
        };
        for (const auto& operation : operations) {
            write(local() / row.name, "local program");
            // The time 0 is the beginning of 1970, so the controller's file is the newer one for
            // certain and the synchronisation tries to download it. The file is written anew for
            // each operation, so neither depends on what the other left.
            setTime(local() / row.name, 0);
            OverwriteAnswers answers({"yes"});
            EXPECT_EQ(operation(), E_FAIL) << row.mode;
            const std::string error = errorDescription();
            EXPECT_NE(error.find(row.error), std::string::npos) << error;
            EXPECT_EQ(read(local() / row.name), "local program") << row.mode;
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(local()), {}), 1);
            EXPECT_TRUE(transferFilesLeft().empty());
        }
        // The next row counts on a single entry in local(). A file left from this row would add to
        // that, and the synchronisation would try to send it.
        std::filesystem::remove(local() / row.name);
    }
}

TEST_F(CopySyncCommandWithScriptedServer, AControllerThatRenamesNothingIsWrittenOverOnlyOnceItHoldsTheWholeFile)
{
    // Its stores of more than 1000 bytes under the program's own name break off.
    ASSERT_TRUE(m_server.startScripted("norename", served()));
    setRobotLogin(robotPassword, m_server.port());
    struct Case {
        std::size_t bytes;
        HRESULT result;
        // What the controller holds afterwards, by name.
        bool programIsNew;
        bool wholeCopyBeside;
    };
    // The controller refuses the rename, so the program has to be stored a second time, under its
    // own name. 600 bytes are within the 1000 that such a store allows, so it succeeds and the
    // copy beside it goes. 5000 bytes break off, so the complete "~PROG.PRG" is kept: it is then
    // the one place on the controller where the new program is whole.
    for (const Case& row : {Case{600, S_OK, true, false}, Case{5000, E_FAIL, false, true}}) {
        const std::string program(row.bytes, 'n');
        write(local() / "PROG.PRG", program);
        write(served() / "PROG.PRG", "robot copy");
        OverwriteAnswers answers({"yes"});
        EXPECT_EQ(newCommand()->CopySelectedItems(text(local().string()), text("PROG.PRG"), text("127.0.0.1;/"), 1),
                  row.result)
            << row.bytes;
        // For the row that fails this asks only that the program is not the whole new one. What a
        // store that broke off has left under the name is not looked at.
        EXPECT_EQ(read(served() / "PROG.PRG") == program, row.programIsNew) << row.bytes;
        EXPECT_EQ(std::filesystem::exists(served() / "~PROG.PRG"), row.wholeCopyBeside) << row.bytes;
        if (row.wholeCopyBeside) {
            EXPECT_EQ(read(served() / "~PROG.PRG"), program);
            const std::string error = errorDescription();
            EXPECT_NE(error.find("holds the whole new file as \"~PROG.PRG\""), std::string::npos) << error;
            // Taken away so that the next row, should one be added, starts without a copy beside
            // the program.
            std::filesystem::remove(served() / "~PROG.PRG");
        }
        EXPECT_TRUE(transferFilesLeft().empty());
    }
}

// What an upload over an existing program leaves on controllers that take its renames or its bytes otherwise.
struct UploadCase {
    const char* mode;
    HRESULT result;
    // False means that the old program must still be there byte for byte. This is stricter than in
    // the test before, where a failed store may have touched it.
    bool programIsNew;
    // Beside the error's step and reason, what it says the controller holds.
    const char* error;
};

// Parameterised, so that each controller behaviour is a test of its own with a new server and a
// new folder, and a failure names the row.
class UploadOverProgram : public Transfer, public testing::WithParamInterface<UploadCase> {};

TEST_P(UploadOverProgram, LeavesTheOldProgramUntilTheWholeNewOneStandsUnderItsName)
{
    const UploadCase& row = GetParam();
    ASSERT_TRUE(m_server.startScripted(row.mode, served()));
    setRobotLogin(robotPassword, m_server.port());
    // More than the 1000 bytes that the "shortstore" controller keeps, so that the shortfall
    // shows; the expected message of that row contains this 5000.
    const std::string program(5000, 'n');
    write(local() / "PROG.PRG", program);
    write(served() / "PROG.PRG", "robot copy");
    OverwriteAnswers answers({"yes"});
    EXPECT_EQ(newCommand()->CopySelectedItems(text(local().string()), text("PROG.PRG"), text("127.0.0.1;/"), 1),
              row.result);
    EXPECT_EQ(read(served() / "PROG.PRG"), row.programIsNew ? program : "robot copy");
    // One entry whatever the result: the file the upload arrived under has either become the
    // program or been deleted.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(served()), {}), 1);
    const std::string error = row.result == S_OK ? std::string() : errorDescription();
    // The row that succeeds has an empty text here. find returns 0 for an empty text, not npos, so
    // one check serves for all rows.
    EXPECT_NE(error.find(row.error), std::string::npos) << error;
    EXPECT_TRUE(transferFilesLeft().empty());
}

// A new row goes through the same test body, so its controller has to leave a single file in the
// folder. One that must keep a copy beside the program belongs in the test above.
INSTANTIATE_TEST_SUITE_P(
    Controllers, UploadOverProgram,
    testing::Values(UploadCase{"refuserename", E_FAIL, false, "\"PROG.PRG\" on the controller was left as it was"},
                    UploadCase{"notonto", S_OK, true, ""},
                    UploadCase{"shortstore", E_FAIL, false,
                               "kept only 1000 of the 5000 bytes sent for \"PROG.PRG\", which were deleted; "
                               "\"PROG.PRG\" on the controller was left"}));

TEST_F(CopySyncCommandWithScriptedServer, ADownloadOfUnknownLengthReplacesTheLocalProgramOnlyAsTheUserSays)
{
    // Each controller announces no count and confirms the 4000 bytes it sends. One knows no SIZE and lists one
    // program with the size -1 and the other as a link; the other lists its programs with the size -1 and gives
    // SIZE counts no file has.
    const std::pair<const char*, std::vector<const char*>> controllers[] = {
        {"unsized", {"DROP.PRG", "LINK.PRG"}},
        {"badsize", {"NEG.PRG", "ZERO.PRG", "HUGE.PRG"}},
    };
    for (const auto& [mode, names] : controllers) {
        TestServer server;
        ASSERT_TRUE(server.startScripted(mode));
        setRobotLogin(robotPassword, server.port());
        for (const char* name : names) {
            // The refusal comes first, and the file is written again before the agreement, so each
            // round shows its own effect on an untouched local program.
            for (const bool agreed : {false, true}) {
                write(local() / name, "local program");
                OverwriteAnswers answers({"yes"});
                // This answers the question about the unknown length, which is separate from the
                // overwrite question that gets its yes above. A yes to replacing the file is
                // therefore not enough when it is unknown whether all of it arrived.
                m_prompts.answerMessageBox(agreed ? IDYES : IDNO);
                EXPECT_EQ(newCommand()->CopySelectedItems(text("127.0.0.1;/"), text(name), text(local().string()), 0),
                          agreed ? S_OK : E_FAIL)
                    << name;
                ASSERT_FALSE(m_prompts.prompts().empty());
                EXPECT_NE(m_prompts.prompts().back().text.find("no size for \"" + std::string(name) + "\""),
                          std::string::npos)
                    << m_prompts.prompts().back().text;
                // The second button is the default, so pressing Enter without reading does not
                // choose the first one, which replaces the file.
                EXPECT_EQ(m_prompts.prompts().back().defaultButton, static_cast<UINT>(MB_DEFBUTTON2));
                // With the user's agreement the 4000 bytes that arrived become the local program,
                // though nothing confirms that they are all of it.
                EXPECT_EQ(read(local() / name), agreed ? std::string(4000, 'd') : "local program") << name;
                if (!agreed) {
                    const std::string error = errorDescription();
                    EXPECT_NE(error.find("the local file was left as it was"), std::string::npos) << error;
                }
                EXPECT_TRUE(transferFilesLeft().empty());
            }
        }
    }
}

// Two files the user refuses in two folders: the synchronisation goes on past the first, names both with their
// folders, and takes away the local folder it made for the second, which stays empty.
TEST_F(CopySyncCommandWithScriptedServer, ASynchronisationNamesEveryRefusedFileWithItsFolderAndLeavesNoFolderForNothing)
{
    ASSERT_TRUE(m_server.startScripted("oddsize"));
    setRobotLogin(robotPassword, m_server.port());
    // Only A is made beforehand; B has to be made by the synchronisation. That difference is what
    // the last checks are about.
    std::filesystem::create_directories(local() / "A");
    // One refusal for each of the two files. The second is used only if the synchronisation goes
    // on after the first.
    m_prompts.answerMessageBox(IDNO);
    m_prompts.answerMessageBox(IDNO);
    EXPECT_EQ(newCommand()->Synchronize(text(local().string()), text("127.0.0.1;/")), E_FAIL);
    std::vector<std::string> asked;
    // Only the part before the first colon is kept, which is enough to tell which file was asked
    // about and in what order.
    for (const platform::RecordedPrompt& prompt : m_prompts.prompts())
        asked.push_back(prompt.text.substr(0, prompt.text.find(':')));
    EXPECT_EQ(asked, (std::vector<std::string>{"The controller gives no size for \"PLUS.PRG\"",
                                               "The controller gives no size for \"EXP.PRG\""}));
    const std::string error = errorDescription();
    const std::string refusal = ": the controller gives no size for it, so whether all of it arrived is not known; "
                                "the local file was left as it was";
    // Both refusals stand in one message, each on its own line with the folder and the name, in
    // the order of the walk.
    EXPECT_NE(error.find("/A/PLUS.PRG" + refusal + "\n/B/EXP.PRG" + refusal), std::string::npos) << error;
    // MakeFolder returns false for a folder that was there already, so the command can tell its
    // own folders from the user's, and takes away B but not A, though both are empty.
    EXPECT_TRUE(std::filesystem::is_empty(local() / "A")) << "it was there before";
    EXPECT_FALSE(std::filesystem::exists(local() / "B"));
    EXPECT_TRUE(transferFilesLeft().empty());
}

// A local folder swapped for a link since the caller checked it ends the command before it connects: the
// controller hears nothing, no login least of all, and the reason names the change.
TEST_F(CopySyncCommandWithScriptedServer, ACommandWhoseCheckedFolderChangedSendsNothingToTheController)
{
    ASSERT_TRUE(m_server.startScripted("norename", served()));
    setRobotLogin(robotPassword, m_server.port());
    const std::filesystem::path robot = m_folder.path() / "robot";
    const std::filesystem::path start = robot / "Controller";
    write(start / "MINE.PRG", "checked");
    write(m_folder.path() / "outside/Controller/OUT.PRG", "outside, never to be sent");
    write(served() / "GOOD.PRG", "controller bytes");
    struct stat checked {};
    ASSERT_EQ(::stat(start.c_str(), &checked), 0);
    // The folder above the start folder is swapped, not the start folder itself, so the path still
    // ends in a real folder, and only its identity gives the change away.
    std::filesystem::rename(robot, m_folder.path() / "robot.moved");
    std::filesystem::create_directory_symlink(m_folder.path() / "outside", robot);
    // The operations take the command as an argument, so that the loop can tell each new command
    // about the checked folder before it runs.
    const std::vector<std::function<HRESULT(ICopySyncCommand&)>> operations = {
        [&](ICopySyncCommand& command) { return command.Synchronize(text(start.string()), text("127.0.0.1;/")); },
        [&](ICopySyncCommand& command) {
            return command.CopySelectedItems(text(start.string()), text("OUT.PRG"), text("127.0.0.1;/"), 1);
        },
        [&](ICopySyncCommand& command) {
            return command.CopySelectedItems(text("127.0.0.1;/"), text("GOOD.PRG"), text(start.string()), 0);
        },
    };
    for (std::size_t index = 0; index < operations.size(); ++index) {
        com::ComPtr<ICopySyncCommand> command = newCommand();
        const com::ComPtr<ICheckedLocalFolder> checkedFolder = command.as<ICheckedLocalFolder>();
        ASSERT_TRUE(checkedFolder);
        ASSERT_EQ(checkedFolder->SetCheckedLocalFolder(text(start.string()), checked.st_dev, checked.st_ino), S_OK);
        EXPECT_EQ(operations[index](*command), E_FAIL) << index;
        const std::string error = errorDescription();
        EXPECT_NE(error.find(start.string() + "/ is no longer the one checked"), std::string::npos)
            << index << ": " << error;
    }
    // The scripted server notes the commands it receives in this file beside the served folder.
    // That the file does not exist shows that not even a user name was sent; if it does, the
    // failure prints what was.
    const std::filesystem::path commands = served().string() + ".commands";
    EXPECT_FALSE(std::filesystem::exists(commands)) << read(commands);
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / "outside/Controller/GOOD.PRG"));
    // Neither the folder that now stands at the path nor the checked one under its new name
    // receives the file. The command does not go looking for the folder it was told about.
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / "robot.moved/Controller/GOOD.PRG"));
    EXPECT_TRUE(transferFilesLeft().empty());
}

TEST_F(CopySyncCommandWithScriptedServer, ASynchronisationListsTheControllersFolderOnce)
{
    ASSERT_TRUE(m_server.startScripted("norename", served()));
    setRobotLogin(robotPassword, m_server.port());
    // Eight files, each of which has to be looked up on the controller. Without the listing kept
    // in m_listings that could mean a LIST for each of them.
    for (const char* name : {"A.PRG", "B.PRG", "C.PRG", "D.PRG", "E.PRG", "F.PRG", "G.PRG", "H.PRG"})
        write(served() / name, std::string("robot ") + name);
    EXPECT_EQ(newCommand()->Synchronize(text(local().string()), text("127.0.0.1;/")), S_OK) << errorDescription();
    EXPECT_EQ(read(local() / "H.PRG"), "robot H.PRG");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(local()), {}), 8);
    // The server adds one line for each LIST, so a single line feed stands for one listing of the
    // folder.
    EXPECT_EQ(read(m_folder.path() / "served.lists"), "\n");
}

TEST_F(CopySyncCommandWithScriptedServer, AnEndlessFolderTreeIsWalkedToItsDepthBoundOnly)
{
    ASSERT_TRUE(m_server.startScripted("endless"));
    setRobotLogin(robotPassword, m_server.port());
    EXPECT_EQ(newCommand()->Synchronize(text(local().string()), text("127.0.0.1;/")), E_FAIL);
    const std::string error = errorDescription();
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
    // Builds the path at which the walk must stop, one "D/" for each level allowed. With a bound
    // of 2 it would be "/D/D/", and the error would name "/D/D/D" as the first folder too deep.
    std::string deepest = "/";
    for (int level = 0; level < torvoftp::CCopySyncCommand::maxFolderDepth; ++level)
        deepest += "D/";
    EXPECT_NE(error.find(deepest + "D: folders nested deeper than"), std::string::npos) << error;
    // Every folder it made holds nothing but the one it could not make.
    EXPECT_TRUE(std::filesystem::is_empty(local()));
}

TEST_F(CopySyncCommandWithScriptedServer, AnOperationEndsAtItsBoundWhateverEachStepMayTake)
{
    ASSERT_TRUE(m_server.startScripted("trickle"));
    setRobotLogin(robotPassword, m_server.port());
    // The setting is stored before the command is made, as the command takes the bound over when
    // it is created. The limits of the single steps stay as they are, so what ends the transfer is
    // the bound of the whole operation.
    kvshared::CRegistry<std::u16string> setting;
    ASSERT_TRUE(setting.Open(HKEY_CURRENT_USER, u"Software\\Qor\\Zidarudu\\Yx\\Kelvane\\Controllers"));
    setting.SetDWordValue(u"OperationSeconds", 1);
    EXPECT_EQ(newCommand()->Synchronize(text(local().string()), text("127.0.0.1;/")), E_FAIL);
    const std::string error = errorDescription();
    // The message names the setting as well as the time, so that a user with a slow controller
    // knows what to raise.
    EXPECT_NE(error.find("took longer than 1 s (the setting \"OperationSeconds\")"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(local() / "SLOW.PRG"));
    EXPECT_TRUE(transferFilesLeft().empty());
}

TEST_F(CopySyncCommandWithoutServer, TheOperationBoundIsTheUsersSettingWithinItsRange)
{
    kvshared::CRegistry<std::u16string> setting;
    ASSERT_TRUE(setting.Open(HKEY_CURRENT_USER, u"Software\\Qor\\Zidarudu\\Yx\\Kelvane\\Controllers"));
    using std::chrono::seconds;
    // The range is 1 to 86400 seconds, both ends included. A value outside it is not cut to the
    // nearer end but gives the default of 1800: 86401 becomes 1800, not 86400, and 0 does not mean
    // without a bound.
    const std::pair<DWORD, seconds> cases[] = {
        {0, seconds(1800)}, {1, seconds(1)}, {7200, seconds(7200)}, {86400, seconds(86400)}, {86401, seconds(1800)},
    };
    for (const auto& [stored, bound] : cases) {
        // Written before the object is made, and a new object for each row, as a command that
        // exists already would not show the changed setting.
        setting.SetDWordValue(u"OperationSeconds", stored);
        com::ComPtr<com::ComObject<torvoftp::CCopySyncCommand>> command;
        ASSERT_EQ(com::ComObject<torvoftp::CCopySyncCommand>::create(command), S_OK);
        EXPECT_EQ(command->m_operationBound, bound) << stored;
    }
}

TEST_F(CopySyncCommandWithScriptedServer, AListingOverSixteenMebibytesFailsItsStep)
{
    ASSERT_TRUE(m_server.startScripted("huge"));
    setRobotLogin(robotPassword, m_server.port());
    EXPECT_EQ(newCommand()->Synchronize(text(local().string()), text("127.0.0.1;/")), E_FAIL);
    EXPECT_NE(errorDescription().find("list: the listing is longer than 16 MiB"), std::string::npos)
        << errorDescription();
    // The part of the listing that did arrive is not used: taking it for the whole would make
    // entries beyond it look missing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(local()), {}), 0);
}

TEST_F(CopySyncCommandWithScriptedServer, AListingThatStallsCostsNoMoreThanTheTimeOutWithoutProgress)
{
    ASSERT_TRUE(m_server.startScripted("stall"));
    setRobotLogin(robotPassword, m_server.port());
    com::ComPtr<com::ComObject<torvoftp::CCopySyncCommand>> command;
    ASSERT_EQ(com::ComObject<torvoftp::CCopySyncCommand>::create(command), S_OK);
    // A limit on the time without any progress, shortened so that the test ends soon. The error
    // has to name the listing, as that is the step that hung.
    command->m_limits.stalledSeconds = 1;
    EXPECT_EQ(command->Synchronize(text(local().string()), text("127.0.0.1;/")), E_FAIL);
    EXPECT_NE(errorDescription().find("list"), std::string::npos) << errorDescription();
}

TEST_F(CopySyncCommandWithScriptedServer, ADestinationThatCannotBeListedIsNotWrittenUnasked)
{
    ASSERT_TRUE(m_server.startScripted("stall"));
    setRobotLogin(robotPassword, m_server.port());
    write(local() / "GOOD.PRG", "new");
    com::ComPtr<com::ComObject<torvoftp::CCopySyncCommand>> command;
    ASSERT_EQ(com::ComObject<torvoftp::CCopySyncCommand>::create(command), S_OK);
    command->m_limits.stalledSeconds = 1;
    // FindEntry answers Unavailable here, not NotFound, as the listing failed. Had the program
    // been taken for missing, it would have been sent without the overwrite question.
    EXPECT_EQ(command->CopySelectedItems(text(local().string()), text("GOOD.PRG"), text("127.0.0.1;/"), 1), E_FAIL);
    const std::string error = errorDescription();
    // The error names the step that failed, so the word "upload" in it would mean that the command
    // had gone on to write.
    EXPECT_EQ(error.find("upload"), std::string::npos) << error;
    EXPECT_NE(error.find("list"), std::string::npos) << error;
}

// A listing that failed would fail again, at the same cost (up to the listing's bound), for every file. The
// controller refuses it at once and notes the LIST before it answers: the note is there when the command hears.
TEST_F(CopySyncCommandWithScriptedServer, AFolderWhoseListingFailedIsNotListedAgainForEveryFile)
{
    ASSERT_TRUE(m_server.startScripted("nolist", served()));
    setRobotLogin(robotPassword, m_server.port());
    // Four local files that the walk would look up on the controller. The first failed listing is
    // kept in m_failedListings, and the lookups after it get the same reason without a new
    // request.
    for (const char* name : {"A.PRG", "B.PRG", "C.PRG", "D.PRG"})
        write(local() / name, name);
    EXPECT_EQ(newCommand()->Synchronize(text(local().string()), text("127.0.0.1;/")), E_FAIL);
    const std::string error = errorDescription();
    EXPECT_NE(error.find("list"), std::string::npos) << error;
    EXPECT_EQ(read(m_folder.path() / "served.lists"), "\n");
}

// The stall bound alone never ends these: the server sends something every 0.1 s. Each row shortens only the
// bound it is about, so that no other step of a loaded machine meets it.
struct TrickleCase {
    const char* mode;
    // The rows name one member each, and the others keep the defaults of the struct. The test
    // assigns the whole struct, so no limit is left from elsewhere.
    torvoftp::FtpConnection::Limits limits;
    const char* expectedError;
};

class TricklingServer : public Transfer, public testing::WithParamInterface<TrickleCase> {};

TEST_P(TricklingServer, FailsTheStepWithinItsDeadlineAndLeavesTheDestination)
{
    const auto [mode, limits, expectedError] = GetParam();
    ASSERT_TRUE(m_server.startScripted(mode));
    setRobotLogin(robotPassword, m_server.port());
    write(local() / "SLOW.PRG", "old");
    // Makes the local file the older one, so that the synchronisation wants the controller's
    // SLOW.PRG and the download begins.
    setTime(local() / "SLOW.PRG", 0);
    com::ComPtr<com::ComObject<torvoftp::CCopySyncCommand>> command;
    ASSERT_EQ(com::ComObject<torvoftp::CCopySyncCommand>::create(command), S_OK);
    command->m_limits = limits;
    OverwriteAnswers answers({"yes"});
    EXPECT_EQ(command->Synchronize(text(local().string()), text("127.0.0.1;/")), E_FAIL);
    const std::string error = errorDescription();
    EXPECT_NE(error.find(expectedError), std::string::npos) << error;
    EXPECT_EQ(read(local() / "SLOW.PRG"), "old");
    EXPECT_TRUE(transferFilesLeft().empty());
}

// The texts tell the two bounds apart: a transfer fails for being "slower than" a rate once its
// grace of 1 s is over, a listing for not ending "within" its 2 s.
INSTANTIATE_TEST_SUITE_P(Modes, TricklingServer,
                         testing::Values(TrickleCase{"trickle", {.transferGraceMilliseconds = 1000}, "slower than"},
                                         TrickleCase{"tricklelist", {.listingMilliseconds = 2000}, "within"}));

// The controller trickles its bytes: the cancel, not the bound this test gives the transfer, ends Copy and
// Synchronize alike.
TEST_F(CopySyncCommandWithScriptedServer, ACancelledDownloadEndsAtOnceAndLeavesTheDestinationAsItWas)
{
    using Operation = std::function<HRESULT(torvoftp::CCopySyncCommand&)>;
    const std::pair<const char*, Operation> operations[] = {
        {"Copy",
         [this](auto& command) {
             // The controller is the source although the last argument is 1, which only places the
             // source on the left of the question.
             return command.CopySelectedItems(text("127.0.0.1;/"), text("SLOW.PRG"), text(local().string()), 1);
         }},
        {"Synchronize",
         [this](auto& command) { return command.Synchronize(text(local().string()), text("127.0.0.1;/")); }},
    };
    ASSERT_TRUE(m_server.startScripted("trickle"));
    setRobotLogin(robotPassword, m_server.port());
    for (const auto& [name, operation] : operations) {
        write(local() / "SLOW.PRG", "old");
        setTime(local() / "SLOW.PRG", 0);
        com::ComPtr<com::ComObject<torvoftp::CCopySyncCommand>> command;
        ASSERT_EQ(com::ComObject<torvoftp::CCopySyncCommand>::create(command), S_OK);
        // The transfer would end at its own bound too, so the grace is made long enough for the
        // cancel to come first. The check for "download: cancelled" tells the two endings apart.
        command->m_limits.transferGraceMilliseconds = 5000;
        OverwriteAnswers answers({"yes"});
        // Cancelled once the download has begun: it follows the overwrite question.
        command->m_cancelled = [&answers] { return !answers.questions.empty(); };
        EXPECT_EQ(operation(*command), E_FAIL) << name;
        const std::string error = errorDescription();
        EXPECT_NE(error.find("download: cancelled"), std::string::npos) << name << ": " << error;
        EXPECT_EQ(read(local() / "SLOW.PRG"), "old") << name;
        EXPECT_TRUE(transferFilesLeft().empty()) << name;
    }
}

TEST_F(CopySyncCommandWithoutServer, TransferFilesOfEndedProcessesAreRemovedAtTheNextStart)
{
    const std::filesystem::path folder = platform::StandardLocations::runtimeFolder();
    // A child that ends at once supplies a process id that was real and no longer belongs to a
    // running process once waitpid has collected it. It leaves by _exit, so that it runs none of
    // the exit handlers it shares with the test program.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::filesystem::path stale = write(folder / ("Mox" + std::to_string(ended) + ".a1b2c3"), "stale");
    // The id of the process that started the tests, which is still running. Its file has the same
    // form of name as the stale one, so the process decides and not the pattern.
    const std::filesystem::path living = write(folder / ("Mox" + std::to_string(::getppid()) + ".a1b2c3"), "live");
    // Begins with "Mox" like a transfer file but has no process id after it, so the prefix alone
    // must not be enough for a removal.
    const std::filesystem::path other = write(folder / "Moxie.txt", "not ours");
    write(local() / "A.PRG", "A");
    const std::filesystem::path target = m_folder.path() / "target";
    std::filesystem::create_directories(target);
    // Both endpoints are local, so no controller is needed. Connect makes a transfer file even so,
    // and it is the making of one that removes those of ended processes.
    EXPECT_EQ(newCommand()->CopySelectedItems(text(local().string()), text("A.PRG"), text(target.string()), 1), S_OK);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(living));
    EXPECT_TRUE(std::filesystem::exists(other));
}

} // namespace

} // namespace torvoftptest
