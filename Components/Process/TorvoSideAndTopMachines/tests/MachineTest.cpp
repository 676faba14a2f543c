// The side and top machines: a program file converted to its controller form on PostSave and back on
// PreLoad, the user's own SetBrush lines, files that cannot be converted, and the machines' identity.

#include "Components/Process/TorvoSideAndTopMachines/TorvoSideAndTopMachinesInterfaces.h"
#include "Components/Process/tests/ProcessServers.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <sys/stat.h>

namespace torvosideandtopmachinestest {

namespace {

using namespace TORVOSIDEANDTOPMACHINESLib;
using torvolomartest::bstr;

// The fixtures stay in the source tree and are only read; conversions run on copies in the
// temporary folder.
const std::filesystem::path machineData = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);

// Lines joined by CR LF, as the editor writes them.
std::string crlfText(const std::vector<std::string>& lines)
{
    // A break goes between two lines and none follows the last, so {"a", "b"} becomes "a\r\nb".
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\r\n") + line;
    return text;
}

// Splits at LF and drops each CR, so comparing two results says nothing about the line ends. The
// piece after the last LF is kept even when it is empty: "a\r\nb\r\n" gives "a", "b" and "", and
// an empty file gives one empty line.
std::vector<std::string> linesOfFile(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::string line;
    for (const char byte : testing_support::TemporaryFolder::read(file)) {
        if (byte == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (byte != '\r') {
            line += byte;
        }
    }
    lines.push_back(line);
    return lines;
}

// Registers the machines together with the servers their conversion calls on; with QorXml or
// TorvoProcessCoatix unregistered, PreLoad answers E_PENDING. A test converts a file in the
// temporary folder through a machine and compares its lines or bytes with what was read before.
class Machine : public processservertest::ProcessServers {
protected:
    Machine()
        : ProcessServers({"TorvoCoatix", "TorvoProcessCoatix", "TorvoSideAndTopMachines", "QorXml", "TorvoMath"})
    {
    }

    // The fixture in the temporary folder with CR LF line ends and no line break after its last line.
    std::filesystem::path copyOfMachineFixture(const std::string& name)
    {
        std::vector<std::string> lines = linesOfFile(machineData / name);
        // A fixture that ends in a line break yields an empty last piece; kept, it would make the
        // joined text end in CR LF.
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();
        return m_folder.write(name, crlfText(lines));
    }

    // The setter takes a count below one as well, since it is the conversion that refuses it. A
    // failed creation comes back as a null pointer.
    com::ComPtr<IMachine> machine(const std::string& progId, LONG applicators)
    {
        auto created = create<IMachine>(progId);
        if (created) {
            EXPECT_EQ(created->put_Applicators(applicators), S_OK);
        }
        return created;
    }

    // Takes the lines by value, so the caller's original list stays usable for a later comparison.
    // The whole line has to match, indentation included, and the first match counts.
    static std::vector<std::string> withLinesAfter(std::vector<std::string> lines, const std::string& after,
                                                   const std::vector<std::string>& inserted)
    {
        const auto place = std::find(lines.begin(), lines.end(), after);
        EXPECT_NE(place, lines.end()) << after;
        lines.insert(place + 1, inserted.begin(), inserted.end());
        return lines;
    }
};

// Two applicators give two SetBrush lines, counted down from 2 to 1, directly below the paint
// move. The lines read before PostSave serve both halves: with the block added they are the saved
// form, and unchanged they are what PreLoad must restore.
TEST_F(Machine, PostSaveAddsTheBrushBlockAfterThePaintMoveAndPreLoadTakesItAway)
{
    const auto file = copyOfMachineFixture("SideMachine.mod");
    const auto original = linesOfFile(file);
    const auto side = machine("TorvoSideAndTopMachines.SideMachine", 2);
    ASSERT_TRUE(side);

    ASSERT_EQ(side->PostSave(bstr(file.string())), S_OK);
    EXPECT_EQ(linesOfFile(file), withLinesAfter(original, "    PaintLCSync p2,v300,z10,tool0;",
                                                 {"    SetBrush 4\\App:=2;", "    SetBrush 4\\App:=1;"}));

    ASSERT_EQ(side->PreLoad(bstr(file.string())), S_OK);
    EXPECT_EQ(linesOfFile(file), original);
}

// With one applicator a block is a single SetBrush line, so this test is about the places of the
// blocks and their brush numbers 4, 5 and 6.
TEST_F(Machine, BlocksFollowTheLastPaintMoveAndEachPaintMoveOfARoutine)
{
    const auto file = copyOfMachineFixture("LastPaintMoves.mod");
    const auto original = linesOfFile(file);
    const auto top = machine("TorvoSideAndTopMachines.TopMachine", 1);
    ASSERT_EQ(top->PostSave(bstr(file.string())), S_OK);
    auto expected = withLinesAfter(original, "    ! the block goes below this comment", {"    SetBrush 4\\App:=1;"});
    // The positions count in the list as expanded so far: 17 already includes the line put in at
    // 14. With these two inserts swapped, the brush 6 line would end up at 18.
    expected.insert(expected.begin() + 14, "    SetBrush 5\\App:=1;");
    expected.insert(expected.begin() + 17, "    SetBrush 6\\App:=1;");
    EXPECT_EQ(linesOfFile(file), expected);
    ASSERT_EQ(top->PreLoad(bstr(file.string())), S_OK);
    EXPECT_EQ(linesOfFile(file), original);
}

TEST_F(Machine, SideAndTopMachinesWriteTheSameFile)
{
    const auto sideFile = copyOfMachineFixture("SideMachine.mod");
    // The second file is a byte copy taken before either conversion, so both machines start from
    // the same text.
    const auto topFile = m_folder.write("Top.mod", testing_support::TemporaryFolder::read(sideFile));
    ASSERT_EQ(machine("TorvoSideAndTopMachines.SideMachine", 3)->PostSave(bstr(sideFile.string())), S_OK);
    ASSERT_EQ(machine("TorvoSideAndTopMachines.TopMachine", 3)->PostSave(bstr(topFile.string())), S_OK);
    // Compared as bytes, because linesOfFile would hide a missing CR. The search text also pins
    // the order 3, 2, 1 and that the next instruction follows the block directly.
    const std::string converted = testing_support::TemporaryFolder::read(sideFile);
    EXPECT_EQ(testing_support::TemporaryFolder::read(topFile), converted);
    EXPECT_NE(converted.find("    PaintLCSync p2,v300,z10,tool0;\r\n    SetBrush 4\\App:=3;\r\n"
                             "    SetBrush 4\\App:=2;\r\n    SetBrush 4\\App:=1;\r\n    MoveJ p3"),
              std::string::npos)
        << converted;
}

// PreLoad runs here on a file that no PostSave has written, so it has to tell removable lines from
// the user's by their place and form alone.
TEST_F(Machine, PreLoadKeepsTheUsersOwnSetBrushLines)
{
    const auto file = copyOfMachineFixture("UserSetBrush.mod");
    auto expected = linesOfFile(file);
    ASSERT_EQ(machine("TorvoSideAndTopMachines.SideMachine", 1)->PreLoad(bstr(file.string())), S_OK);
    // Erased from the back: taking out index 7 first would move the line at 9 to 8.
    expected.erase(expected.begin() + 9);
    expected.erase(expected.begin() + 7);
    EXPECT_EQ(linesOfFile(file), expected)
        << "kept: the routine's first line, a line without \\App, a triggered line and a changed brush";
}

TEST_F(Machine, AFileThatCannotBeWrittenFailsAndStaysAsItWas)
{
    const auto file = copyOfMachineFixture("SideMachine.mod");
    const std::string before = testing_support::TemporaryFolder::read(file);
    // The read-only mode lets the file be read but not written; it does not hold back a process
    // running as root. The mode is set back at the end of the test.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_TRUE(FAILED(machine("TorvoSideAndTopMachines.SideMachine", 2)->PostSave(bstr(file.string()))));
    EXPECT_EQ(testing_support::TemporaryFolder::read(file), before);
    ::chmod(file.c_str(), 0644);
}

TEST_F(Machine, AnApplicatorCountBelowOneIsRefusedAndTheFileStays)
{
    const auto file = copyOfMachineFixture("SideMachine.mod");
    const std::string before = testing_support::TemporaryFolder::read(file);
    const auto side = machine("TorvoSideAndTopMachines.SideMachine", 0);
    // Starts at -1, so the 0 compared below must have been written by the machine.
    LONG count = -1;
    side->get_Applicators(&count);
    EXPECT_EQ(count, 0);
    // Both directions check the count and answer E_INVALIDARG, and the byte comparison shows that
    // neither touched the file first.
    EXPECT_EQ(side->PreLoad(bstr(file.string())), E_INVALIDARG);
    EXPECT_EQ(side->PostSave(bstr(file.string())), E_INVALIDARG);
    EXPECT_EQ(testing_support::TemporaryFolder::read(file), before);
}

TEST_F(Machine, WhatIsNoProgramIsLeftAlone)
{
    // The length is given because a string made from the literal alone would end at the NUL, after
    // 10 of the 22 bytes.
    const auto notes = m_folder.write("notes.txt", std::string("plain\ntext\0with a NUL\n", 22));
    const std::string before = testing_support::TemporaryFolder::read(notes);
    const auto side = machine("TorvoSideAndTopMachines.SideMachine", 2);
    // A text file with a NUL, a path with nothing behind it and a folder: both calls answer S_OK
    // for these, so a caller may pass them without an error to handle.
    for (const std::filesystem::path& file : {notes, m_folder.path() / "missing.mod", m_folder.path()}) {
        EXPECT_EQ(side->PreLoad(bstr(file.string())), S_OK) << file;
        EXPECT_EQ(side->PostSave(bstr(file.string())), S_OK) << file;
    }
    EXPECT_EQ(testing_support::TemporaryFolder::read(notes), before);
    // Opening the missing path for writing would have left an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / "missing.mod"));
}

TEST_F(Machine, MissingServersFailTheConversionAndLeaveTheFile)
{
    const auto file = copyOfMachineFixture("SideMachine.mod");
    const std::string before = testing_support::TemporaryFolder::read(file);
    // Created while all servers are still registered, so the failures below come from the
    // conversions and not from the creation.
    const auto side = machine("TorvoSideAndTopMachines.SideMachine", 2);
    platform::ScriptedPromptService prompts;
    // One answer for each of the two failing PreLoad calls. PostSave reports through its result
    // alone, which is why the number of prompts stays at 2.
    prompts.answerMessageBox(IDOK);
    prompts.answerMessageBox(IDOK);

    EXPECT_EQ(torvolomartest::runRegistrationTool({"-u", processservertest::libraryPath("QorXml")}), 0);
    EXPECT_EQ(side->PreLoad(bstr(file.string())), E_PENDING);
    // QorXml is registered again before the next server is taken out, so each message has a single
    // cause.
    EXPECT_EQ(torvolomartest::runRegistrationTool({processservertest::libraryPath("QorXml")}), 0);
    EXPECT_EQ(torvolomartest::runRegistrationTool({"-u", processservertest::libraryPath("TorvoProcessCoatix")}), 0);
    EXPECT_EQ(side->PreLoad(bstr(file.string())), E_PENDING);
    EXPECT_EQ(side->PostSave(bstr(file.string())), E_POINTER) << "the re-creation shows nothing";

    ASSERT_EQ(prompts.prompts().size(), 2u);
    EXPECT_EQ(prompts.prompts()[0].text, "QorXml.dll not correctly installed.");
    EXPECT_EQ(prompts.prompts()[1].text, "TorvoProcessCoatix.dll not correctly installed.");
    EXPECT_EQ(prompts.prompts()[1].caption, "Error");
    EXPECT_EQ(prompts.prompts()[1].icon, static_cast<UINT>(MB_ICONERROR));
    EXPECT_TRUE(prompts.faults().empty());
    EXPECT_EQ(testing_support::TemporaryFolder::read(file), before);
}

TEST_F(Machine, AMachineAnswersItsOwnInterfaceOnly)
{
    // Created directly, as machine() would overwrite the count of 1 that a new machine starts
    // with.
    const auto top = create<IMachine>("TorvoSideAndTopMachines.TopMachine");
    ASSERT_TRUE(top);
    LONG count = 0;
    top->get_Applicators(&count);
    EXPECT_EQ(count, 1);
    com::ComPtr<ISideMachine> side;
    // Both machines share IMachine, but a top machine must not pass for a side machine.
    EXPECT_EQ(top->QueryInterface(IID_ISideMachine, side.putVoid()), E_NOINTERFACE);
    com::ComPtr<ITopMachine> own;
    EXPECT_EQ(top->QueryInterface(IID_ITopMachine, own.putVoid()), S_OK);
    EXPECT_EQ(top->get_Applicators(nullptr), E_POINTER);
}

} // namespace

} // namespace torvosideandtopmachinestest
