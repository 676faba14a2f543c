// The undo history: steps, blocks, nested blocks, the two merges, and the events that report it.

#include "Components/Text/TorvoEditorSimulator/tests/SimulatorTestSupport.h"

#include <sstream>

namespace simulatortest {

namespace {

// One row of the scenario table: a start text, the edits made to it, and the state expected after
// the last step. The states in between are not checked.
struct Scenario {
    const char* label;
    std::vector<std::string> start; // empty: a new object
    // Line numbers count from 0. A text has to be a single word, because runStep splits each step
    // at blanks.
    std::vector<std::string> steps; // "set N T", "ins N T", "del N", "add T", "begin", "end", "undo", "redo"
    std::vector<std::string> expectedLines;
    // This is 1 in the rows whose expected lines differ from the start and 0 in those that end
    // where they began, whether by undo or by edits that cancel out.
    short modified;
    short canUndo;
    // An edit after an undo sets this back to 0: "set 0 X", "set 1 Y", "undo" leaves Y to be
    // redone, then "set 2 Z" drops it and the text stays X, b, Z.
    short canRedo;
    // A value of -1 here switches off the check of modifiedStateEvents too.
    int undoStateEvents; // -1: not counted
    int modifiedStateEvents;
};

// The expected undo event counts equal the number of times CanUndo or CanRedo changes. In the
// first row "add X" turns CanUndo on, "set 0 Y" changes neither, the first undo turns CanRedo on
// and the second turns CanUndo off, which makes 3. Redoing a block adds 2 to the 3 of its undo, as
// both flags flip. The modified event count is not the number of edits: two sets that cancel out
// in a block expect 4.
const Scenario scenarios[] = {
    {"undo of a set, then of the append", {}, {"add X", "set 0 Y", "undo", "undo"}, {}, 0, 0, 1, 3, 4},
    {"a set undone restores the old text", {}, {"add X", "set 0 Y", "undo"}, {"X"}, 1, 1, 1, -1, -1},
    {"a set and its way back in one block leave nothing",
     {"a", "b", "c", "d"}, {"begin", "set 3 B", "set 3 d", "end"}, {"a", "b", "c", "d"}, 0, 0, 0, 2, 4},
    {"two sets of one line in a block are one record",
     {"a", "b", "c", "d"}, {"begin", "set 3 B", "set 3 C", "end", "undo"}, {"a", "b", "c", "d"}, 0, 0, 1, -1, -1},
    {"an insert and a delete of its line in one block leave nothing",
     {"a", "b", "c", "d"}, {"begin", "ins 2 X", "del 2", "end"}, {"a", "b", "c", "d"}, 0, 0, 0, 2, 4},
    {"the first operation of a block never merges with an earlier record",
     {"a", "b", "c", "d"}, {"set 3 B", "begin", "set 3 d", "end", "undo"}, {"a", "b", "c", "B"}, 1, 1, 1, -1, -1},
    {"a block of three is undone by one Undo",
     {"a", "b", "c", "d"}, {"begin", "set 0 X", "ins 1 Y", "add Z", "end", "undo"}, {"a", "b", "c", "d"}, 0, 0, 1, 3,
     4},
    {"a block of three is redone by one Redo",
     {"a", "b", "c", "d"}, {"begin", "set 0 X", "ins 1 Y", "add Z", "end", "undo", "redo"},
     {"X", "Y", "b", "c", "d", "Z"}, 1, 1, 0, 5, 6},
    {"nested blocks count as the outermost one",
     {"a", "b", "c"}, {"begin", "set 0 X", "begin", "set 1 Y", "end", "set 2 Z", "end", "undo"}, {"a", "b", "c"}, 0,
     0, 1, -1, -1},
    {"merging goes on after an inner block ends",
     {"a", "b"}, {"begin", "set 0 X", "begin", "end", "set 0 a", "end"}, {"a", "b"}, 0, 0, 0, -1, -1},
    {"outside blocks every edit is a step of its own",
     {"a", "b"}, {"set 0 X", "set 0 Y", "undo"}, {"X", "b"}, 1, 1, 1, -1, -1},
    {"an edit after an undo drops the undone records",
     {"a", "b", "c"}, {"set 0 X", "set 1 Y", "undo", "set 2 Z"}, {"X", "b", "Z"}, 1, 1, 0, -1, -1},
    {"undo of a delete puts the line back",
     {"a", "b", "c"}, {"del 1", "undo"}, {"a", "b", "c"}, 0, 0, 1, -1, -1},
    {"Undo ends an open block", {"a", "b"}, {"begin", "set 0 X", "undo", "set 1 Y", "undo"}, {"a", "b"}, 0, 0, 1,
     -1, -1},
};

void runStep(Simulator& simulator, const std::string& step)
{
    std::istringstream words(step);
    std::string verb;
    int line = 0;
    std::string argument;
    words >> verb;
    // Only these three verbs carry a line number. For a verb without a text the next read fails
    // and leaves the argument empty.
    if (verb == "set" || verb == "ins" || verb == "del")
        words >> line;
    words >> argument;
    // A misspelt verb matches no branch and keeps E_FAIL, so the check at the end reports it
    // instead of skipping the step.
    HRESULT hr = E_FAIL;
    if (verb == "set")
        hr = simulator.SetLine(line, text(argument));
    else if (verb == "ins")
        hr = simulator.InsertLine(line, text(argument));
    else if (verb == "del")
        hr = simulator.DeleteLine(line);
    else if (verb == "add")
        hr = simulator.AddLine(text(argument));
    else if (verb == "begin")
        hr = simulator.BeginBlockOperation();
    else if (verb == "end")
        hr = simulator.EndBlockOperation();
    else if (verb == "undo")
        hr = simulator.Undo();
    else if (verb == "redo")
        hr = simulator.Redo();
    // S_FALSE fails here as well, so a scenario cannot contain a step that the simulator refuses.
    EXPECT_EQ(hr, S_OK) << step;
}

// Inheriting the support class gives each test its own simulator, history and counters, and lets
// it call the helpers directly.
class UndoHistory : public testing::Test, public SimulatorUnderTest {};

} // namespace

TEST(UndoScenarios, GiveTheirLinesFlagsAndEvents)
{
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.label);
        // A new object for each row keeps history and event counts from carrying over. Without a
        // start text no file is opened at all.
        SimulatorUnderTest fresh;
        if (!scenario.start.empty())
            fresh.openLines(scenario.start);
        for (const std::string& step : scenario.steps)
            runStep(*fresh.m_simulator, step);
        EXPECT_EQ(fresh.lines(), scenario.expectedLines);
        EXPECT_EQ(fresh.isModified(), scenario.modified);
        EXPECT_EQ(fresh.canUndo(), scenario.canUndo);
        EXPECT_EQ(fresh.canRedo(), scenario.canRedo);
        if (scenario.undoStateEvents >= 0) {
            EXPECT_EQ(fresh.m_events->undoStateChanges, scenario.undoStateEvents);
            EXPECT_EQ(fresh.m_events->modifiedStateChanges, scenario.modifiedStateEvents);
        }
    }
}

TEST_F(UndoHistory, ASetToTheSameTextRecordsAndFiresNothing)
{
    openLines({"a", "b"});
    EXPECT_EQ(m_simulator->SetLine(1, text("b")), S_OK);
    EXPECT_EQ(isModified(), 0);
    EXPECT_EQ(canUndo(), 0);
    // The counters never go down, so a sum of 0 means that both are 0.
    EXPECT_EQ(m_events->undoStateChanges + m_events->modifiedStateChanges, 0);
}

TEST_F(UndoHistory, LinesOutsideTheTextAreRefusedWithoutARecord)
{
    openLines({"a", "b"});
    // Two lines have the indices 0 and 1. Inserting at 2, just past the end, is refused too;
    // AddLine is the call that appends.
    EXPECT_EQ(m_simulator->InsertLine(2, text("x")), S_FALSE);
    EXPECT_EQ(m_simulator->SetLine(-1, text("x")), S_FALSE);
    EXPECT_EQ(m_simulator->DeleteLine(2), S_FALSE);
    EXPECT_EQ(m_simulator->AddLine(BSTR()), S_FALSE);
    EXPECT_EQ(m_simulator->InsertLine(0, BSTR()), S_FALSE);
    BSTR line;
    EXPECT_EQ(m_simulator->GetLine(2, &line), S_FALSE);
    // None of the refused edits left a record, so there is nothing to undo or redo.
    EXPECT_EQ(m_simulator->Undo(), S_FALSE);
    EXPECT_EQ(m_simulator->Redo(), S_FALSE);
    EXPECT_EQ(lines(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(canUndo(), 0);
    EXPECT_EQ(m_events->undoStateChanges + m_events->modifiedStateChanges, 0);
}

TEST_F(UndoHistory, DeletingTheListsFiresNothing)
{
    openLines({"a"});
    m_simulator->SetLine(0, text("b"));
    m_simulator->SetLine(0, text("c"));
    // Two sets and one undo leave one record on each side, so deleting the redo list can be seen
    // to spare the undo list.
    m_simulator->Undo();
    const int eventsBefore = m_events->undoStateChanges + m_events->modifiedStateChanges;
    EXPECT_EQ(m_simulator->DeleteRedoList(), S_OK);
    EXPECT_EQ(canRedo(), 0);
    EXPECT_EQ(canUndo(), 1);
    EXPECT_EQ(m_simulator->DeleteUndoList(), S_OK);
    EXPECT_EQ(canUndo(), 0);
    EXPECT_EQ(m_events->undoStateChanges + m_events->modifiedStateChanges, eventsBefore);
}

// Reset used to keep the history, so that a later Undo wrote old lines into the new text.
TEST_F(UndoHistory, ResetClearsTheHistoryWithTheText)
{
    openLines({"a", "b"});
    m_simulator->SetLine(0, text("X"));
    EXPECT_EQ(m_simulator->Reset(), S_OK);
    m_simulator->AddLine(text("new"));
    m_simulator->AddLine(text("text"));
    m_simulator->Undo();
    m_simulator->Undo();
    // Only the two added lines are on record, so the third Undo finds nothing. Had the set to "X"
    // survived Reset, this call would have undone it.
    EXPECT_EQ(m_simulator->Undo(), S_FALSE);
    EXPECT_TRUE(lines().empty());
    BSTR name;
    EXPECT_EQ(m_simulator->GetFileName(&name), S_OK);
    // The name of the file opened at the start goes with the text.
    EXPECT_EQ(name.toUtf8(), "");
}

TEST_F(UndoHistory, NullPointersAreAnswered)
{
    // The count and flag readers answer a null pointer with S_FALSE, which is a success code that
    // FAILED() does not catch. The two string readers below return E_POINTER.
    EXPECT_EQ(m_simulator->GetNumberOfLines(nullptr), S_FALSE);
    EXPECT_EQ(m_simulator->IsModified(nullptr), S_FALSE);
    EXPECT_EQ(m_simulator->CanUndo(nullptr), S_FALSE);
    EXPECT_EQ(m_simulator->CanRedo(nullptr), S_FALSE);
    EXPECT_EQ(m_simulator->GetFileName(nullptr), E_POINTER);
    EXPECT_EQ(m_simulator->GetLine(0, nullptr), E_POINTER);
    EXPECT_EQ(m_simulator->SetFileName(BSTR()), S_FALSE);
}

} // namespace simulatortest
