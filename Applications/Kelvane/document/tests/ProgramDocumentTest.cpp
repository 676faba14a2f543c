/*
 * Runs program documents against real files in a temporary folder: opening, editing, saving,
 * locking, noticing outside writes, checking syntax and inserting work objects. The base fixture
 * owns the scripted prompts, the folder, a recording frame and one document; derived fixtures link
 * that document to the frame and add an application object or a folder for the syntax checker. A
 * typical test writes a copy of the example program, opens it, changes lines and compares the
 * saved bytes. Answers to message boxes are queued before the call that asks, and TearDown reports
 * any fault the prompts noted.
 */
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/CSyntaxCheck.h"
#include "Applications/Kelvane/document/CWorkobjectCommand.h"
#include "Applications/Kelvane/document/SyntaxCheckWorkFolder.h"
#include "Applications/Kelvane/modeldoc/IKelvaneTextView.h"
#include "Applications/Kelvane/document/tests/OtherInstance.h"
#include "Applications/Kelvane/document/tests/RecordingFrame.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CView.h"
#include "Platform/App/CWinApp.h"
#include "Platform/Com/ComError.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/LomarModel/CLomar_Item.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarParsedLines.h"
#include "Shared/LomarModel/tests/FakeMotionbank.h"
#include "Shared/LomarModel/tests/ModelTestDoubles.h"
#include "Shared/LomarModel/tests/ModelTextHost.h"

#include <QApplication>

#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/nodes/SoSeparator.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

namespace {

using kelvane::CKelvaneDoc;

const std::filesystem::path documentProgramFolder = testing_support::BuildFolders::programFolder();
const std::filesystem::path fakeCheckers = testing_support::BuildFolders::inBuild(KELVANE_FAKE_LIBRARIES);
const std::filesystem::path testData = testing_support::BuildFolders::inSources(KELVANE_DOCUMENT_TEST_DATA);
const std::filesystem::path exampleDoorProgram = std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_EXAMPLES)) / "painting" / "DOOR.PRG";

// Reads in binary mode so that line ends arrive untouched. A file that cannot be opened yields an
// empty string, not an error.
std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The bytes with one line (counted from 0, ended by CR LF) in place of the old one.
std::string withLine(const std::string& bytes, int line, const std::string& text)
{
    std::size_t start = 0;
    for (int index = 0; index < line; ++index)
        start = bytes.find("\r\n", start) + 2;
    const std::size_t end = bytes.find("\r\n", start);
    return bytes.substr(0, start) + text + bytes.substr(end);
}

// Base of the other document fixtures in use here. The default constructor leaves the document
// without a frame; a derived fixture passes true to link it to the recording one.
class ProgramDocumentTest : public ::testing::Test {
protected:
    ProgramDocumentTest() = default;
    // The document linked to the fixture's frame, as the application links its documents to the main frame.
    explicit ProgramDocumentTest(bool inFrame)
        : document(inFrame ? kelvane::FrameLinks::Of(frame) : kelvane::FrameLinks())
    {
    }

    static void SetUpTestSuite()
    {
        // The suites derived from this fixture run this function again, but a process may have
        // only one QApplication, so it is static and built on the first run. It keeps references
        // to argc and argv, which therefore have to live as long as it does.
        static int argc = 1;
        static char name[] = "KelvaneDocumentTests";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
        // Created anew for each suite and put in place before the registration below runs.
        store = new testing_support::TemporaryRegistryStore();
        ASSERT_EQ(testing_support::ComponentRegistration::run(
                      {(documentProgramFolder / "kvregsvr").string(),
                       (documentProgramFolder / "libTextpane.so").string()}),
                  0);
    }

    static void TearDownTestSuite()
    {
        delete store;
        store = nullptr;
    }

    // The streamed text is evaluated only when the expectation fails, so front() is not reached on
    // an empty list.
    void TearDown() override { EXPECT_TRUE(prompts.faults().empty()) << prompts.faults().front(); }

    // A copy of the example program, opened.
    std::filesystem::path OpenDoorCopy()
    {
        // A second call within one test overwrites the same DOOR.PRG, which gives loops a fresh
        // file under an unchanged path.
        const auto file = folder.write("DOOR.PRG", readBytes(exampleDoorProgram));
        EXPECT_TRUE(document.OnOpenDocument(file.string()));
        document.SetPathName(file.string(), false);
        return file;
    }

    static testing_support::TemporaryRegistryStore* store;
    platform::ScriptedPromptService prompts;
    testing_support::TemporaryFolder folder;
    // Must stay declared before the document: members are initialized in declaration order, and
    // the document's links are built from this pointer.
    const std::shared_ptr<kelvane_testing::RecordingFrame> frame = std::make_shared<kelvane_testing::RecordingFrame>();
    CKelvaneDoc document;
};

testing_support::TemporaryRegistryStore* ProgramDocumentTest::store = nullptr;

TEST_F(ProgramDocumentTest, OpenServesTheParserEveryLineOfTheFile)
{
    OpenDoorCopy();
    // The file has 40 ended lines; the empty one after the last line end is counted too. Line
    // numbers start at 0, here as in the edits below.
    EXPECT_EQ(document.GetLineCount(), 41);
    EXPECT_EQ(document.GetLine(5), "MODULE DOOR");
    EXPECT_EQ(document.GetParser().GetProgram().GetModuleCount(), 2);
    EXPECT_EQ(document.GetParser().GetProgram().GetRobtargetCount(), 8);
    EXPECT_FALSE(document.IsModified());
}

// What a user may open by mistake or get from another tool: the lines are read as they stand, and saving the
// unchanged text writes back the very bytes read.
TEST_F(ProgramDocumentTest, OddBytesAreReadAsTheyStandAndSavedBackUnchanged)
{
    std::string crOnly = readBytes(exampleDoorProgram);
    // Without the line feeds, the CR LF pairs of the example become single CRs.
    std::erase(crOnly, '\n');
    const std::string longComment = "  ! " + std::string(10 * 1024 * 1024, 'x');
    std::string binary(1024 * 1024, '\0');
    // The fixed seed yields the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(3);
    for (char& byte : binary)
        byte = static_cast<char>(random());
    // Counts CR LF as one end, and a CR or LF alone as one each: "a\r\n\rb\n" has three ends and
    // so four lines. At the last byte compare sees one character only, which cannot equal the
    // pair.
    const auto lineEnds = [](const std::string& bytes) {
        int ends = 0;
        for (std::size_t at = bytes.find_first_of("\r\n"); at != std::string::npos; at = bytes.find_first_of("\r\n", at)) {
            at += bytes.compare(at, 2, "\r\n") == 0 ? 2 : 1;
            ++ends;
        }
        return ends;
    };
    const struct {
        const char* name;
        std::string bytes;
        int modules;
    } cases[] = {{"CR-only line ends", crOnly, 2},
                 {"one line of 10 MB", "MODULE Long\r\n" + longComment + "\r\nENDMODULE\r\n", 1},
                 {"random bytes", binary, 0}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        CKelvaneDoc opened;
        const auto file = folder.write("odd.prg", item.bytes);
        ASSERT_TRUE(opened.OnOpenDocument(file.string()));
        EXPECT_EQ(opened.GetLineCount(), lineEnds(item.bytes) + 1);
        EXPECT_EQ(opened.GetParser().GetProgram().GetModuleCount(), item.modules);
        const auto saved = folder.file("saved.prg");
        ASSERT_TRUE(opened.OnSaveDocument(saved.string()));
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print megabytes of text on a
        // failure.
        EXPECT_TRUE(readBytes(saved) == item.bytes);
    }
}

// A program long enough to be parsed on worker threads, its lines ended by CR LF, LF and CR by turns, gives the
// model of its lines read one by one.
TEST_F(ProgramDocumentTest, ALongProgramWithMixedLineEndsGivesTheModelOfItsLinesReadOneByOne)
{
    // getline splits at LF and leaves the CR on the line, so the CR is cut off to get the bare
    // text.
    std::istringstream door(readBytes(exampleDoorProgram));
    std::vector<std::string> doorLines;
    for (std::string line; std::getline(door, line);)
        doorLines.push_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
    std::vector<std::string> lines;
    // Repeats whole copies of the program until the text is more than twice the length from which
    // parsing goes parallel.
    while (lines.size() <= 2 * kelvane::LomarParsedLines::kParallelFromLines)
        lines.insert(lines.end(), doorLines.begin(), doorLines.end());
    // The order matters for empty lines. After a lone CR comes CR LF, so an empty line in between
    // gives "\r\r\n", still two ends. With LF next, CR and LF would join into one end and a line
    // would be lost.
    const std::array<const char*, 3> lineEnds = {"\r\n", "\n", "\r"};
    std::string bytes;
    for (std::size_t index = 0; index < lines.size(); ++index)
        bytes += lines[index] + lineEnds[index % lineEnds.size()];
    // The text ends with a line end, so the document counts one more, empty line; the line-by-line
    // host has to be given it as well.
    lines.push_back("");
    CKelvaneDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(folder.write("long.prg", bytes).string()));
    model_testing::CallingThreadHost oneByOne(lines);
    oneByOne.ParseAll(kelvane::HintOrigin::text);
    EXPECT_EQ(opened.GetLineCount(), static_cast<int>(lines.size()));
    EXPECT_EQ(model_testing::DumpProgram(opened.GetParser().GetProgram()),
              model_testing::DumpProgram(oneByOne.GetProgram()));
    // At two modules a copy this shows that over 100 copies went through, so the comparison above
    // covers a long text.
    EXPECT_GT(opened.GetParser().GetProgram().GetModuleCount(), 2 * 100);
}

TEST_F(ProgramDocumentTest, SavingAnEditedLineChangesThatLineAlone)
{
    const auto file = OpenDoorCopy();
    const std::string original = readBytes(file);
    const std::string edited = "  CONST robtarget pHome:=[[801,-900,1400],[0.707107,0.707107,0,0],[0,0,0,0],"
                               "[9E9,9E9,9E9,9E9,9E9,9E9]];";
    // The line end handed in with the text takes the place of the old one: the byte comparison
    // below would show an extra empty line.
    document.ReplaceProgramLine(11, edited + "\r\n");
    document.UpdateModifiedFlag();
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.GetTitle(), file.string() + " *");

    ASSERT_TRUE(document.OnSaveDocument(file.string()));
    EXPECT_EQ(readBytes(file), withLine(original, 11, edited));
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.GetTitle(), file.string());
}

TEST_F(ProgramDocumentTest, AFileThatCannotBeReadFailsTheOpenWithTheErrorShown)
{
    prompts.answerMessageBox(IDOK);
    EXPECT_FALSE(document.OnOpenDocument((folder.path() / "missing.prg").string()));
    ASSERT_EQ(prompts.prompts().size(), 1u);
}

TEST_F(ProgramDocumentTest, AProgramInAFolderNamedWithNonAsciiLettersIsReadAndWrittenUnderItsOwnName)
{
    const std::string edited = "  CONST robtarget pHome:=[[801,-900,1400],[0.707107,0.707107,0,0],[0,0,0,0],"
                               "[9E9,9E9,9E9,9E9,9E9,9E9]];";
    // Both names hold letters that take more than one byte in UTF-8, so a wrong conversion of the
    // path would lead to another folder or file.
    for (const char* folderName : {"Übung", "Lackierstraße"}) {
        SCOPED_TRACE(folderName);
        const std::filesystem::path programFolderOfUser = folder.path() / folderName;
        std::filesystem::create_directory(programFolderOfUser);
        const std::filesystem::path file = programFolderOfUser / "DOOR.PRG";
        std::filesystem::copy_file(exampleDoorProgram, file);
        const std::string original = readBytes(file);

        CKelvaneDoc program;
        ASSERT_TRUE(program.OnOpenDocument(file.string()));
        program.SetPathName(file.string(), false);
        EXPECT_EQ(program.GetLineCount(), 41);
        program.ReplaceProgramLine(11, edited + "\r\n");
        ASSERT_TRUE(program.OnSaveDocument(file.string()));

        EXPECT_EQ(readBytes(file), withLine(original, 11, edited));
        std::vector<std::string> written;
        // Lists every regular file below the temporary folder. A save under a garbled name, or a
        // leftover work file, would appear as a second entry.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
            if (entry.is_regular_file())
                written.push_back(std::filesystem::relative(entry.path(), folder.path()).string());
        EXPECT_EQ(written, std::vector<std::string>{std::filesystem::relative(file, folder.path()).string()});
        // Removed so that the listing in the next pass finds only that pass's own file.
        std::filesystem::remove_all(programFolderOfUser);
    }
}

TEST_F(ProgramDocumentTest, AFailedSaveKeepsTheOldFileAndTheDocumentModified)
{
    const auto file = OpenDoorCopy();
    const std::string original = readBytes(file);
    document.ReplaceProgramLine(0, "%%% changed");
    prompts.answerMessageBox(IDOK);
    // The parent folder does not exist, so the save cannot create its file there.
    const auto unwritable = folder.path() / "no such folder" / "DOOR.PRG";
    EXPECT_FALSE(document.OnSaveDocument(unwritable.string()));
    EXPECT_EQ(readBytes(file), original);
    // The flag is worked out again after the failure, to show that the document does not take its
    // text for saved.
    document.UpdateModifiedFlag();
    EXPECT_TRUE(document.IsModified());
}

TEST_F(ProgramDocumentTest, AnOutsideWriteIsToldOnceAndAgainOnlyAfterTheAnswer)
{
    const auto file = OpenDoorCopy();
    // Moves only the time stamp, by ten seconds; the content stays the same.
    const auto writtenLater = [&file] {
        std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(10));
    };
    EXPECT_FALSE(document.IsModifiedOnDisk(true));
    writtenLater();
    EXPECT_TRUE(document.IsModifiedOnDisk(true));
    // This second write comes before the first notice is cleared, so it is not told. Once
    // ClearChangeNotified has run, the next one is.
    writtenLater();
    EXPECT_FALSE(document.IsModifiedOnDisk(true));
    document.ClearChangeNotified();
    writtenLater();
    EXPECT_TRUE(document.IsModifiedOnDisk(true));
}

// Writes within the second of the version the document saw, each leaving one mark of the change alone.
TEST_F(ProgramDocumentTest, AnOutsideWriteInTheSameSecondIsTold)
{
    using std::filesystem::last_write_time;
    const struct {
        const char* change;
        std::function<void(const std::filesystem::path&)> write;
    } cases[] = {
        {"same size, a nanosecond later",
         [](const std::filesystem::path& file) {
             // Size and file stay the same; the time moves by the one nanosecond left in the
             // second.
             last_write_time(file, last_write_time(file) + std::chrono::nanoseconds(1));
         }},
        {"a new file of the same size and time",
         [](const std::filesystem::path& file) {
             // Renaming the copy over the original puts another file under the same path, with
             // size and time equal, so only the file's identity tells them apart.
             const auto replacement = file.parent_path() / "replacement";
             std::filesystem::copy_file(file, replacement);
             last_write_time(replacement, last_write_time(file));
             std::filesystem::rename(replacement, file);
         }},
        {"another length at the same time",
         [](const std::filesystem::path& file) {
             // Resizing sets a new time, so the old one is kept and put back; the length is then
             // the difference left to find.
             const auto time = last_write_time(file);
             std::filesystem::resize_file(file, std::filesystem::file_size(file) + 1);
             last_write_time(file, time);
         }},
    };
    for (const auto& c : cases) {
        const auto file = OpenDoorCopy();
        // Near the end of its second, never before the time the document saw, with room for one nanosecond.
        const auto second = std::chrono::floor<std::chrono::seconds>(last_write_time(file));
        // 999,999,998 ns plus the one nanosecond of the first case is 999,999,999, still inside
        // the same second.
        last_write_time(file, second + std::chrono::nanoseconds(999'999'998));
        // Setting the time above is itself a change on disk. Asking once and clearing the notice
        // makes this state the known one, so that the next answer concerns the case's own write.
        document.IsModifiedOnDisk(true);
        document.ClearChangeNotified();
        c.write(file);
        EXPECT_TRUE(document.IsModifiedOnDisk(true)) << c.change;
        // Guards the test itself: had the write slipped into the next second, a comparison by
        // whole seconds would have found it too.
        EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(last_write_time(file)), second) << c.change;
    }
}

// Two instances on one program: the second one's save would replace the first one's text before its file
// monitor told it of the change.
TEST_F(ProgramDocumentTest, ASaveOverAnUntoldOutsideWriteAsksFirst)
{
    // Each pass rewrites the file and reopens the fixture's document, so the second answer starts
    // from the same state as the first.
    for (const int answer : {IDNO, IDYES}) {
        const auto file = OpenDoorCopy();
        // Plays the other instance: it saves after the fixture's document has read the file, which
        // leaves that document's knowledge of the file out of date.
        CKelvaneDoc first;
        ASSERT_TRUE(first.OnOpenDocument(file.string()));
        first.SetPathName(file.string(), false);
        first.ReplaceProgramLine(0, "%%% first");
        ASSERT_TRUE(first.OnSaveDocument(file.string()));
        document.ReplaceProgramLine(0, "%%% second");
        prompts.answerMessageBox(answer);
        EXPECT_EQ(document.OnSaveDocument(file.string()), answer == IDYES);
        ASSERT_FALSE(prompts.prompts().empty());
        EXPECT_EQ(prompts.prompts().back().text,
                  file.string() + "\n\nThis file has been modified outside of the source editor. Do you want to save it "
                                  "anyway?");
        // Yes replaces the first document's text, No leaves it in the file.
        EXPECT_EQ(readBytes(file).starts_with("%%% first"), answer == IDNO);
        // With either answer the question counts as the notice, so the same write is not reported
        // a second time.
        EXPECT_FALSE(document.IsModifiedOnDisk(true));
    }
}

TEST_F(ProgramDocumentTest, TheDocumentsOwnSaveIsNeverToldAsAnOutsideWrite)
{
    const auto file = OpenDoorCopy();
    // The file was last written long before, so the save gives it a later time.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
    document.ReplaceProgramLine(0, "%%% saved");
    ASSERT_TRUE(document.OnSaveDocument(file.string()));
    EXPECT_FALSE(document.IsModifiedOnDisk(true));

    // The save must not switch the watch off: a write after it is still reported.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(10));
    EXPECT_TRUE(document.IsModifiedOnDisk(true));
}

TEST_F(ProgramDocumentTest, EmptyUnendedAndLongLineFilesOpenAndSaveUnchanged)
{
    const std::string longLine = "  ! " + std::string(10000, 'x');
    // An empty file, a last line without a line end, and a line of 10,004 characters. None may
    // gain or lose a byte, in particular no line end added at the end of the second.
    for (const std::string& bytes : {std::string(), std::string("MODULE M\r\nENDMODULE"),
                                     "MODULE M\r\n" + longLine + "\r\nENDMODULE\r\n"}) {
        CKelvaneDoc fresh;
        const auto file = folder.write("bad.prg", bytes);
        ASSERT_TRUE(fresh.OnOpenDocument(file.string()));
        ASSERT_TRUE(fresh.OnSaveDocument(file.string()));
        EXPECT_EQ(readBytes(file), bytes);
        EXPECT_FALSE(fresh.IsModified());
    }
}

// The events of the document's robtarget-data object, as text.
class RecordingSink : public kelvane::IRobtargetDataEvents {
public:
    void RobtargetInserted(const std::string& name) override { events.push_back("Inserted " + name); }
    void RobtargetDeleted(const std::string& name) override { events.push_back("Deleted " + name); }
    void RobtargetModified(const std::string& name) override { events.push_back("Modified " + name); }
    void SelectionChanged() override { events.push_back("SelectionChanged"); }
    void DocumentSynchronized() override { events.push_back("DocumentSynchronized"); }

    // Holds the events in order of arrival; tests clear it between steps to see what one step
    // alone caused.
    std::vector<std::string> events;
};

// Throws for a modified robtarget only; the other events are recorded as in the base class.
class FailingSink : public RecordingSink {
public:
    void RobtargetModified(const std::string&) override { throw com::ComError(E_FAIL); }
};

TEST_F(ProgramDocumentTest, TheTextBridgeEditsLinesAsTheCallerAsks)
{
    const auto file = OpenDoorCopy();
    const int lineCount = document.GetLineCount();

    document.InsertProgramText(4, "  ! inserted");
    EXPECT_EQ(document.GetLine(4), "  ! inserted");
    EXPECT_EQ(document.GetLine(5), "");
    EXPECT_TRUE(document.IsModified());
    document.InsertProgramText(4, "  ! one\r\n  ! two\r\n");
    EXPECT_EQ(document.GetLine(5), "  ! two");
    // One line from the first insertion and two from the second, whose two line ends add exactly
    // two lines.
    EXPECT_EQ(document.GetLineCount(), lineCount + 3);

    document.DeleteLines(4, 6);
    EXPECT_EQ(document.GetLineCount(), lineCount);
    EXPECT_EQ(document.GetLine(5), "MODULE DOOR");

    // The file ends with a line end: its last line is the empty one after "ENDMODULE".
    EXPECT_EQ(document.DeleteProgramLine(lineCount - 2), S_OK);
    EXPECT_EQ(document.GetLineCount(), lineCount - 1);
    // With 41 lines at first, 40 are left and this is index 39, the empty last line. It is filled
    // and deleted again; having no line end to remove, it stays as an empty line, so the count
    // remains 40 and "  ENDPROC" stands at 38.
    const int last = lineCount - 2;
    document.ReplaceProgramLine(last, "! last");
    EXPECT_EQ(document.DeleteProgramLine(last), S_OK);
    EXPECT_EQ(document.GetLineCount(), lineCount - 1);
    EXPECT_EQ(document.GetLine(last), "");
    EXPECT_EQ(document.GetLine(last - 1), "  ENDPROC");
}

TEST_F(ProgramDocumentTest, InsertTextAtParsesTheWholeTextAgain)
{
    OpenDoorCopy();
    const std::string spare = "  CONST robtarget pSpare:=[[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];\r\n";
    EXPECT_EQ(document.InsertTextAt(0, 19, spare), 1);
    EXPECT_EQ(document.GetLine(19), spare.substr(0, spare.size() - 2));
    // The ninth robtarget is in the model without a separate ParseAll, unlike after
    // InsertProgramText, where the work object test further down parses by itself.
    EXPECT_EQ(document.GetParser().GetProgram().GetRobtargetCount(), 9);

    // A read-only text refuses.
    document.GetTextpane().GetSourceDocument()->SetReadOnly(VARIANT_TRUE);
    prompts.answerMessageBox(IDOK);
    // The refusal returns 0 and shows one message, and neither text nor model gains the second
    // copy.
    EXPECT_EQ(document.InsertTextAt(0, 19, spare), 0);
    EXPECT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(document.GetParser().GetProgram().GetRobtargetCount(), 9);
}

TEST_F(ProgramDocumentTest, CountTextOccurrencesFindsWholeNamesInAnyCase)
{
    OpenDoorCopy();
    // The declaration and the two moves; "pHome2" would not count, "PHOME" does.
    EXPECT_EQ(document.CountTextOccurrences("pHome"), 3);
    EXPECT_EQ(document.CountTextOccurrences("PROW1END"), 2);
    // "pRow" occurs only as the beginning of longer names, so it counts 0; an empty name counts 0
    // as well.
    EXPECT_EQ(document.CountTextOccurrences("pRow"), 0);
    EXPECT_EQ(document.CountTextOccurrences(""), 0);
    // Matches side by side on one line are each counted.
    document.InsertProgramText(4, "! wDoor wDoor");
    // Two of the nine come from the inserted line. If a match used up the blank that follows it,
    // the second would be missed and the count would be 8.
    EXPECT_EQ(document.CountTextOccurrences("wDoor"), 9);
}

TEST_F(ProgramDocumentTest, HintsAreToldToTheRobtargetDataSinks)
{
    RecordingSink sink;
    // Advised before the opening, so that the event of the first synchronization is seen too.
    document.AdviseRobtargetDataEvents(&sink);
    OpenDoorCopy();
    EXPECT_EQ(sink.events, std::vector<std::string>{"DocumentSynchronized"});

    sink.events.clear();
    document.NotifyModify(14, kelvane::HintOrigin::itemEdit);
    document.NotifyModify(21, kelvane::HintOrigin::itemEdit);
    document.SelectLine(21, kelvane::HintOrigin::programTree, nullptr);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"Modified pRow1End", "SelectionChanged"}));

    sink.events.clear();
    document.DeleteItem("pRetract", 0, kelvane::HintOrigin::model, 0);
    EXPECT_EQ(sink.events, std::vector<std::string>{"Deleted pRetract"});

    document.UnadviseRobtargetDataEvents(&sink);
    sink.events.clear();
    document.NotifyModify(14, kelvane::HintOrigin::itemEdit);
    EXPECT_TRUE(sink.events.empty());
}

TEST_F(ProgramDocumentTest, ASinkThatFailsKeepsNeitherTheOtherSinksNorTheViewsFromTheChange)
{
    FailingSink failing;
    RecordingSink recording;
    OpenDoorCopy();
    // The failing sink is advised first, so that its exception comes up before the recording one
    // has been served. The exception must not leave NotifyModify either, as that would end the
    // test.
    document.AdviseRobtargetDataEvents(&failing);
    document.AdviseRobtargetDataEvents(&recording);
    document.NotifyModify(14, kelvane::HintOrigin::itemEdit);
    EXPECT_EQ(recording.events, std::vector<std::string>{"Modified pRow1End"});
}

TEST_F(ProgramDocumentTest, WithoutAMainFrameTheLogfileDaysAreTheProgramsOwn)
{
    // No frame is linked here, so the settings come from the document's own links, start at 30 and
    // keep what is set.
    kelvane::IEditorSettings& settings = *document.GetFrameLinks().editorSettings;
    EXPECT_EQ(settings.GetLogfileDays(), 30);
    settings.SetLogfileDays(12);
    EXPECT_EQ(settings.GetLogfileDays(), 12);
}

// Stands for the text view, which the document tells from its other views.
class TextView : public platform::app::CView, public kelvane::IKelvaneTextView {};

// Links the inherited document to the recording frame and adds an application object, through
// which the profile values are read and written.
class ProgramDocumentInFrameTest : public ProgramDocumentTest {
protected:
    ProgramDocumentInFrameTest() : ProgramDocumentTest(true) {}
    void SetUp() override { app.SetRegistryKey("Qor\\Zidarudu\\Yx"); }

    platform::app::CWinApp app{"KelvaneDocumentTests"};
};

TEST_F(ProgramDocumentInFrameTest, MovesTheUserDefinedAreReadOnlyWhileTheFrameOffersTheirCatalogue)
{
    const com::ComPtr<com::ComObject<model_testing::FakeMotionbank>> catalogue(
        new com::ComObject<model_testing::FakeMotionbank>());
    // The number after the name decides the kind of move: 0 for Spray leads to a linear item, 2
    // for Arc to a circular one. Brush is left out on purpose of the comparison, so it has to stay
    // unknown.
    catalogue->definitions = {{"Spray", 0, {{"T", 0}, {"V", 2}, {"Z", 3}, {"W", 4}}},
                              {"Arc", 2, {{"C", 1}, {"T", 0}, {"V", 2}}}};
    const std::string program = "MODULE M\r\nPROC Main()\r\n  Spray p10,v500,z10,tool0;\r\n  Arc c1,p1,v10;\r\n"
                                "  Brush p10,v500;\r\nENDPROC\r\nENDMODULE\r\n";
    const auto types = [this, &program] {
        EXPECT_TRUE(document.OnOpenDocument(folder.write("USER.PRG", program).string()));
        std::vector<int> found;
        for (int line = 2; line <= 4; ++line) {
            const kelvane::CLomar_Item* item = document.GetProgram().FindItemByLine(line);
            found.push_back(item ? item->GetType() : 0);
        }
        return found;
    };
    EXPECT_EQ(types(), (std::vector<int>{0, 0, 0}));
    frame->userMovements = catalogue.get();
    EXPECT_EQ(types(), (std::vector<int>{kelvane::LomarItemType::kUserDefinedLinear,
                                         kelvane::LomarItemType::kUserDefinedCircular, 0}));
    // The catalogue is local to this test while frame and document live on until the fixture is
    // destroyed, so the frame has to let go of it here.
    frame->userMovements = nullptr;
}

// Reading a program shows its progress in the main window's status bar, from the start to its removal at the end;
// without a main window there is nothing to show it in.
TEST_F(ProgramDocumentInFrameTest, ReadingAProgramShowsItsProgressWhereThereIsAMainWindow)
{
    for (const bool mainWindow : {true, false}) {
        SCOPED_TRACE(mainWindow ? "main window" : "no main window");
        frame->hasMainWindow = mainWindow;
        // Both passes use the same frame, so the entries of the first would otherwise count for
        // the second.
        frame->progress.clear();
        OpenDoorCopy();
        if (!mainWindow) {
            EXPECT_TRUE(frame->progress.empty());
            continue;
        }
        // Asserted because the index size() - 2 below needs it: a start, a late progress value and
        // the removal make three.
        ASSERT_GE(frame->progress.size(), 3u);
        EXPECT_EQ(frame->progress.front(), "Synchronizing document: 0");
        // The last line read is near its end.
        EXPECT_EQ(frame->progress[frame->progress.size() - 2].rfind("Synchronizing document: 9", 0), 0u)
            << testing::PrintToString(frame->progress);
        EXPECT_EQ(frame->progress.back(), "removed");
    }
}

TEST_F(ProgramDocumentInFrameTest, TheTextFrameStaysOpenWhileAViewOfTheDocumentLiesOutsideIt)
{
    const auto file = OpenDoorCopy();
    // Drops whatever the opening reported, so that the list compared below holds only the refusal.
    frame->messages.clear();
    platform::app::CMDIChildWnd textFrame;
    platform::app::CMDIChildWnd otherFrame;
    auto* textView = new TextView();
    textFrame.setWidget(textView);
    auto* otherView = new platform::app::CView();
    otherFrame.setWidget(otherView);
    // The qualified name calls the base class's version directly, whatever the document class
    // itself adds to it.
    document.CDocument::AddView(textView);
    document.CDocument::AddView(otherView);

    EXPECT_FALSE(document.CanCloseFrame(&textFrame));
    EXPECT_EQ(frame->messages, std::vector<std::string>{
                                       file.string() +
                                       " : Not able to close the edit window while the graphic window is open.\r\n"});
    EXPECT_TRUE(document.CanCloseFrame(&otherFrame));

    document.CDocument::RemoveView(otherView);
    // With the other view gone the text frame is the last one and may close, and no second message
    // is added.
    EXPECT_TRUE(document.CanCloseFrame(&textFrame));
    EXPECT_EQ(frame->messages.size(), 1u);
    // The document outlives the local frames and views, so it must not keep a pointer to this one.
    document.CDocument::RemoveView(textView);
}

TEST_F(ProgramDocumentInFrameTest, TheLogfileDaysGoFromTheProfileToTheFrameAndBack)
{
    EXPECT_EQ(frame->logfileDays, 0);
    OpenDoorCopy();
    // 30 is what comes out while the profile holds no value. The registry store is shared by the
    // suite, so another test that saved a number there would upset this step.
    document.LoadEditorSettings();
    EXPECT_EQ(frame->logfileDays, 30);

    app.WriteProfileInt("Logfiles\\", "NoOfDays", 45);
    EXPECT_TRUE(document.LoadLogfileDays());
    EXPECT_EQ(frame->logfileDays, 45);

    // The frame's value is passed by hand, as SaveLogfileDays is static and has no document to
    // ask. The default 0 in the read below would show that nothing was stored.
    frame->logfileDays = 7;
    EXPECT_TRUE(CKelvaneDoc::SaveLogfileDays(frame->logfileDays));
    EXPECT_EQ(app.GetProfileInt("Logfiles", "NoOfDays", 0), 7u);
}

// What a tool that honours advisory locks finds: whether another holder has the file locked.
bool LockedByAnother(const std::filesystem::path& file)
{
    // flock ties a lock to the open file description, so this separate open conflicts even with a
    // lock held in the same process. Closing the descriptor gives back a lock the probe obtained
    // itself. A file that cannot be opened counts as not locked.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    ::close(descriptor);
    return locked;
}

// A save replaces the file by a new one: the lock must follow it, and stay on the old one when the save fails.
TEST_F(ProgramDocumentInFrameTest, TheFileIsLockedWhileOpenOnlyWhenTheApplicationAsks)
{
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "locks asked for" : "no locks");
        frame->lockFiles = asked;
        CKelvaneDoc program{kelvane::FrameLinks::Of(frame)};
        const auto file = folder.write(asked ? "LOCKED.PRG" : "FREE.PRG", readBytes(exampleDoorProgram));
        ASSERT_TRUE(program.OnOpenDocument(file.string()));
        program.SetPathName(file.string(), false);
        EXPECT_EQ(LockedByAnother(file), asked);

        program.ReplaceProgramLine(0, "%%% changed");
        ASSERT_TRUE(program.OnSaveDocument(file.string()));
        // After the save the path leads to the new file, so this probe shows whether the lock was
        // taken there too.
        EXPECT_EQ(LockedByAnother(file), asked);
        prompts.answerMessageBox(IDOK);
        EXPECT_FALSE(program.OnSaveDocument((folder.path() / "no such folder" / "DOOR.PRG").string()));
        // The failed save went to another path, and the document must still hold the file it has
        // open.
        EXPECT_EQ(LockedByAnother(file), asked);

        program.OnCloseDocument();
        EXPECT_FALSE(LockedByAnother(file));
    }
}

// A second instance on a program that another one holds is told so, and neither reads the file into an editor
// nor writes over it; an instance that died, killed at any moment, keeps nobody out.
TEST_F(ProgramDocumentInFrameTest, AProgramHeldByAnotherInstanceIsNeitherOpenedNorWrittenUntilThatOneEnds)
{
    frame->lockFiles = true;
    const auto held = folder.write("DOOR.PRG", readBytes(exampleDoorProgram));
    const auto own = folder.write("OWN.PRG", readBytes(exampleDoorProgram));
    // Holds the program from outside this document, so both the opening and the save below meet a
    // foreign lock.
    kelvane_testing::OtherInstance otherInstance(held);
    ASSERT_TRUE(otherInstance.IsRunning());
    const std::string told = kelvane_testing::OtherInstance::Told(held);

    CKelvaneDoc second{kelvane::FrameLinks::Of(frame)};
    prompts.answerMessageBox(IDOK);
    EXPECT_FALSE(second.OnOpenDocument(held.string()));
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts().back().text, told);
    EXPECT_EQ(prompts.prompts().back().caption, "Kelvane");

    CKelvaneDoc savingOver{kelvane::FrameLinks::Of(frame)};
    // This document has a file of its own; only the save over the held one is refused.
    ASSERT_TRUE(savingOver.OnOpenDocument(own.string()));
    savingOver.SetPathName(own.string(), false);
    savingOver.ReplaceProgramLine(0, "%%% changed");
    prompts.answerMessageBox(IDOK);
    EXPECT_FALSE(savingOver.OnSaveDocument(held.string()));
    ASSERT_EQ(prompts.prompts().size(), 2u);
    EXPECT_EQ(prompts.prompts().back().text, told);
    EXPECT_EQ(readBytes(held), readBytes(exampleDoorProgram));
    EXPECT_TRUE(LockedByAnother(own)) << "the saving document keeps its own file";
    savingOver.OnCloseDocument();

    // A killed process cannot release anything itself; the system drops its flock locks when its
    // descriptors are closed.
    otherInstance.Kill();
    CKelvaneDoc afterTheCrash{kelvane::FrameLinks::Of(frame)};
    // Opened only if the refused second document took no lock either.
    EXPECT_TRUE(afterTheCrash.OnOpenDocument(held.string()));
    EXPECT_TRUE(LockedByAnother(held));
    afterTheCrash.OnCloseDocument();
}

// The scene's frame glyph reaches as far up as its Z axis is long.
float frameGlyphHeight(const CKelvaneDoc& program)
{
    SoSeparator* frame = program.GetFrameNode();
    // The action needs a viewport even though nothing is drawn; index 2 of the upper corner is the
    // Z extent.
    SoGetBoundingBoxAction box(SbViewportRegion(100, 100));
    box.apply(frame);
    return box.getBoundingBox().getMax()[2];
}

TEST_F(ProgramDocumentInFrameTest, TheApplicationsGraphicsSettingsReachEveryNewAndOpenedProgramsScene)
{
    // The values differ from one another, so a mix-up between axis length, direction size and the
    // three grid spacings would show.
    frame->graphicsDefaults = {0.25, 0.05, {0.2, 0.3, 0.4}, 0};
    const auto file = folder.write("DOOR.PRG", readBytes(exampleDoorProgram));
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "opened" : "new");
        CKelvaneDoc program{kelvane::FrameLinks::Of(frame)};
        ASSERT_TRUE(opened ? program.OnOpenDocument(file.string()) : program.OnNewDocument());
        EXPECT_EQ(program.m_dAxisLength, 0.25);
        EXPECT_EQ(program.m_dMoveDirSize, 0.05);
        EXPECT_EQ(program.m_bUse3DBasisFrame, 0);
        EXPECT_EQ((std::array<double, 3>{program.m_dGridSpacingX, program.m_dGridSpacingY, program.m_dGridSpacingZ}),
                  (std::array<double, 3>{0.2, 0.3, 0.4}));
        // Checks the scene and not only the members: the glyph has to be built with the new axis
        // length. 0.25 is exact in binary, so float and double agree.
        EXPECT_FLOAT_EQ(frameGlyphHeight(program), 0.25f);
    }
    frame->graphicsDefaults.use3DBasisFrame = 1;
    // The fixture's document was built before the defaults were changed and takes them over
    // through this call.
    document.ApplyGraphicsDefaults();
    EXPECT_EQ(document.m_bUse3DBasisFrame, 1);
}

TEST_F(ProgramDocumentInFrameTest, TheSpeedAndZoneNamesOfAnOpenedProgramJoinTheBoxesAsWritten)
{
    // 200 characters in all, so a name cut off on its way to the boxes would be noticed.
    const std::string longName = "v" + std::string(199, 'x');
    // The bytes \xe4 and \xdc are single-byte letters, not UTF-8. The literal is split after \xdc
    // because a hex escape takes in every hex digit that follows, and the "be" of "ber" would
    // become part of it; the "h" after \xe4 is no hex digit.
    const std::string program = "MODULE M\r\n"
                                "  VAR speeddata vFast:=[800,500,5000,1000];\r\n"
                                "  VAR zonedata z\xe4hl:=[FALSE,25,40,40,10,35,5];\r\n"
                                "  PROC main()\r\n"
                                "    MoveL *,vFast,z\xe4hl,tool0;\r\n"
                                "    MoveL *," + longName + ",z10,tool0;\r\n"
                                "    MoveL *,v\xdc" "ber,fine,tool0;\r\n"
                                "  ENDPROC\r\nENDMODULE\r\n";
    ASSERT_TRUE(document.OnOpenDocument(folder.write("SPEEDS.PRG", program).string()));
    // The names come in the order of use with their bytes unchanged. "z10" and "fine" are used as
    // well but are not handed to the zone box.
    EXPECT_EQ(frame->speeds, (std::vector<std::string>{"vFast", longName, "v\xdc" "ber"}));
    EXPECT_EQ(frame->zones, std::vector<std::string>{"z\xe4hl"});
}

// The boxes keep each name once: they are given each name the movements use once, in the order first used, which
// are the names of every use that a walk over the movements lists.
TEST_F(ProgramDocumentInFrameTest, TheBoxesOfAnOpenedProgramGetEachNameOnceInTheOrderFirstUsed)
{
    const std::string program = "MODULE A\r\n"
                                "  PROC first()\r\n"
                                "    MoveL *,v42,z7,tool0;\r\n"
                                "    MoveL *,v1,z0,tool0;\r\n"
                                "    MoveJ *,v42,z7,tool0;\r\n"
                                "  ENDPROC\r\n"
                                "  PROC second()\r\n"
                                "    MoveL *,vSlow,z10,tool0;\r\n"
                                "  ENDPROC\r\nENDMODULE\r\n"
                                "MODULE B\r\n"
                                "  PROC third()\r\n"
                                "    MoveL *,v42,z0,tool0;\r\n"
                                "    MoveL *,v42,z7,tool0;\r\n"
                                "  ENDPROC\r\nENDMODULE\r\n";
    ASSERT_TRUE(document.OnOpenDocument(folder.write("REUSED.PRG", program).string()));
    // v42 is used four times and arrives once. v1 and z10 are also used and do not arrive, while
    // z7 and z0 do.
    EXPECT_EQ(frame->speeds, (std::vector<std::string>{"v42", "vSlow"}));
    EXPECT_EQ(frame->zones, (std::vector<std::string>{"z7", "z0"}));
    // Keeps the first use of each name in a comma-separated list: "v42,v42,vSlow,v42" gives v42
    // and vSlow, the order the boxes are expected to have.
    const auto firstOfEach = [](const std::string& uses) {
        std::vector<std::string> names;
        std::istringstream list(uses);
        for (std::string name; std::getline(list, name, ',');)
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        return names;
    };
    EXPECT_EQ(frame->speeds, firstOfEach(document.GetSpeedDataNames()));
    EXPECT_EQ(frame->zones, firstOfEach(document.GetZoneDataNames()));
}

// Under the read-only switch the application refuses the Save command itself; the file is never written
// either by whatever else reaches the document: the command, a save under its own name or another, or the
// question before closing.
TEST_F(ProgramDocumentInFrameTest, AReadOnlyApplicationWritesNothing)
{
    const auto file = OpenDoorCopy();
    // Without a pending change a save could be skipped for want of work, which would prove nothing
    // about the read-only switch.
    document.SetModifiedFlag(true);
    // Sends the command with a state object, which asks whether Save is enabled instead of
    // carrying it out.
    const auto saveState = [this] {
        platform::app::CCmdUI state(platform::app::ID_FILE_SAVE);
        EXPECT_TRUE(document.OnCmdMsg(platform::app::ID_FILE_SAVE, &state));
        return state.isEnabled();
    };
    EXPECT_TRUE(saveState());
    const std::string bytes = readBytes(file);
    const auto written = std::filesystem::last_write_time(file);

    frame->readOnly = true;
    // The title is rebuilt on request only, so the switch shows in it after this call.
    document.UpdateTitle();
    EXPECT_EQ(document.GetTitle(), file.string() + " (Read Only) *");
    // The command counts as handled although nothing is written, while both DoSave calls report
    // failure.
    EXPECT_TRUE(document.OnCmdMsg(platform::app::ID_FILE_SAVE, nullptr));
    EXPECT_FALSE(document.DoSave(file.string()));
    EXPECT_FALSE(document.DoSave((folder.path() / "COPY.PRG").string()));
    // Returns true without asking, so a modified program can still be closed when it cannot be
    // saved.
    EXPECT_TRUE(document.SaveModified());

    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    EXPECT_EQ(readBytes(file), bytes);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "COPY.PRG"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".BAK"));
    EXPECT_TRUE(prompts.prompts().empty());
}

TEST_F(ProgramDocumentInFrameTest, TheSaveQuestionNamesANewProgramWithoutTheModifiedMark)
{
    document.SetTitle("Lomar1");
    document.SetModifiedFlag(true);
    document.UpdateTitle();
    ASSERT_EQ(document.GetTitle(), "Lomar1 *");
    prompts.answerMessageBox(IDNO);
    // True means that closing may go on: No drops the changes and does not cancel.
    EXPECT_TRUE(document.SaveModified());
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts().front().text, "Save changes to Lomar1?");
}

// Points the document at an empty program folder of its own, so each test decides which checker
// library and which result files are found there.
class DocumentSyntaxCheckTest : public ProgramDocumentTest {
protected:
    DocumentSyntaxCheckTest() : ProgramDocumentTest(true) {}
    void SetUp() override { document.SetProgramFolder(programs.path()); }

    // The program folder with the real compiler and its message files.
    void linkRealChecker()
    {
        for (const char* name : {"libVq7SynChk.so", "pgmbtn.eng", "rlb.eng"})
            std::filesystem::create_symlink(documentProgramFolder / name, programs.file(name));
    }

    std::filesystem::path openCopy(const std::filesystem::path& program)
    {
        const auto file = folder.write(program.filename().string(), readBytes(program));
        EXPECT_TRUE(document.OnOpenDocument(file.string()));
        document.SetPathName(file.string(), false);
        return file;
    }

    platform::app::CWinApp app{"KelvaneDocumentTests"};
    testing_support::TemporaryFolder programs;
};

TEST_F(DocumentSyntaxCheckTest, TheRealCompilerFindsAMissingSemicolon)
{
    linkRealChecker();
    const auto file = openCopy(testData / "MISSING_SEMICOLON.PRG");
    EXPECT_EQ(document.CheckSyntaxOfProgram(true), 1);
    // The opening note, the error, one further record that is not compared, and the closing note
    // with the totals.
    ASSERT_EQ(frame->records.size(), 4u);
    EXPECT_EQ(frame->records[0], kelvane_testing::note("Checking file: " + file.string()));
    EXPECT_EQ(frame->records[1].m_strFile, file.string());
    EXPECT_EQ(frame->records[1].m_strKind, "Error");
    EXPECT_EQ(frame->records[1].m_nLine, 4);
    EXPECT_EQ(frame->records[1].m_strText, "Expected ';'");
    EXPECT_EQ(frame->records[3], kelvane_testing::note(file.string() + " - 1 error(s), 0 warning(s)"));
}

// The modified mark belongs to the frame's caption, not to the file the check names.
TEST_F(DocumentSyntaxCheckTest, AnEditedProgramIsCheckedUnderItsTitleWithoutTheModifiedMark)
{
    linkRealChecker();
    const auto file = openCopy(testData / "MISSING_SEMICOLON.PRG");
    document.SetModifiedFlag(true);
    document.UpdateTitle();
    // Makes sure the mark is in the title, as the check below would otherwise pass without proving
    // anything.
    ASSERT_EQ(document.GetTitle(), file.string() + " *");
    document.CheckSyntaxOfProgram(true);
    ASSERT_FALSE(frame->records.empty());
    EXPECT_EQ(frame->records[0], kelvane_testing::note("Checking file: " + file.string()));
}

TEST_F(DocumentSyntaxCheckTest, ASaveWithErrorsAsksAndNoShowsTheErrorsAndWritesNothing)
{
    // The fake takes the real library's file name, so the document loads it in the same way. What
    // it reports is taken from the files status and prepared.log, written beside it.
    std::filesystem::copy_file(fakeCheckers / "libFakeSyntaxChecker.so", programs.file("libVq7SynChk.so"));
    programs.write("status", "-1202");
    programs.write("prepared.log", "E, line = 1, column = 1: Unexpected text\n");
    const auto file = OpenDoorCopy();
    const std::string original = readBytes(file);
    document.ReplaceProgramLine(0, "%%% changed");

    prompts.answerMessageBox(IDNO);
    EXPECT_FALSE(document.DoSave(file.string()));
    EXPECT_EQ(readBytes(file), original);
    EXPECT_EQ(frame->shownTabs, std::vector<int>{0});
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].text, "Syntax errors found, save anyway?");
    EXPECT_EQ(prompts.prompts()[0].caption, "Kelvane");
    EXPECT_EQ(prompts.prompts()[0].buttons, static_cast<UINT>(MB_YESNO));
    // The second button of a yes/no box is No, so a hasty Enter does not save a program with
    // errors.
    EXPECT_EQ(prompts.prompts()[0].defaultButton, static_cast<UINT>(MB_DEFBUTTON2));

    prompts.answerMessageBox(IDYES);
    EXPECT_TRUE(document.DoSave(file.string()));
    // Yes writes the file in spite of the errors found again by this second check.
    EXPECT_NE(readBytes(file), original);
}

// A check whose work files cannot be written (a full disk, a read-only one; here a folder in the place of its
// copy of the program, which stops root too) says why it cannot run, and the save goes on without asking
// about errors that nobody found.
TEST_F(DocumentSyntaxCheckTest, ASaveWhoseCheckCannotRunSaysWhyAndAsksNothingAboutErrors)
{
    std::filesystem::copy_file(fakeCheckers / "libFakeSyntaxChecker.so", programs.file("libVq7SynChk.so"));
    // The prepared errors stay in place on purpose: if the check ran after all, the save would ask
    // about them.
    programs.write("status", "-1202");
    programs.write("prepared.log", "E, line = 1, column = 1: Unexpected text\n");
    const std::filesystem::path blocked = kelvane::CSyntaxCheck::temporaryFile(kelvane::SyntaxCheckWorkFolder::Path());
    // A folder already stands where the check wants to write its copy, so opening that path for
    // writing fails whatever the rights.
    std::filesystem::create_directories(blocked);
    const auto file = OpenDoorCopy();
    document.ReplaceProgramLine(0, "%%% changed");

    prompts.answerMessageBox(IDOK);
    const bool saved = document.DoSave(file.string());
    // Removed before the first expectation, since an ASSERT that fails leaves the test at once and
    // the folder would block later checks.
    std::filesystem::remove(blocked);
    EXPECT_TRUE(saved);
    // "%%% changed" is 11 characters long, so the start of the file shows that the edit was
    // written.
    EXPECT_EQ(readBytes(file).substr(0, 11), "%%% changed");
    ASSERT_EQ(prompts.prompts().size(), 1u);
    const std::string message = prompts.prompts()[0].text;
    EXPECT_EQ(message.rfind("The syntax check cannot run: The file cannot be saved: " + blocked.string(), 0), 0u)
        << message;
    // The system's own reason is part of the message; for a folder in the place of a file it
    // speaks of a directory.
    EXPECT_NE(message.find("directory"), std::string::npos) << message;
    EXPECT_EQ(prompts.prompts()[0].caption, "Error");
}

TEST_F(DocumentSyntaxCheckTest, SaveAsOfAModifiedNewProgramProposesItsTitleWithoutTheModifiedMark)
{
    std::filesystem::copy_file(fakeCheckers / "libFakeSyntaxChecker.so", programs.file("libVq7SynChk.so"));
    // A result without errors, so the file dialog is the one prompt to expect.
    programs.write("status", "0");
    CKelvaneDoc program{kelvane::FrameLinks::Of(frame)};
    program.SetProgramFolder(programs.path());
    ASSERT_TRUE(program.OnNewDocument());
    program.SetTitle("Untitled1");
    program.SetModifiedFlag(true);
    program.UpdateTitle();
    ASSERT_EQ(program.GetTitle(), "Untitled1 *");

    // No file name stands for a cancelled dialog. DoSave with an empty path has to ask for one,
    // and the cancel makes it return false.
    prompts.answerSaveFileDialog(std::nullopt);
    EXPECT_FALSE(program.DoSave({}));
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].initialText, "Untitled1");
}

TEST_F(DocumentSyntaxCheckTest, TheDocumentsCheckSyntaxCommandChecks)
{
    std::filesystem::copy_file(fakeCheckers / "libFakeSyntaxChecker.so", programs.file("libVq7SynChk.so"));
    programs.write("status", "0");
    OpenDoorCopy();
    EXPECT_TRUE(document.OnCmdMsg(kelvane::ID_CHECK_SYNTAX, nullptr));
    // One record fewer than in the test with a missing semicolon, whose error has a record of its
    // own.
    EXPECT_EQ(frame->records.size(), 3u);
}

class WorkobjectCommandTest : public ProgramDocumentTest {
protected:
    // Runs the command on a program as the dialog would end with points shifted by (100, 0, 0).
    std::string run(const std::string& text)
    {
        const auto file = folder.write("WOBJ.PRG", text);
        EXPECT_TRUE(document.OnOpenDocument(file.string()));
        // The command works through these functions alone: it reads the program and the line
        // count, inserts text, and gets the frame that the dialog would have produced.
        kelvane::CWorkobjectCommand command(
            {[this]() -> kelvane::CLomar_Program& { return document.GetParser().GetProgram(); },
             [this] { return document.GetLineCount(); },
             [this](int line, const std::string& inserted) {
                 document.InsertProgramText(line, inserted);
                 // InsertProgramText changes the text only. The command can insert twice, first a
                 // module and then the declaration, and the second step needs a model that knows
                 // the first.
                 document.ParseAll(kelvane::HintOrigin::document);
             }},
            [](const kelvane::CLomar_Program&) { return kelvane::WorkobjectFrame{{100, 0, 0}, {1, 0, 0, 0}}; });
        command.OnWorkobject();
        // Each line is followed by a bar, so empty lines stay visible: the last, empty line turns
        // the end into "ENDMODULE||".
        std::string lines;
        for (int index = 0; index < document.GetLineCount(); ++index)
            lines += document.GetLine(index) + "|";
        return lines;
    }
};

TEST_F(WorkobjectCommandTest, TheNewWorkObjectTakesTheNextFreeNameAboveTheFirstRoutine)
{
    // wobj2 and wobj3 are taken, so 4 is the next number. The shift of 100 goes into the second
    // pose, and the first stays at zero.
    const std::string declaration = "  PERS wobjdata wobj4:=[FALSE,FALSE,\"\",[[0,0,0],[1,0,0,0]],[[100,0,0],[1,0,0,0]]];";
    EXPECT_EQ(run("MODULE M\r\n  PERS wobjdata wobj2:=[FALSE,TRUE,\"\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];\r\n"
                  "  PERS wobjdata wobj3:=[FALSE,TRUE,\"\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];\r\n"
                  "  PROC main()\r\n  ENDPROC\r\nENDMODULE\r\n"),
              "MODULE M|  PERS wobjdata wobj2:=[FALSE,TRUE,\"\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];|"
              "  PERS wobjdata wobj3:=[FALSE,TRUE,\"\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];|" +
                  declaration + "|  PROC main()|  ENDPROC|ENDMODULE||");
    // Without any work object the numbering starts at 2. The declaration goes directly below the
    // module line, so the empty line stays between it and the routine.
    EXPECT_EQ(run("MODULE M\r\n\r\n  PROC main()\r\n  ENDPROC\r\nENDMODULE\r\n"),
              "MODULE M|" + std::string("  PERS wobjdata wobj2:=[FALSE,FALSE,\"\",[[0,0,0],[1,0,0,0]],[[100,0,0],[1,0,0,0]]];") +
                  "||  PROC main()|  ENDPROC|ENDMODULE||");
}

TEST_F(WorkobjectCommandTest, AProgramWithoutModulesFirstGetsADefaultModule)
{
    // The module is inserted below the existing comment line, and the declaration then goes
    // between its two lines.
    EXPECT_EQ(run("! no module\r\n"),
              "! no module|MODULE M1|  PERS wobjdata wobj2:=[FALSE,FALSE,\"\",[[0,0,0],[1,0,0,0]],[[100,0,0],[1,0,0,0]]];|"
              "ENDMODULE||");
}

} // namespace
