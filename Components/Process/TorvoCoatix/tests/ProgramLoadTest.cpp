/*
 * Loads a whole paint module and follows its lines into the TorvoCoatix objects and back to the
 * file. The fixture is copied to a temporary folder, loaded as a program, and its instructions are
 * collected by interface from the routine main. The test then reads values, changes a single
 * instruction, saves, and compares the complete file with the original text in which one line was
 * replaced.
 */
#include "Components/Process/TorvoCoatix/tests/CoatixServer.h"
#include "Platform/Testing/BuildFolders.h"

#include <vector>

namespace torvocoatixtest {

namespace {

using namespace TORVOLOMARLib;
using TORVOCOATIXLib::IEventData;
using TORVOCOATIXLib::IPaintL;

const std::filesystem::path paintData = testing_support::BuildFolders::inSources(KELVANE_TEST_DATA);

class PaintProgram : public CoatixServer {
protected:
    // The fixture with CR LF line ends, as the editor writes them, in the temporary folder.
    std::filesystem::path copyOfPaintFixture(const std::string& name)
    {
        std::string crlf;
        for (const char byte : testing_support::TemporaryFolder::read(paintData / name)) {
            // Puts a CR before each LF, so "a\nb" becomes "a\r\nb". The fixture must hold bare LF
            // line ends, since an existing CR LF would turn into CR CR LF.
            if (byte == '\n')
                crlf += '\r';
            crlf += byte;
        }
        return m_folder.write(name, crlf);
    }

    // The instructions of interface I in the module's routine main, in line order.
    template <typename I>
    static std::vector<com::ComPtr<I>> instructionsOf(IProgram* program, const char16_t* moduleName)
    {
        com::ComPtr<IModuleCollection> modules;
        program->Modules(modules.put());
        com::ComPtr<IModule> module;
        modules->get_Item(VARIANT(BSTR(moduleName)), module.put());
        com::ComPtr<IRoutineCollection> routines;
        module->Routines(routines.put());
        com::ComPtr<IRoutine> routine;
        routines->get_Item(VARIANT(BSTR(u"main")), routine.put());
        com::ComPtr<IInstructionCollection> instructions;
        routine->Instructions(instructions.put());
        LONG count = 0;
        instructions->get_Count(&count);
        std::vector<com::ComPtr<I>> found;
        // The collection counts from 1, so the last index is count itself.
        for (LONG index = 1; index <= count; ++index) {
            com::ComPtr<IInstruction> instruction;
            instructions->get_Item(VARIANT(index), instruction.put());
            com::ComPtr<I> wanted;
            // An instruction of another class refuses the interface and is passed over. The size
            // of the result therefore tells how many lines were turned into objects of the wanted
            // kind.
            if (SUCCEEDED(instruction->QueryInterface(com::interfaceId<I>(), wanted.putVoid())))
                found.push_back(wanted);
        }
        return found;
    }
};

TEST_F(PaintProgram, PaintLinesReachTheCoatixObjectsAndATPutRewritesOnlyItsLine)
{
    const auto file = copyOfPaintFixture("Paint.mod");
    // Read before loading, as the later Save overwrites this same file.
    const std::string before = testing_support::TemporaryFolder::read(file);
    const auto program = loaded(file);
    const auto paints = instructionsOf<IPaintL>(program.get(), u"Paint");
    ASSERT_EQ(paints.size(), 2u);
    const auto brushes = instructionsOf<TORVOCOATIXLib::ISetBrush>(program.get(), u"Paint");
    ASSERT_EQ(brushes.size(), 1u);
    SHORT brush = 0;
    brushes[0]->get_Brush(&brush);
    EXPECT_EQ(brush, 3);
    const auto circles = instructionsOf<TORVOCOATIXLib::IPaintC>(program.get(), u"Paint");
    ASSERT_EQ(circles.size(), 1u);
    com::ComPtr<IEventData> circleEvent;
    circles[0]->Event(1, circleEvent.put());
    EXPECT_TRUE(circleEvent) << "the PaintC event resolves to ev1";
    // Looks for one entry in the dump, so other content may change without breaking the test; the
    // whole dump is printed on failure.
    EXPECT_NE(dump(program.get()).find("data bd1 kind 3 at 2: \"  PERS brushdata bd1:=[80,100,120,60000,30000];\""),
              std::string::npos)
        << dump(program.get());

    com::ComPtr<IEventData> event;
    // The line names ev1 instead of giving a literal, so the position of 150 can only come from
    // the declaration found in the loaded program.
    ASSERT_EQ(paints[0]->Event(1, event.put()), S_OK);
    ASSERT_TRUE(event) << "ev1 resolves to its declaration";
    double position = 0;
    event->get_event_pos(&position);
    EXPECT_EQ(position, 150);

    // S_OK, where an instruction without a parent answers E_PENDING, shows that the loaded
    // instruction is connected to its program.
    ASSERT_EQ(paints[0]->put_T(2.5), S_OK);
    int result = -1;
    ASSERT_EQ(program->Save(&result), S_OK);
    EXPECT_EQ(result, saveOk);
    std::string expected = before;
    const std::string old = "    PaintL p10,v500\\E1:=ev1,z10,tool0;";
    // The old line must occur in the file, because replace throws std::out_of_range when find
    // returns npos. Comparing the whole text also catches a changed line end or a change to any
    // other line.
    expected.replace(expected.find(old), old.size(), "    PaintL p10,v500\\T:=2.5\\E1:=ev1,z10,tool0;");
    EXPECT_EQ(testing_support::TemporaryFolder::read(file), expected);
}

} // namespace

} // namespace torvocoatixtest
