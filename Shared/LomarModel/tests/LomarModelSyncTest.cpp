/*
 * Checks that a model updated edit by edit stays equal to one parsed from the whole text, and that
 * views hear of each change in the right order. A test gives lines to a ModelTextHost, parses them
 * once, and then inserts, removes or changes lines through the host. The dump of its program is
 * compared with FreshDump, which parses the same lines in a new host. Later tests build modules
 * long enough for chunked storage and lines shared by several modules. Edits in a list build on
 * each other, so a line number holds only for the text left by the steps before it.
 */
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarBlockLines.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/tests/LomarTestPrograms.h"
#include "Shared/LomarModel/tests/ModelTestDoubles.h"

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kelvane;
using model_testing::DumpProgram;
using model_testing::ModelTextHost;
using model_testing::RecordingView;
using model_testing::RobtargetLine;

namespace {

// The numbers behind the lines are zero-based, as the host counts them. Both routines use p10 but
// only main uses p20, which decides what the deletion test below may remove along with main.
const std::vector<std::string> kShopProgram = {
    "MODULE Shop",                                 // 0
    RobtargetLine("p10", 0, 0, 0),                 // 1
    RobtargetLine("p20", 100, 0, 0),               // 2
    "  PROC first()",                              // 3
    "    MoveL p10,v500,z10,tool0;",               // 4
    "  ENDPROC",                                   // 5
    "  PROC main()",                               // 6
    "    MoveL p10,v500,z10,tool0;",               // 7
    "    SetBrush 1;",                             // 8
    "    MoveL p20,v500,z10,tool0;",               // 9
    "  ENDPROC",                                   // 10
    "ENDMODULE",                                   // 11
};

// The comparison model: it is built without any earlier state, so nothing left over from former
// edits can hide in it.
std::string FreshDump(const std::vector<std::string>& lines)
{
    ModelTextHost fresh(lines);
    fresh.ParseAll(HintOrigin::text);
    return DumpProgram(fresh.GetProgram());
}

// Hint number, origin, item type, module name.
using HintSummary = std::tuple<int, HintOrigin, int, std::string>;

// Leaves out the lines and the item name of each hint, so tests that care about those look at the
// view's hints themselves.
std::vector<HintSummary> Summaries(const RecordingView& view)
{
    std::vector<HintSummary> summaries;
    for (const auto& hint : view.hints)
        summaries.emplace_back(hint.number, hint.origin, hint.itemType, hint.moduleName);
    return summaries;
}

// One edit with the hints it must cause, in the order in which they are sent. An empty list means
// that views must hear nothing.
struct EditStep {
    std::string what;
    std::function<void(ModelTextHost&)> edit;
    std::vector<HintSummary> hints;
};

constexpr HintOrigin kText = HintOrigin::text;
constexpr int kMove = LomarItemType::kMoveL;
// Several classes share this code, SetBrush and VelSet among them, so equal codes do not mean
// equal classes.
constexpr int kOther = LomarItemType::kOtherInstruction;
constexpr int kRoutine = LomarItemType::kRoutine;
constexpr int kModule = LomarItemType::kModule;
constexpr int kRobtarget = LomarItemType::kRobtarget;

using NamedEdit = std::pair<std::string, std::function<void(ModelTextHost&)>>;

// After each edit in turn the synchronised model equals a fresh parse of the text (every item's line
// included); at the end every line's item stands on that line.
void ExpectEachEditLeavesWhatAFreshParseBuilds(const std::vector<std::string>& program,
                                               const std::vector<NamedEdit>& edits)
{
    ModelTextHost host(program);
    // The only full parse asked for here; the edits below must keep the model right from then on.
    host.ParseAll(kText);
    for (const auto& [what, edit] : edits) {
        edit(host);
        // A mismatch does not stop the run. Only the first one reported is a sure lead, since the
        // edits after it start from a model that is already wrong.
        EXPECT_EQ(DumpProgram(host.GetProgram()), FreshDump(host.GetLines())) << what;
    }
    for (int line = 0; line < static_cast<int>(host.GetLines().size()); ++line) {
        // Blank lines, comments and lines outside a readable block may have no item. Where one is
        // found, it must report the same line, which also reveals a line shift not yet applied to
        // it.
        if (CLomar_Item* item = host.GetProgram().FindItemByLine(line)) {
            EXPECT_TRUE(item->StandsOn(line)) << line;
        }
    }
}

} // namespace

TEST(LomarModelSync, EachTextEditLeavesTheModelAFreshParseWouldBuild)
{
    const std::vector<EditStep> steps = {
        {"insert two lines",
         [](ModelTextHost& host) { host.InsertLines(9, {"    MoveL p20,v800,z10,tool0;", "    SetBrush 2;"}); },
         {{CHint::kShiftLines, kText, -1, ""},
          {CHint::kInsert, kText, kMove, ""},
          {CHint::kInsert, kText, kOther, ""}}},
        {"delete one line", [](ModelTextHost& host) { host.RemoveLines(10, 1); },
         {{CHint::kDelete, kText, kOther, ""}}},
        {"MoveL turned into SetBrush", [](ModelTextHost& host) { host.ChangeLine(7, "    SetBrush 5;"); },
         {{CHint::kDelete, kText, kMove, ""}, {CHint::kInsert, kText, kOther, ""}}},
        {"speed changed", [](ModelTextHost& host) { host.ChangeLine(9, "    MoveL p20,v1000,z10,tool0;"); },
         {{CHint::kModify, kText, kMove, ""}}},
        {"line read again unchanged", [](ModelTextHost& host) { host.ChangeLine(9, "    MoveL p20,v1000,z10,tool0;"); },
         {}},
        {"declaration renamed", [](ModelTextHost& host) { host.ChangeLine(2, RobtargetLine("p30", 100, 0, 0)); },
         {{CHint::kDelete, kText, kRobtarget, "SHOP"}, {CHint::kInsert, kText, kRobtarget, "SHOP"}}},
        {"declaration name restored", [](ModelTextHost& host) { host.ChangeLine(2, RobtargetLine("p20", 100, 0, 0)); },
         {{CHint::kDelete, kText, kRobtarget, "SHOP"}, {CHint::kInsert, kText, kRobtarget, "SHOP"}}},
        {"declaration's value changed", [](ModelTextHost& host) { host.ChangeLine(2, RobtargetLine("p20", 150, 0, 0)); },
         {{CHint::kModify, kText, kRobtarget, "SHOP"}}},
        {"SetBrush turned into VelSet, another class of the same type code",
         [](ModelTextHost& host) { host.ChangeLine(8, "    VelSet 50,800;"); },
         {{CHint::kDelete, kText, kOther, ""}, {CHint::kInsert, kText, kOther, ""}}},
        {"ENDPROC commented out", [](ModelTextHost& host) { host.ChangeLine(11, "  ! ENDPROC"); },
         {{CHint::kDelete, kText, kRoutine, "SHOP"}}},
        {"ENDPROC restored", [](ModelTextHost& host) { host.ChangeLine(11, "  ENDPROC"); },
         {{CHint::kInsert, kText, kRoutine, "SHOP"}}},
        {"PROC header typed over an instruction", [](ModelTextHost& host) { host.ChangeLine(9, "  PROC extra()"); },
         {{CHint::kSyncAll, HintOrigin::none, -1, ""}}},
        {"PROC header typed on a new line",
         [](ModelTextHost& host) { host.InsertLines(11, {"  PROC other()"}); },
         {{CHint::kShiftLines, kText, -1, ""}, {CHint::kDelete, kText, kRoutine, "SHOP"},
          {CHint::kInsert, kText, kRoutine, "SHOP"}}},
        {"routine header removed", [](ModelTextHost& host) { host.RemoveLines(3, 1); },
         {{CHint::kDelete, kText, kRoutine, "SHOP"}}},
        {"declaration of a taken name inserted above the other",
         [](ModelTextHost& host) { host.InsertLines(1, {RobtargetLine("p20", 5, 5, 5)}); },
         {{CHint::kShiftLines, kText, -1, ""}, {CHint::kInsert, kText, kRobtarget, "SHOP"}}},
        {"ENDPROC typed over with a PROC header", [](ModelTextHost& host) { host.ChangeLine(12, "  PROC a()"); },
         {{CHint::kSyncAll, HintOrigin::none, -1, ""}}},
        {"ENDPROC restored", [](ModelTextHost& host) { host.ChangeLine(12, "  ENDPROC"); },
         {{CHint::kInsert, kText, kRoutine, "SHOP"}}},
        {"ENDMODULE typed over with a MODULE header",
         [](ModelTextHost& host) { host.ChangeLine(13, "MODULE Next"); }, {{CHint::kSyncAll, HintOrigin::none, -1, ""}}},
        {"ENDMODULE restored", [](ModelTextHost& host) { host.ChangeLine(13, "ENDMODULE"); },
         {{CHint::kInsert, kText, kModule, "SHOP"}}},
        {"MODULE header typed over with ENDMODULE", [](ModelTextHost& host) { host.ChangeLine(0, "ENDMODULE"); },
         {{CHint::kSyncAll, HintOrigin::none, -1, ""}}},
        {"MODULE header restored", [](ModelTextHost& host) { host.ChangeLine(0, "MODULE Shop"); },
         {{CHint::kInsert, kText, kModule, "SHOP"}}},
    };
    ModelTextHost host(kShopProgram);
    host.ParseAll(kText);
    RecordingView view;
    // Added after the parse, so the view records only what the edits send.
    host.AddView(&view);
    for (const EditStep& step : steps) {
        view.hints.clear();
        step.edit(host);
        EXPECT_EQ(DumpProgram(host.GetProgram()), FreshDump(host.GetLines())) << step.what;
        EXPECT_EQ(Summaries(view), step.hints) << step.what;
    }
    // By now main has lost its end: the headers typed below it come before the next ENDPROC, which
    // goes to the nearest one, other.
    EXPECT_EQ(host.GetProgram().FindRoutine("main"), nullptr);
    EXPECT_NE(host.GetProgram().FindRoutine("other"), nullptr);
    EXPECT_EQ(host.GetProgram().FindData("p20")->GetLine(), 1);
}

TEST(LomarModelSync, ABlockWordMarksItsLineInAnyCaseAndAnywhereOnIt)
{
    // The check looks for MODULE, PROC, FUNC or TRAP as letters anywhere, so it also marks
    // comments and longer words; true means only that the line may matter to blocks. A search must
    // not lose the start of a word while giving up a partial match: in "PPROC" the second P breaks
    // the first try and begins the real one.
    const std::pair<std::string, bool> cases[] = {
        {"MODULE M", true},
        {"  endmodule", true},
        {"  Proc a()", true},
        {"  ENDFUNC", true},
        {"  LOCAL TRAP t", true},
        {"    ! see procedure", true},
        {"    WaitTime 1; ! \xE9trap", true},
        {"x:=TRA", false},
        {"", false},
        {"    PaintL p1,v500,z10,tool0;", false},
        {"  CONST robtarget p:=[[1,2,3]];", false},
        {"\xD0\xF0 MODUL FUN PRO", false},
        // A word right behind a part of one, at the line's start and end, and one letter short.
        {"PPROC", true},
        {"prPROC", true},
        {"MODMODULE", true},
        {"FUNFUNC", true},
        {"TRATRAP", true},
        {"ptrap", true},
        {"Proc", true},
        {"PRO", false},
        {"MODULtrafunprocx", true},
        {"MODULtrafunpro", false},
    };
    for (const auto& [line, marked] : cases)
        EXPECT_EQ(LomarBlockLines::MayBeBlockLine(line), marked) << line;
}

TEST(LomarModelSync, InsertedLinesShiftTheLineNumbersBeforeAnythingIsParsed)
{
    ModelTextHost host(kShopProgram);
    host.ParseAll(kText);
    RecordingView view;
    host.AddView(&view);
    host.ShiftLines(7, 3, kText);
    ASSERT_EQ(view.hints.size(), 1u);
    EXPECT_EQ(view.hints[0].firstLine, 7);
    // In a shift hint this field holds the number of lines inserted, not a line number.
    EXPECT_EQ(view.hints[0].lastLine, 3);
    EXPECT_EQ(host.GetProgram().FindRoutine("main")->GetMoveAt(0)->GetLine(), 10);
    EXPECT_EQ(host.GetProgram().FindRoutine("first")->GetMoveAt(0)->GetLine(), 4);
}

TEST(LomarModelSync, DeletingARoutineWithItsPointsAndUnusedRobtargets)
{
    model_testing::RecordingPrompts prompts;
    ModelTextHost host(kShopProgram);
    host.SetPrompts(&prompts);
    host.ParseAll(kText);
    RecordingView view;
    host.AddView(&view);
    // p20 is used by no other routine and goes with main; p10 stays because first still moves to
    // it.
    host.DeleteItem("main", 0, HintOrigin::programTree, 1);
    std::vector<std::pair<HintOrigin, std::string>> deleted;
    for (const auto& hint : view.hints)
        deleted.emplace_back(hint.origin, hint.itemName);
    // The point is deleted ahead of the routine and with the origin of an item edit. Only the
    // routine's own hint carries the origin passed in by the caller.
    EXPECT_EQ(deleted, (std::vector<std::pair<HintOrigin, std::string>>{{HintOrigin::itemEdit, "p20"},
                                                                         {HintOrigin::programTree, "main"}}));
    EXPECT_EQ(host.GetProgram().FindData("p10")->GetLine(), 1);
    EXPECT_EQ(host.GetProgram().FindRoutine("first")->GetLastLine(), 4);

    // Nothing unused is left, and the user gets a beep instead of a message.
    EXPECT_EQ(host.DeleteUnusedRobtargets(), 0);
    EXPECT_EQ(prompts.beeps, 1);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST(LomarModelSync, NewRobtargetsGetTheFirstFreeNameOfTheirPattern)
{
    ModelTextHost host({"MODULE M", RobtargetLine("p10", 0, 0, 0), RobtargetLine("pt1", 0, 0, 0),
                        RobtargetLine("pt2", 0, 0, 0), "ENDMODULE"});
    host.ParseAll(kText);
    const CLomarRobtarget value = model_testing::TargetAt(1, 2, 3);
    // An empty pattern goes on from p10 in tens to p20. A pattern without a number place gets the
    // number at its end; %i and %d are replaced by it, and %% becomes a single %. Any other sign
    // such as %s stays as it is, so a name typed by the user is not treated as a full format
    // string.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "p20"}, {"pt", "pt3"}, {"pt%i", "pt3"}, {"q%s%i", "q%s1"}, {"100%%_%d", "100%_1"}};
    for (const auto& [pattern, name] : cases) {
        // The point is created but not added to the program, so its name remains free and two
        // patterns can both give pt3.
        const std::unique_ptr<CLomar_Robtarget> point = host.CreateRobtargetData(value, pattern);
        EXPECT_EQ(point->GetName(), name) << pattern;
        EXPECT_EQ(point->GetValue().GetName(), name);
        EXPECT_EQ(point->Format(), "LOCAL CONST robtarget " + name + ":=" + value.Format()) << pattern;
    }
}

TEST(LomarModelSync, NamingInARowGoesOnFromTheLastNumberTaken)
{
    ModelTextHost host({"MODULE M", RobtargetLine("pt1", 0, 0, 0), RobtargetLine("pt3", 0, 0, 0), "ENDMODULE"});
    host.ParseAll(kText);
    // Passed by address and moved on by each call. Counting from 1, pt1 is taken and pt2 is given;
    // then pt3 is taken and pt4 is given, which leaves 5, one past the last number used.
    int nextNumber = 1;
    std::vector<std::string> names;
    for (int count = 0; count < 2; ++count) {
        std::unique_ptr<CLomar_Robtarget> point = host.CreateRobtargetData(model_testing::TargetAt(1, 2, 3), "pt%i",
                                                                           &nextNumber);
        // The name must be read before the next line, which moves the object into the program and
        // leaves the pointer empty.
        names.push_back(point->GetName());
        host.GetProgram().AddData("M", std::move(point));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"pt2", "pt4"}));
    EXPECT_EQ(nextNumber, 5);
}

// Routines below an edit move as a whole; their instructions must still be found on their lines
// after many edits above them, and after edits inside a routine that had moved.
TEST(LomarModelSync, ManyEditsAboveAndInsideRoutinesLeaveEveryLineWhereAFreshParsePutsIt)
{
    // Each routine takes five lines, so the headers stand on 2, 7, 12 and 17 and ENDMODULE on 22.
    std::vector<std::string> program = {"MODULE Cell", RobtargetLine("p10", 0, 0, 0)};
    for (const char* name : {"a", "b", "c", "d"}) {
        program.push_back(std::string("  PROC ") + name + "()");
        program.push_back("    MoveL p10,v500,z10,tool0;");
        program.push_back("    SetBrush 1;");
        program.push_back("    MoveL p10,v600,z10,tool0;");
        program.push_back("  ENDPROC");
    }
    program.push_back("ENDMODULE");
    const std::vector<NamedEdit> edits = {
        {"line inserted in the first routine", [](ModelTextHost& host) { host.InsertLines(3, {"    SetBrush 2;"}); }},
        {"two lines inserted above every routine",
         [](ModelTextHost& host) { host.InsertLines(2, {"", "  ! note"}); }},
        {"move in the last routine changed", [](ModelTextHost& host) { host.ChangeLine(22, "    MoveL p10,v700,z10,tool0;"); }},
        {"line removed in the first routine", [](ModelTextHost& host) { host.RemoveLines(5, 1); }},
        {"line inserted inside the third routine",
         [](ModelTextHost& host) { host.InsertLines(15, {"    MoveL p10,v900,z10,tool0;"}); }},
        {"blank line removed above every routine", [](ModelTextHost& host) { host.RemoveLines(2, 1); }},
        {"instruction in the fourth routine removed", [](ModelTextHost& host) { host.RemoveLines(21, 1); }},
        {"second routine's header line moved down",
         [](ModelTextHost& host) { host.InsertLines(8, {"", ""}); }},
        {"move in the fourth routine changed", [](ModelTextHost& host) { host.ChangeLine(23, "    SetBrush 9;"); }},
    };
    ExpectEachEditLeavesWhatAFreshParseBuilds(program, edits);
}

// A removed line the model holds nothing for, or a removed block line, may let a block be read that
// it kept out; a removed declaration or instruction cannot.
TEST(LomarModelSync, RemovingAStrayBlockLineBringsInTheBlockItKeptOut)
{
    const std::vector<std::string> program = {
        "MODULE Shop",                      // 0
        RobtargetLine("p10", 0, 0, 0),      // 1
        RobtargetLine("p20", 100, 0, 0),    // 2
        "  PROC a()",                       // 3
        "    MoveL p10,v500,z10,tool0;",    // 4
        "  ENDFUNC",                        // 5
        "    MoveL p20,v500,z10,tool0;",    // 6
        "  ENDPROC",                        // 7
        "  PROC b()",                       // 8
        "    MoveL p10,v500,z10,tool0;",    // 9
        "  ENDPROC",                        // 10
        "ENDMODULE",                        // 11
    };
    const std::vector<NamedEdit> edits = {
        {"declaration above the routine kept out removed", [](ModelTextHost& host) { host.RemoveLines(2, 1); }},
        {"instruction of the routine read removed", [](ModelTextHost& host) { host.RemoveLines(8, 1); }},
        {"stray end line removed", [](ModelTextHost& host) { host.RemoveLines(4, 1); }},
        {"module header typed inside the module",
         [](ModelTextHost& host) { host.InsertLines(2, {"MODULE Inner"}); }},
        {"that module header removed", [](ModelTextHost& host) { host.RemoveLines(2, 1); }},
    };
    ExpectEachEditLeavesWhatAFreshParseBuilds(program, edits);
}

namespace {

// Declaration i and routine i alternate, so both lists of the module are long enough to be held in
// several chunks, with chunk ends between a routine and the next declaration.
std::vector<std::string> AlternatingProgram(int pairCount)
{
    std::vector<std::string> program = {"MODULE Cell"};
    for (int pair = 0; pair < pairCount; ++pair) {
        const std::string number = std::to_string(pair);
        // The pair number is also the X value, so every declaration's text is different and can be
        // found by its whole line.
        program.push_back(RobtargetLine("p" + number, pair, 0, 0));
        program.push_back("  PROC r" + number + "()");
        program.push_back("    MoveL p" + number + ",v500,z10,tool0;");
        program.push_back("  ENDPROC");
    }
    program.push_back("ENDMODULE");
    return program;
}

// Finds the first line equal to the text, blanks included. Without a match it returns the number
// of lines, one past the last, so a text that an earlier edit has changed or removed can no longer
// be used to aim an edit.
int LineOf(const ModelTextHost& host, const std::string& text)
{
    const std::vector<std::string>& lines = host.GetLines();
    return static_cast<int>(std::find(lines.begin(), lines.end(), text) - lines.begin());
}

int DeclarationLine(const ModelTextHost& host, int pair)
{
    return LineOf(host, RobtargetLine("p" + std::to_string(pair), pair, 0, 0));
}

int RoutineHeaderLine(const ModelTextHost& host, int pair)
{
    return LineOf(host, "  PROC r" + std::to_string(pair) + "()");
}

} // namespace

// Declarations and routines of a long module are held in chunks whose later members take a line shift
// only when next reached; edits at and across the chunk ends must leave every item where a fresh
// parse puts it, in text order.
TEST(LomarModelSync, EditsBetweenDeclarationsAndRoutinesOfALongModuleLeaveEveryItemWhereAFreshParsePutsIt)
{
    // Edits aim at pairs by their text, because the insertions and removals before them have moved
    // the line numbers. Pairs 63, 64 and 128 are chosen for where chunks end. If the chunk length
    // changes, these numbers must change with it, or the test would still pass without touching a
    // chunk end.
    const std::vector<NamedEdit> edits = {
        {"line inserted above every item", [](ModelTextHost& host) { host.InsertLines(1, {"  ! top"}); }},
        {"move of the last routine of the first chunk changed",
         [](ModelTextHost& host) {
             host.ChangeLine(RoutineHeaderLine(host, 63) + 1, "    MoveL p63,v900,z10,tool0;");
         }},
        {"declaration inserted where the first chunk ends",
         [](ModelTextHost& host) { host.InsertLines(DeclarationLine(host, 64), {RobtargetLine("q1", 1, 1, 1)}); }},
        {"routine typed in between two routines of different chunks",
         [](ModelTextHost& host) {
             host.InsertLines(DeclarationLine(host, 128), {"  PROC typed()", "    MoveL p1,v100,z10,tool0;", "  ENDPROC"});
         }},
        {"a declaration and a routine removed at a chunk end",
         [](ModelTextHost& host) { host.RemoveLines(DeclarationLine(host, 64), 4); }},
        {"declarations typed one by one near the start until the first chunk splits",
         [](ModelTextHost& host) {
             for (int added = 0; added < 140; ++added)
                 host.InsertLines(3, {RobtargetLine("n" + std::to_string(added), added, 2, 0)});
         }},
        {"every item of whole chunks removed at once",
         [](ModelTextHost& host) {
             // The first line is kept before anything is removed. The range runs up to r260's
             // header without including it: 130 pairs of four lines plus the declaration p260, 521
             // lines in all. Pairs 270 and 280, which later edits need, lie behind it.
             const int first = DeclarationLine(host, 130);
             host.RemoveLines(first, RoutineHeaderLine(host, 260) - first);
         }},
        {"lines removed above every item", [](ModelTextHost& host) { host.RemoveLines(1, 3); }},
        {"line inserted inside a routine after the removed chunks",
         [](ModelTextHost& host) { host.InsertLines(RoutineHeaderLine(host, 270) + 1, {"    SetBrush 4;"}); }},
        {"routine header of a later chunk renamed",
         [](ModelTextHost& host) { host.ChangeLine(RoutineHeaderLine(host, 280), "  PROC renamed()"); }},
    };
    ExpectEachEditLeavesWhatAFreshParseBuilds(AlternatingProgram(300), edits);
}

// A header or declaration line changed in place renames its item: look-ups by name must follow,
// without regard to case, also in chunks that still owe a line shift.
TEST(LomarModelSync, ARoutineAndADeclarationRenamedInPlaceAreFoundByTheirNewNamesOnly)
{
    ModelTextHost host(AlternatingProgram(300));
    host.ParseAll(kText);
    // Refers to the host's own program, so the look-ups below see the result of the edits without
    // fetching it again.
    const CLomar_Program& program = host.GetProgram();
    host.ChangeLine(RoutineHeaderLine(host, 200), "  PROC moved()");
    host.ChangeLine(DeclarationLine(host, 150), RobtargetLine("q150", 150, 0, 0));
    // Inserted above everything and after both renames, so the renamed items have to move by one
    // line: the header from 802 to 803. The look-ups below must give that new line, even if the
    // shift reaches an item only when it is next used.
    host.InsertLines(1, {RobtargetLine("top", 1, 1, 1)});

    const CLomar_Routine* routine = program.FindRoutine("MOVED");
    ASSERT_NE(routine, nullptr);
    EXPECT_EQ(routine->GetFirstLine(), LineOf(host, "  PROC moved()"));
    EXPECT_EQ(program.FindRoutine("r200"), nullptr);
    // The module was written as Cell, but its name comes back in upper case. For a name that is no
    // longer held the result is an empty string.
    EXPECT_EQ(program.GetModuleNameOf("Moved"), "CELL");
    EXPECT_EQ(program.GetModuleNameOf("r200"), "");

    const CLomar_Data* declaration = program.FindData("Q150");
    ASSERT_NE(declaration, nullptr);
    EXPECT_EQ(declaration->GetLine(), LineOf(host, RobtargetLine("q150", 150, 0, 0)));
    EXPECT_EQ(program.FindData("p150"), nullptr);
    EXPECT_EQ(program.GetModuleNameOf("q150"), "CELL");
}

// Declarations of one name: the first in text order is the one found, whichever was named last.
TEST(LomarModelSync, OfDeclarationsOfOneNameTheFirstInTextOrderIsFound)
{
    ModelTextHost host(AlternatingProgram(300));
    host.ParseAll(kText);
    const CLomar_Program& program = host.GetProgram();
    const std::string later = RobtargetLine("P10", 250, 0, 0);
    host.ChangeLine(DeclarationLine(host, 250), later);

    const CLomar_Data* found = program.FindData("p10");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetLine(), DeclarationLine(host, 10));

    host.RemoveLines(DeclarationLine(host, 10), 1);
    found = program.FindData("p10");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetLine(), LineOf(host, later));

    const std::string earlier = RobtargetLine("p10", 100, 0, 0);
    // Pair 100 gets the name last but stands above pair 250, so it must win. An index that simply
    // kept the first or the latest declaration entered would fail in this test.
    host.ChangeLine(DeclarationLine(host, 100), earlier);
    found = program.FindData("p10");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetLine(), LineOf(host, earlier));
}

// A line may end one module and open the next; modules share names; a module typed above others
// takes its place in text order.
TEST(LomarModelSync, ModulesSharingALineOrANameAreKeptApart)
{
    const std::vector<std::string> program = {
        "MODULE a",                             // 0
        RobtargetLine("p10", 0, 0, 0),          // 1
        "ENDMODULE",                            // 2
        "MODULE b",                             // 3
        "  PROC p()",                           // 4
        "    MoveL p10,v500,z10,tool0;",        // 5
        "  ENDPROC",                            // 6
        "ENDMODULE",                            // 7
    };
    const std::vector<NamedEdit> edits = {
        {"an end line that opens a module", [](ModelTextHost& host) { host.ChangeLine(2, "MODULE ENDMODULE"); }},
        {"the module it opened loses its end", [](ModelTextHost& host) { host.ChangeLine(7, "EDMODULE"); }},
        {"that end restored", [](ModelTextHost& host) { host.ChangeLine(7, "ENDMODULE"); }},
        {"a module of the same name typed inside the second",
         [](ModelTextHost& host) { host.InsertLines(5, {"MODULE ENDMODULE"}); }},
        {"a module typed above all", [](ModelTextHost& host) { host.InsertLines(0, {"MODULE top", "ENDMODULE"}); }},
        {"a header typed over an instruction", [](ModelTextHost& host) { host.ChangeLine(7, "  PROC q()"); }},
        {"the shared line removed", [](ModelTextHost& host) { host.RemoveLines(4, 1); }},
    };
    ExpectEachEditLeavesWhatAFreshParseBuilds(program, edits);
}

// Three edits after which the model once differed from a fresh parse of the text.
TEST(LomarModelSync, EditsAroundModuleAndRoutineEndsLeaveWhatAFreshParseBuilds)
{
    // Each entry is a program of its own with the edits that follow it, and gets a new host, so
    // line numbers start afresh in every case.
    const struct {
        std::vector<std::string> program;
        std::vector<NamedEdit> edits;
    } cases[] = {
        // A routine's end line that also holds ENDMODULE ends only the routine: the module goes on below it, so
        // a stray ENDPROC read again belongs to that module.
        {{"MODULE a", "  PROC main()", "    SetBrush 0;", "  ENDPROC\tENDMODULE", "MODULE b()", "  ENDPROC",
          "ENDMODULE"},
         {{"the line above a stray ENDPROC removed", [](ModelTextHost& host) { host.RemoveLines(4, 1); }}}},
        // Of two modules of one name the second holds the routine, and keeps it when it is rebuilt.
        {{"MODULE b", "ENDMODULE", "MODULE b", "  PROC p()", "  ENDPROC", "  ENDPROC", "ENDMODULE"},
         {{"the routine's end line commented out", [](ModelTextHost& host) { host.ChangeLine(4, "  ! ENDPROC"); }},
          {"that end line restored", [](ModelTextHost& host) { host.ChangeLine(4, "  ENDPROC"); }}}},
        // A header with a word ahead of MODULE opens a module inside the one being read; once the outer header
        // is lost, the inner module is held once.
        {{"MODULE a", "LOCAL MODULE b", "ENDMODULE"},
         {{"the outer header removed", [](ModelTextHost& host) { host.ChangeLine(0, ""); }}}},
        // An end typed into a routine splits that very routine, not the first routine of its name, which the
        // first of two modules of one name holds.
        {{"MODULE m", "  PROC a()", "    SetBrush 0;", "  ENDPROC", "ENDMODULE", "MODULE m", "  PROC a()",
          "    SetBrush 1;", "  ENDPROC", "ENDMODULE"},
         {{"an end typed into the second module's routine",
           [](ModelTextHost& host) { host.InsertLines(7, {"  ENDPROC"}); }}}},
    };
    for (const auto& c : cases)
        ExpectEachEditLeavesWhatAFreshParseBuilds(c.program, c.edits);
}

// A module read inside another shares its lines with it: an edit of those lines reaches both.
TEST(LomarModelSync, AnEditInsideNestedModulesReachesEachModuleThatHoldsTheLine)
{
    const std::vector<std::string> program = {
        "MODULE a",          // 0
        "LOCAL MODULE b",    // 1
        "  PROC p()",        // 2
        "    SetBrush 1;",   // 3
        "  ENDPROC",         // 4
        "ENDMODULE",         // 5
    };
    const std::vector<NamedEdit> edits = {
        {"an instruction changed", [](ModelTextHost& host) { host.ChangeLine(3, "    SetBrush 2;"); }},
        {"an instruction typed below it", [](ModelTextHost& host) { host.InsertLines(4, {"    SetBrush 3;"}); }},
        {"an instruction overwritten by no statement", [](ModelTextHost& host) { host.ChangeLine(3, "x"); }},
        {"an instruction removed", [](ModelTextHost& host) { host.RemoveLines(4, 1); }},
    };
    ExpectEachEditLeavesWhatAFreshParseBuilds(program, edits);
}
