/*
 * Checks that a program following an editor keeps its tree in step with the text, edit by edit.
 * The scripted editor changes its lines and tells the program, the program updates its items and
 * fires events, and the recorder collects them as short strings. The reference is always a fresh
 * load: freshDump writes the current lines to a new file, loads it as a second program and
 * compares the trees. Lines count from 0, and edits build on the text left by the ones before.
 */
#include "Components/Model/TorvoLomar/tests/ProgramEventRecorder.h"
#include "Components/Model/TorvoLomar/tests/ScriptedEditor.h"

#include "Shared/Testing/RegisteredProgram.h"

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;
using Events = std::vector<std::string>;

// A program following a scripted editor over a copy of Resync.mod, and the events it fires.
class LineEvents : public RegisteredProgram {
protected:
    // The recorder is advised last, so events from loading the file and from handing over the
    // editor don't show up in the first take().
    LineEvents()
    {
        const auto file = copyOfFixture("Resync.mod");
        program = loaded(file);
        editor = ScriptedEditor::holding(file.string());
        EXPECT_EQ(program->put_pUnkEditor(static_cast<TorvoEditorLib::IEditor*>(editor.get())), S_OK);
        recorder = ProgramEventRecorder::adviseTo(program.get());
    }

    // The tree a program gets by loading the text this program's editor now holds.
    std::string freshDump()
    {
        std::string text;
        for (const std::string& line : linesOf(program.get()))
            text += line + "\r\n";
        // The counter gives each load a file name of its own, so an earlier text is never
        // overwritten.
        const auto file = m_folder.write("Fresh" + std::to_string(++m_freshLoads) + ".mod", text);
        return dump(loaded(file).get());
    }

    // Throws for a line outside the text, since at() checks the index.
    std::string lineText(LONG line) { return linesOf(program.get()).at(static_cast<std::size_t>(line)); }

    // Finds the MoveL standing on a line of the whole text, within one routine of MainModule. The
    // result is empty if no instruction has that line or if the one there is not a MoveL, so
    // callers must check it before use.
    com::ComPtr<IMoveL> moveAt(const char16_t* routineName, LONG line)
    {
        const auto routine = routineOf(moduleOf(program.get(), u"MainModule").get(), routineName);
        com::ComPtr<IMoveL> move;
        // Instructions count from 1, and the null answer past the last one ends the loop.
        for (LONG index = 1; auto instruction = instructionAt(routine.get(), index); ++index) {
            LONG at = -1;
            instruction->get_Line(&at);
            if (at == line)
                instruction->QueryInterface(IID_IMoveL, move.putVoid());
        }
        return move;
    }

    com::ComPtr<IProgram> program;
    com::ComPtr<com::ComObject<ScriptedEditor>> editor;
    com::ComPtr<ProgramEventRecorder> recorder;

private:
    int m_freshLoads = 0;
};

TEST_F(LineEvents, EachScriptedEditLeavesTheTreeOfAFreshLoadAndFiresItsRows)
{
    struct Step {
        const char* what;
        std::function<void()> edit;
        Events events;
    };
    // The order of the steps matters, as each line number refers to the text left by the steps
    // before. Inserting at 5 moves the later lines down by one, and deleting three lines from 7
    // moves those from 10 up to 7. A typed PROC inside main takes over the ENDPROC that closed
    // main, so main is reported as deleted and newRoutine as added.
    const Step steps[] = {
        {"an instruction inserted in a routine", [&] { editor->insertLine(5, "    MoveL p10,vmax,z10,tool0;"); },
         {"added MoveL at 5"}},
        {"lines deleted across items", [&] { editor->deleteLines(7, 3); },
         {"deleted MoveL at 7", "deleted WaitTime at 8", "deleted MoveJ at 9"}},
        {"a value changed", [&] { editor->changeLine(1, "  VAR speeddata vSlow:=[200,500,5000,1000];"); },
         {"deleted vSlow at 1", "added vSlow at 1"}},
        {"a declaration renamed", [&] { editor->changeLine(1, "  VAR speeddata vCreep:=[200,500,5000,1000];"); },
         {"deleted vSlow at 1", "added vCreep at 1"}},
        {"an instruction made a comment", [&] { editor->changeLine(6, "    ! WaitTime 1;"); },
         {"deleted WaitTime at 6"}},
        {"an instruction made a declaration", [&] { editor->changeLine(7, "    VAR zonedata zIn:=[FALSE,1,1,1,0.1,1,0.1];"); },
         {"deleted MoveL at 7"}},
        {"a routine header typed inside a routine", [&] { editor->insertLine(6, "  PROC newRoutine()"); },
         {"deleted main at 3", "added newRoutine at 6"}},
        {"a module header outside every module", [&] { editor->appendLine("MODULE extra"); }, {}},
        {"a module header retyped with another name", [&] { editor->changeLine(15, "MODULE Renamed"); },
         {"deleted Other at 15", "added Renamed at 15"}},
        {"a module header retyped with the same name", [&] { editor->changeLine(15, "MODULE Renamed ! kept"); },
         {"resync"}},
        {"ENDMODULE commented out", [&] { editor->changeLine(18, "! ENDMODULE"); }, {"deleted Renamed at 15"}},
    };
    for (const Step& step : steps) {
        step.edit();
        // take() is called once per step, so each comparison covers the events of that edit alone.
        EXPECT_EQ(recorder->take(), step.events) << step.what;
        EXPECT_EQ(dump(program.get()), freshDump()) << step.what;
    }

    com::ComPtr<IItem> found;
    // Names are found regardless of case, here in lower case and further down as NEWROUTINE.
    EXPECT_EQ(program->Get(BSTR(u"mainmodule"), found.put()), S_OK);
    LONG type = -1;
    ASSERT_TRUE(found);
    found->get_Type(&type);
    EXPECT_EQ(type, typeModule);
    // Not all of these left the text: the header of main still stands but has lost its footer, and
    // zIn is declared inside newRoutine. Get answers S_OK with a null item for them all, so
    // callers must test the pointer and not the result.
    for (const char16_t* gone : {u"vSlow", u"main", u"Renamed", u"vOther", u"zIn"}) {
        EXPECT_EQ(program->Get(BSTR(gone), found.put()), S_OK);
        EXPECT_FALSE(found) << utf8(BSTR(gone));
    }
    EXPECT_EQ(program->Get(BSTR(u"NEWROUTINE"), found.put()), S_OK);
    ASSERT_TRUE(found);
    // Takes the text of a line, not a name, and answers with an instruction.
    EXPECT_EQ(program->GetLineObject(BSTR(u"    WaitTime 1;"), found.put()), S_OK);
    ASSERT_TRUE(found);
    found->get_Type(&type);
    EXPECT_EQ(type, typeInstruction);

    com::ComPtr<IDataCollection> robtargets;
    ASSERT_EQ(program->AllDataOf(BSTR(u"robtarget"), robtargets.put()), S_OK);
    LONG count = 0;
    robtargets->get_Count(&count);
    EXPECT_EQ(count, 1);

    struct Context {
        LONG line;
        const char* name;
    };
    const Context contexts[] = {{11, "WaitTime 3"}, {7, "newRoutine"}, {4, "MainModule"}, {19, ""}, {1, "vCreep"}};
    for (const Context& context : contexts) {
        com::ComPtr<IItem> item;
        EXPECT_EQ(program->GetContext(context.line, item.put()), S_OK);
        std::string name;
        if (item) {
            BSTR text;
            item->get_Name(&text);
            com::ComPtr<IInstruction> instruction;
            if (SUCCEEDED(item->QueryInterface(IID_IInstruction, instruction.putVoid())) && instruction)
                name = lineText(context.line).substr(4, 10);
            else
                name = utf8(text);
        }
        EXPECT_EQ(name, context.name) << context.line;
    }

    const auto routine = routineOf(moduleOf(program.get(), u"MainModule").get(), u"second");
    com::ComPtr<IItem> resolved;
    EXPECT_EQ(program->GetItem(BSTR(u"p10"), typeData, BSTR(u"robtarget"), routine.get(), resolved.put()), S_OK);
    ASSERT_TRUE(resolved);
    LONG line = -1;
    resolved->get_Line(&line);
    EXPECT_EQ(line, 2);
}

TEST_F(LineEvents, RoutineLinesRetypedLeaveTheTreeOfAFreshLoad)
{
    struct Step {
        const char* what;
        std::function<void()> edit;
        Events events;
    };
    // All steps but the last replace a line in place, so the numbers hold throughout. Without its
    // footer main is no routine and is reported as deleted, and typing the footer again brings it
    // back. An ENDFUNC closing a PROC, or a deleted header, gives a single resync instead of item
    // events.
    const Step steps[] = {
        {"a routine header renamed", [&] { editor->changeLine(11, "  PROC third()"); },
         {"deleted second at 11", "added third at 11"}},
        {"a routine footer commented out", [&] { editor->changeLine(10, "  ! ENDPROC"); }, {"deleted main at 3"}},
        {"the footer typed again", [&] { editor->changeLine(10, "  ENDPROC"); }, {"added main at 3"}},
        {"a footer of another kind", [&] { editor->changeLine(10, "  ENDFUNC"); }, {"resync"}},
        {"an instruction retyped as another", [&] { editor->changeLine(13, "    MoveJ p10,v100,fine,tool0;"); },
         {"deleted MoveL at 13", "added MoveJ at 13"}},
        {"a routine header deleted", [&] { editor->deleteLines(11, 1); }, {"resync"}},
    };
    for (const Step& step : steps) {
        step.edit();
        EXPECT_EQ(recorder->take(), step.events) << step.what;
        EXPECT_EQ(dump(program.get()), freshDump()) << step.what;
    }
}

// Items added from the text know their container, and items after deleted lines keep their own lines: a
// later change of either writes its own line and no other.
TEST_F(LineEvents, ChangesOfItemsTheEventsMovedOrAddedReachTheirOwnLines)
{
    editor->insertLine(5, "    MoveL p10,vmax,z10,tool0;");
    // This instruction came in through an insert event and not through loading, so its put reaches
    // the text only if it was given its container.
    const auto added = moveAt(u"main", 5);
    ASSERT_TRUE(added);
    ASSERT_EQ(added->put_V(300), S_OK);
    EXPECT_EQ(lineText(5), "    MoveL p10,vmax\\V:=300,z10,tool0;");

    editor->deleteLines(7, 3);
    const auto moved = moveAt(u"main", 7);
    ASSERT_TRUE(moved);
    // The whole text is compared, as a stale line number would write into some other line. The
    // instruction stood on 9, went to 10 with the insert and to 7 with the deletion.
    const auto before = linesOf(program.get());
    ASSERT_EQ(moved->put_V(250), S_OK);
    auto expected = before;
    expected[7] = "    MoveL p10,v200\\V:=250,z10,tool0;";
    EXPECT_EQ(linesOf(program.get()), expected);

    // Renaming replaces the item, so the one fetched by its new name below is again an item added
    // by an event.
    editor->changeLine(1, "  VAR speeddata vCreep:=[200,500,5000,1000];");
    com::ComPtr<IItem> item;
    program->Get(BSTR(u"vCreep"), item.put());
    com::ComPtr<ISpeedData> renamed;
    ASSERT_TRUE(item);
    item->QueryInterface(IID_ISpeedData, renamed.putVoid());
    ASSERT_TRUE(renamed);
    ASSERT_EQ(renamed->put_v_tcp(250), S_OK);
    EXPECT_EQ(lineText(1), "  VAR speeddata vCreep:=[250,500,5000,1000];");
}

TEST_F(LineEvents, EventsOutOfRangeAndEditsInsideItemEventsLeaveTheTreeOfAFreshLoad)
{
    // The first six edits announce lines outside the text or counts running past its end. With
    // 0x7fffffff, the largest 32-bit int, adding the start line to the count would overflow.
    const std::function<void()> edits[] = {
        [&] { editor->fireLineChanged(500, "    WaitTime 9;"); },
        [&] { editor->fireLineChanged(-1, "MODULE x"); },
        [&] { editor->fireLinesDeleted(-3, 2); },
        [&] { editor->fireLinesDeleted(2, 0x7fffffff); },
        [&] { editor->fireLinesInserted(100, 5); },
        [&] { editor->fireLinesInserted(3, 0x7fffffff); },
        [&] {
            // The handler edits the text again while an event of the first edit is being
            // delivered, so the program is entered a second time before it has finished.
            recorder->onItemEvent = [&] { editor->changeLine(1, "  VAR speeddata vInside:=[9,9,9,9];"); };
            editor->insertLine(5, "    WaitTime 5;");
        },
        [&] {
            recorder->onItemEvent = [&] { editor->deleteLines(0, 1); };
            editor->changeLine(5, "    ! gone");
        },
    };
    for (const auto& edit : edits) {
        edit();
        EXPECT_EQ(dump(program.get()), freshDump());
    }
    EXPECT_EQ(recorder->take().back(), "resync");
}

TEST_F(LineEvents, TheEditorIsHandedOverOnlyAsAnEditorAndLetGoWithTheProgram)
{
    // The recorder is a valid COM object but no editor, and is refused with the same code as null.
    EXPECT_EQ(program->put_pUnkEditor(static_cast<IUnknown*>(recorder.get())), E_INVALIDARG);
    EXPECT_EQ(program->put_pUnkEditor(nullptr), E_INVALIDARG);
    EXPECT_EQ(program->get_pUnkEditor(nullptr), E_POINTER);
    com::ComPtr<IUnknown> held;
    ASSERT_EQ(program->get_pUnkEditor(held.put()), S_OK);
    // Casting through IEditor picks one IUnknown base of the object, the same path by which the
    // fixture handed it over.
    EXPECT_EQ(held.get(), static_cast<IUnknown*>(static_cast<TorvoEditorLib::IEditor*>(editor.get())));
    // The editor and the recorder both outlive the program, so an edit made now would show in the
    // recorder if the program were still listening.
    program.reset();
    editor->changeLine(1, "  VAR speeddata vSlow:=[4,4,4,4];");
    EXPECT_TRUE(recorder->take().empty());
}

} // namespace

} // namespace torvolomartest
