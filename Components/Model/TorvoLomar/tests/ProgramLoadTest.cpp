/*
 * Loads whole module files and checks the tree built from them, the references between modules,
 * and what a save writes back. Most tests find an instruction by module, routine and line through
 * instructionOn and ask it for a certain interface, which also shows which class was chosen for
 * the line. The others cover the map from type names to ProgIDs, registered plug-ins, and a module
 * line in the wrong place.
 */
#include "Shared/Testing/RegisteredProgram.h"

#include <fstream>

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;

class ProgramLoad : public RegisteredProgram {};

// The instruction standing on a line of the program, found through its routine.
template <typename I>
com::ComPtr<I> instructionOn(IProgram* program, const char16_t* moduleName, const char16_t* routineName, LONG line)
{
    // The module and the routine must exist, since their pointers are used unchecked. An empty
    // result means that no instruction stands on the line or that the one there lacks the wanted
    // interface.
    com::ComPtr<IModuleCollection> modules;
    program->Modules(modules.put());
    com::ComPtr<IModule> module;
    modules->get_Item(VARIANT(BSTR(moduleName)), module.put());
    com::ComPtr<IRoutineCollection> routines;
    module->Routines(routines.put());
    com::ComPtr<IRoutine> routine;
    routines->get_Item(VARIANT(BSTR(routineName)), routine.put());
    com::ComPtr<IInstructionCollection> instructions;
    routine->Instructions(instructions.put());
    LONG count = 0;
    instructions->get_Count(&count);
    for (LONG index = 1; index <= count; ++index) {
        com::ComPtr<IInstruction> instruction;
        instructions->get_Item(VARIANT(index), instruction.put());
        LONG at = -1;
        instruction->get_Line(&at);
        com::ComPtr<I> wanted;
        if (at == line && SUCCEEDED(instruction->QueryInterface(com::interfaceId<I>(), wanted.putVoid())))
            return wanted;
    }
    return {};
}

TEST_F(ProgramLoad, TheFixtureGivesTheTreeOfTheGoldenDump)
{
    const auto program = loaded(dataFolder / "Program.mod");
    const std::string golden = testing_support::TemporaryFolder::read(dataFolder / "Program.dump");
    EXPECT_EQ(dump(program.get()), golden);
}

TEST_F(ProgramLoad, AVPutRewritesOnlyItsLineOnSave)
{
    const auto file = copyOfFixture("Program.mod");
    const std::string before = testing_support::TemporaryFolder::read(file);
    const auto program = loaded(file);
    // Lines count from 0 over the whole file, not from the module's header.
    const auto move = instructionOn<IMoveL>(program.get(), u"MainModule", u"main", 12);
    ASSERT_TRUE(move);
    ASSERT_EQ(move->put_V(800), S_OK);
    int result = -1;
    ASSERT_EQ(program->Save(&result), S_OK);
    EXPECT_EQ(result, saveOk);

    // The expected file is the old one with a single line exchanged, so line ends and every other
    // byte must match. The speed argument v1000 stays, and the 800 is added behind it as a \V
    // switch.
    std::string expected = before;
    const std::string old = "    MoveL p10,v1000,z10,tool0;";
    expected.replace(expected.find(old), old.size(), "    MoveL p10,v1000\\V:=800,z10,tool0;");
    EXPECT_EQ(testing_support::TemporaryFolder::read(file), expected);
}

TEST_F(ProgramLoad, AnInlineToPointIsHeldByTheMoveAndResolvedNamesComeFromTheOtherModule)
{
    const auto program = loaded(dataFolder / "Program.mod");
    const auto inline_ = instructionOn<IMoveL>(program.get(), u"MainModule", u"main", 13);
    ASSERT_TRUE(inline_);
    com::ComPtr<IRobTarget> first;
    com::ComPtr<IRobTarget> second;
    inline_->get_ToPoint(first.put());
    inline_->get_ToPoint(second.put());
    ASSERT_TRUE(first);
    // Two calls must give the same object: a target written inside the line is held by the move
    // and not built anew for each caller.
    EXPECT_EQ(first.get(), second.get());
    com::ComPtr<IWObjData> wobj;
    inline_->get_WObj(wobj.put());
    ASSERT_TRUE(wobj);
    LONG line = -1;
    wobj->get_Line(&line);
    // The work object is declared on a later line of the file, outside the routine, so the name
    // had to be resolved beyond it.
    EXPECT_EQ(line, 26);
    double v = 0;
    inline_->get_V(&v);
    EXPECT_EQ(v, 800);
}

TEST_F(ProgramLoad, TheMapsNameTheBuiltInClassesFirst)
{
    const auto program = create<IProgram>("TorvoLomar.Program");
    struct Case {
        const char16_t* name;
        std::optional<std::u16string> progId;
    };
    // Names match in any case, and the ProgID comes back in its own spelling. A type without a
    // class, such as num, and the empty name give a null string with S_OK.
    const Case cases[] = {
        {u"MoveL", u"TorvoLomar.MoveL"},   {u"movej", u"TorvoLomar.MoveJ"},
        {u"ROBTARGET", u"TorvoLomar.Robtarget"}, {u"zonedata", u"TorvoLomar.ZoneData"},
        {u"num", std::nullopt},            {u"", std::nullopt},
    };
    for (const Case& c : cases) {
        // Starts with text, so that a call which leaves the argument alone fails the null check.
        BSTR progId(u"stale");
        EXPECT_EQ(program->GetProgIdFor(BSTR(c.name), &progId), S_OK);
        if (c.progId)
            EXPECT_EQ(progId, BSTR(*c.progId)) << utf8(BSTR(c.name));
        else
            EXPECT_TRUE(progId.IsNull()) << utf8(BSTR(c.name));
    }
    EXPECT_EQ(program->GetProgIdFor(BSTR(u"MoveL"), nullptr), E_POINTER);
}

TEST_F(ProgramLoad, ACatchAllPlugInGetsTheUnknownInstructionLines)
{
    registerPlugIns({{"Missing", "TorvoLomarTest.NotInstalled"},
                     {"Shadow", "TorvoLomarTest.ShadowedMoveL"},
                     {"Any", "{6E0B7B52-64A4-4C51-9E2B-2F0C3D1A7701}"}});
    const auto program = loaded(dataFolder / "Program.mod");
    const auto paint = instructionOn<IInstruction>(program.get(), u"MainModule", u"main", 15);
    ASSERT_TRUE(paint);
    BSTR line;
    EXPECT_EQ(paint->GetAsLine(&line), S_OK);
    EXPECT_EQ(utf8(line), "Paint/0");
    const auto move = instructionOn<IMoveL>(program.get(), u"MainModule", u"main", 13);
    EXPECT_TRUE(move);
    const auto returned = instructionOn<IInstruction>(program.get(), u"MainModule", u"Double", 19);
    ASSERT_TRUE(returned);
    EXPECT_EQ(returned->GetAsLine(&line), S_OK);
    EXPECT_EQ(utf8(line), "RETURN/1");
}

// Modules do not nest: a module line standing in a routine (a typing slip) is no header of a second module over
// the rest of the first one's lines. Such a module moved with every line a tool put into the routine, and
// Evbrush's conversions lost lines of the routine through it.
TEST_F(ProgramLoad, AModuleLineInARoutineMakesNoSecondModule)
{
    const auto file = m_folder.write("Nested.mod", "MODULE M\r\n  PROC main()\r\n    MODULE X\r\n"
                                                   "    MoveL p1,v1000,z10,tool0;\r\n  ENDPROC\r\nENDMODULE\r\n");
    const auto program = loaded(file);
    com::ComPtr<IModuleCollection> modules;
    ASSERT_EQ(program->Modules(modules.put()), S_OK);
    LONG count = 0;
    modules->get_Count(&count);
    EXPECT_EQ(count, 1);
    const auto routine = routineOf(moduleOf(program.get(), u"M").get(), u"main");
    ASSERT_TRUE(routine);
    // The move after the stray line still belongs to main, so that line did not end the routine
    // either.
    EXPECT_TRUE(instructionOn<IMoveL>(program.get(), u"M", u"main", 3));
}

} // namespace

} // namespace torvolomartest
