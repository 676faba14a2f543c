/*
 * Checks that a program stays whole when something goes wrong: files that cannot be read or
 * written, edits that cannot be carried out, and malformed text. The pattern is to take the lines,
 * the tree or the file beforehand, provoke the failure, and compare. Other tests edit the tree and
 * check that lookups by name and line numbers follow the change. Line numbers count from 0 at the
 * first line of the file.
 */
#include "Shared/Testing/RegisteredProgram.h"

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;

class ProgramFaults : public RegisteredProgram {
protected:
    // What the routine's name search answers for a robtarget of that name.
    static com::ComPtr<IItem> resolved(IRoutine* routine, const char16_t* name)
    {
        // A name that is not found is still S_OK; the empty pointer is the answer.
        com::ComPtr<IItem> found;
        EXPECT_EQ(routine->GetItem(BSTR(name), typeData, BSTR(u"robtarget"), routine, found.put()), S_OK);
        return found;
    }
};

TEST_F(ProgramFaults, ALoadThatCannotReadKeepsTheProgramAndItsFile)
{
    const auto file = copyOfFixture("Small.mod");
    const std::string before = testing_support::TemporaryFolder::read(file);
    const auto program = loaded(file);
    const std::string tree = dump(program.get());
    // One path does not exist and the other is a folder. Both are reported in result, while the
    // HRESULT stays S_OK.
    for (const std::filesystem::path& bad : {m_folder.file("missing.mod"), m_folder.path()}) {
        int result = -1;
        EXPECT_EQ(program->Load(bstr(bad.string()), &result), S_OK);
        EXPECT_EQ(result, loadFileError);
        BSTR name;
        program->get_Name(&name);
        EXPECT_EQ(utf8(name), file.string());
        EXPECT_EQ(dump(program.get()), tree);
        // Saving after the failed load must write the old program to the old file, byte for byte.
        // A load that had dropped its lines or taken the new name would show here.
        int saved = -1;
        EXPECT_EQ(program->Save(&saved), S_OK);
        EXPECT_EQ(testing_support::TemporaryFolder::read(file), before);
    }
}

TEST_F(ProgramFaults, ASaveThatCannotCompleteIsAFailure)
{
    const auto file = copyOfFixture("Small.mod");
    const auto program = loaded(file);
    // A folder now stands under the file's name, so the save cannot put a file there. The failure
    // comes as an HRESULT and result keeps its -1.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    int result = -1;
    EXPECT_EQ(program->Save(&result), E_PENDING);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST_F(ProgramFaults, NoRememberedNameOutlivesAChangeOfTheTree)
{
    const auto program = loaded(dataFolder / "Small.mod");
    const auto module = moduleOf(program.get(), u"Small");
    const auto routine = routineOf(module.get(), u"main");
    // One hit and one miss are looked up before the edits, because either answer could be
    // remembered. After p1 is deleted and p2 added, both must turn round. P1 also shows that the
    // search ignores case.
    ASSERT_TRUE(resolved(routine.get(), u"P1"));
    EXPECT_FALSE(resolved(routine.get(), u"p2"));

    com::ComPtr<IDataCollection> data;
    module->Data(data.put());
    com::ComPtr<IData> p1;
    data->get_Item(VARIANT(BSTR(u"p1")), p1.put());
    ASSERT_TRUE(p1);
    data->_Delete(p1.get());
    EXPECT_FALSE(resolved(routine.get(), u"p1"));

    com::ComPtr<IData> p2;
    ASSERT_EQ(module->NewData(BSTR(u"p2"), BSTR(u"robtarget"), p2.put()), S_OK);
    const auto found = resolved(routine.get(), u"p2");
    ASSERT_TRUE(found);
    LONG line = -1;
    found->get_Line(&line);
    EXPECT_EQ(line, 1);
}

TEST_F(ProgramFaults, NewDataWritesADeclarationAfterTheHeader)
{
    const auto program = loaded(dataFolder / "Small.mod");
    const auto module = moduleOf(program.get(), u"Small");
    com::ComPtr<IData> p99;
    ASSERT_EQ(module->NewData(BSTR(u"p99"), BSTR(u"robtarget"), p99.put()), S_OK);
    ASSERT_TRUE(p99);
    const auto lines = linesOf(program.get());
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[1], "  VAR robtarget p99:=[[0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0,0,0]];");
    EXPECT_EQ(lines[2].substr(0, 22), "  PERS robtarget p1:=[");
    const auto routine = routineOf(module.get(), u"main");
    LONG header = -1;
    routine->get_Line(&header);
    EXPECT_EQ(header, 3);

    com::ComPtr<IData> none;
    // For num no object is made, yet the call succeeds, so the pointer has to be tested.
    EXPECT_EQ(module->NewData(BSTR(u"n"), BSTR(u"num"), none.put()), S_OK);
    EXPECT_FALSE(none);
}

TEST_F(ProgramFaults, AnInstructionWithoutLineWriterIsNotInserted)
{
    const auto program = loaded(dataFolder / "Small.mod");
    const auto routine = routineOf(moduleOf(program.get(), u"Small").get(), u"main");
    const auto before = linesOf(program.get());
    com::ComPtr<IInstruction> moveJ;
    // MoveJ cannot write itself as a line, so the insertion must fail before the text is touched.
    EXPECT_TRUE(FAILED(routine->InsertInstruction(BSTR(u"MoveJ"), 0, moveJ.put())));
    EXPECT_FALSE(moveJ);
    EXPECT_EQ(linesOf(program.get()), before);

    com::ComPtr<IInstruction> moveL;
    // A position past the end means the end: the new line is 5, just before ENDPROC, and the
    // footer moves from 5 to 6.
    ASSERT_EQ(routine->InsertInstruction(BSTR(u"MoveL"), 99, moveL.put()), S_OK);
    const auto after = linesOf(program.get());
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after[5], "    MoveL <exp>,<exp>,<exp>,<exp>;");
    EXPECT_EQ(after[6], "  ENDPROC");
    LONG footer = -1;
    routine->get_Footer(&footer);
    EXPECT_EQ(footer, 6);
    // Positions start at 1 and the routine held two instructions, so the new one is the third.
    // Deleting it restores the text exactly, and the same call then finds no third instruction and
    // returns 1413.
    EXPECT_EQ(routine->DeleteInstruction(3), S_OK);
    EXPECT_EQ(linesOf(program.get()), before);
    EXPECT_EQ(routine->DeleteInstruction(3), 1413);
}

TEST_F(ProgramFaults, BadInputLoadsWithoutHarm)
{
    // 37 is odd, so its multiples modulo 256 run through every byte value; 4096 bytes hold each of
    // them 16 times, zero bytes and line ends included.
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 37) % 256);
    // The second text is given with its length because a plain literal would end at the zero byte.
    // The third stresses very long lines, deep brackets and an open quote. The last has a module
    // without a name, a routine without a footer and no final line end.
    const std::string cases[] = {
        binary,
        std::string("MODULE M\n  PROC p()\n    MoveL p1,v1,z1,t1;\0MoveL x\n  ENDPROC\nENDMODULE\n", 63),
        "MODULE M\n  VAR robtarget r:=[[1,2,3],[1,0,0,0" + std::string(200000, ',') + ";\n  PROC p()\n    MoveL [[[[" +
            std::string(100000, '[') + ",v1,z1,t1;\n    MoveL \"unclosed,v1,z1,t1;\n  ENDPROC\nENDMODULE\n",
        "MODULE\nENDMODULE\nMODULE M\n  PROC a()\n  PROC b()\n    MoveL p1,v1,z1,t1;\n  ENDPROC\nENDMODULE",
    };
    for (const std::string& text : cases) {
        const auto program = loaded(m_folder.write("bad.mod", text));
        // Only getting through the load and the walk over the tree counts here; the result is not
        // compared.
        dump(program.get());
    }
    const auto program = loaded(m_folder.write("bad.mod", cases[3]));
    EXPECT_EQ(dump(program.get()), "module M lines 2-7\n  routine b type 1 lines 4-6\n"
                                   "    MoveL at 5 in b: \"    MoveL p1,v1,z1,t1;\" to-point unresolved\n");
}

} // namespace

} // namespace torvolomartest
