/*
 * Checks that a model updated after an edit equals the one a new parse of the edited text gives.
 * Each host is parsed once with ParseAll; changeLine, insertLine and deleteLine then alter its
 * lines and bring the model along without another full parse. expectEdits runs tables of such
 * edits and compares the DescribeModel text twice, while a seeded random test tries combinations
 * that no table lists. The last tests call ShiftLines and DeleteItem on the host directly and look
 * at the notifications and the moved line numbers.
 */
#include "ModelText.h"
#include "VectorLineSource.h"

#include "Shared/ColourChangeModel/CLomar_Module.h"
#include "Shared/ColourChangeModel/CLomar_Routine.h"

#include <functional>
#include <random>

#include <gtest/gtest.h>

namespace kvcolourchange_testing {
namespace {

using kvcolourchange::CLomarParser;

// The line numbers on the right are those used by the edits and expected models below, so a line
// added here shifts nearly all of them.
const std::vector<std::u16string> twoRoutines = {
    u"MODULE cc",                          // 0
    u"  PROC main()",                      // 1
    u"    SetTMSignal \"doA\",1,0.5;",     // 2
    u"    SetTMSignal \"doB\",1,0.5;",     // 3
    u"  ENDPROC",                          // 4
    u"  ! a comment",                      // 5
    u"  PROC main1()",                     // 6
    u"    SetTMSignal \"doC\",1,1;",       // 7
    u"  ENDPROC",                          // 8
    u"ENDMODULE",                          // 9
};

// The reference result: a new host knows nothing of earlier edits, so its model depends on the
// lines alone.
std::string freshParseModel(const std::vector<std::u16string>& lines)
{
    VectorLineSource fresh(lines);
    fresh.ParseAll(0);
    return DescribeModel(fresh.GetProgram());
}

// One table row: the label names the row in a failure message, apply makes the edit on a parsed
// host, and model is the complete expected DescribeModel text.
struct Edit {
    const char* label;
    std::function<void(VectorLineSource&)> apply;
    std::string model;
};

// Every edit leaves the model a fresh parse of the edited text gives, and the one written in the table.
template <std::size_t count>
void expectEdits(const std::vector<std::u16string>& text, const Edit (&edits)[count])
{
    for (const Edit& edit : edits) {
        // A new host for each row keeps the edits from piling up, so rows can be added or
        // reordered freely.
        VectorLineSource host(text);
        host.ParseAll(0);
        edit.apply(host);
        // The written model catches a mistake that the update and the full parse share; the
        // comparison with the fresh parse on the next line would let that through.
        EXPECT_EQ(DescribeModel(host.GetProgram()), edit.model) << edit.label;
        EXPECT_EQ(DescribeModel(host.GetProgram()), freshParseModel(host.lines())) << edit.label;
    }
}

TEST(Resync, ScriptedEditsLeaveTheModelOfAFreshParse)
{
    const Edit edits[] = {
        {"a change commented out",
         [](VectorLineSource& host) { host.changeLine(2, u"    ! SetTMSignal \"doA\",1,0.5;"); },
         "MODULE CC 0 9\n  PROC main 1 4\n    SetTMSignal 3 doB=1 500ms\n  PROC main1 6 8\n"
         "    SetTMSignal 7 doC=1 1000ms\n"},
        {"a change commented out and back",
         [](VectorLineSource& host) {
             // The second call must bring the change back at its old place with the new values: 0
             // and 0.25 s, shown as 250ms, not the 1 and 500ms read at first.
             host.changeLine(3, u"    ! SetTMSignal \"doB\",1,0.5;");
             host.changeLine(3, u"    SetTMSignal \"doB\",0,0.25;");
         },
         "MODULE CC 0 9\n  PROC main 1 4\n    SetTMSignal 2 doA=1 500ms\n    SetTMSignal 3 doB=0 250ms\n"
         "  PROC main1 6 8\n    SetTMSignal 7 doC=1 1000ms\n"},
        {"a change inserted between two",
         [](VectorLineSource& host) { host.insertLine(3, u"    SetTMSignal \"doX\",1,0.1;"); },
         "MODULE CC 0 10\n  PROC main 1 5\n    SetTMSignal 2 doA=1 500ms\n    SetTMSignal 3 doX=1 100ms\n"
         "    SetTMSignal 4 doB=1 500ms\n  PROC main1 7 9\n    SetTMSignal 8 doC=1 1000ms\n"},
        {"a change deleted", [](VectorLineSource& host) { host.deleteLine(2); },
         "MODULE CC 0 8\n  PROC main 1 3\n    SetTMSignal 2 doB=1 500ms\n  PROC main1 5 7\n"
         "    SetTMSignal 6 doC=1 1000ms\n"},
        {"ENDPROC deleted with no later end", [](VectorLineSource& host) { host.deleteLine(4); },
         "MODULE CC 0 8\n  PROC main1 5 7\n    SetTMSignal 6 doC=1 1000ms\n"},
        {"ENDPROC deleted with a later end",
         [](VectorLineSource& host) {
             host.changeLine(6, u"  ! was PROC main1()");
             host.deleteLine(4);
         },
         "MODULE CC 0 8\n  PROC main 1 7\n    SetTMSignal 2 doA=1 500ms\n    SetTMSignal 3 doB=1 500ms\n"
         "    SetTMSignal 6 doC=1 1000ms\n"},
        {"a PROC typed inside a routine", [](VectorLineSource& host) { host.insertLine(3, u"  PROC x()"); },
         "MODULE CC 0 10\n  PROC x 3 5\n    SetTMSignal 4 doB=1 500ms\n  PROC main1 7 9\n"
         "    SetTMSignal 8 doC=1 1000ms\n"},
        {"a routine renamed", [](VectorLineSource& host) { host.changeLine(1, u"  PROC blue()"); },
         "MODULE CC 0 9\n  PROC blue 1 4\n    SetTMSignal 2 doA=1 500ms\n    SetTMSignal 3 doB=1 500ms\n"
         "  PROC main1 6 8\n    SetTMSignal 7 doC=1 1000ms\n"},
        {"a PROC turned into a FUNC", [](VectorLineSource& host) { host.changeLine(6, u"  FUNC num main1()"); },
         "MODULE CC 0 9\n  PROC main 1 4\n    SetTMSignal 2 doA=1 500ms\n    SetTMSignal 3 doB=1 500ms\n"},
        {"a header turned into an end line", [](VectorLineSource& host) { host.changeLine(6, u"  ENDPROC"); },
         "MODULE CC 0 9\n  PROC main 1 4\n    SetTMSignal 2 doA=1 500ms\n    SetTMSignal 3 doB=1 500ms\n"},
        {"a routine header lost", [](VectorLineSource& host) { host.changeLine(1, u"  ! PROC main()"); },
         "MODULE CC 0 9\n  PROC main1 6 8\n    SetTMSignal 7 doC=1 1000ms\n"},
        {"an end line moved down",
         [](VectorLineSource& host) {
             host.changeLine(4, u"    SetTMSignal \"doD\",1,0.5;");
             host.changeLine(5, u"  ENDPROC");
         },
         "MODULE CC 0 9\n  PROC main 1 5\n    SetTMSignal 2 doA=1 500ms\n    SetTMSignal 3 doB=1 500ms\n"
         "    SetTMSignal 4 doD=1 500ms\n  PROC main1 6 8\n    SetTMSignal 7 doC=1 1000ms\n"},
        {"a change turned into a header", [](VectorLineSource& host) { host.changeLine(3, u"  PROC y()"); },
         "MODULE CC 0 9\n  PROC y 3 4\n  PROC main1 6 8\n    SetTMSignal 7 doC=1 1000ms\n"},
        {"a module renamed", [](VectorLineSource& host) { host.changeLine(0, u"MODULE Blue"); },
         "MODULE BLUE 0 9\n  PROC main 1 4\n    SetTMSignal 2 doA=1 500ms\n    SetTMSignal 3 doB=1 500ms\n"
         "  PROC main1 6 8\n    SetTMSignal 7 doC=1 1000ms\n"},
        {"ENDMODULE lost", [](VectorLineSource& host) { host.changeLine(9, u"! ENDMODULE"); }, ""},
        {"a MODULE typed between the routines", [](VectorLineSource& host) { host.insertLine(5, u"MODULE inner"); },
         "MODULE INNER 5 10\n  PROC main1 7 9\n    SetTMSignal 8 doC=1 1000ms\n"},
        {"a routine typed after the last",
         [](VectorLineSource& host) {
             // The lines are inserted in ascending order, so each number already allows for the
             // one before. Until ENDPROC arrives the new routine is incomplete and does not belong
             // in the model.
             host.insertLine(9, u"  PROC new()");
             host.insertLine(10, u"    SetTMSignal \"doN\",1,3;");
             host.insertLine(11, u"  ENDPROC");
         },
         "MODULE CC 0 12\n  PROC main 1 4\n    SetTMSignal 2 doA=1 500ms\n    SetTMSignal 3 doB=1 500ms\n"
         "  PROC main1 6 8\n    SetTMSignal 7 doC=1 1000ms\n  PROC new 9 11\n    SetTMSignal 10 doN=1 3000ms\n"},
        {"a routine header deleted", [](VectorLineSource& host) { host.deleteLine(6); },
         "MODULE CC 0 8\n  PROC main 1 4\n    SetTMSignal 2 doA=1 500ms\n    SetTMSignal 3 doB=1 500ms\n"},
        {"a line changed past the end", [](VectorLineSource& host) { host.ResyncLine(10, 0); },
         "MODULE CC 0 9\n  PROC main 1 4\n    SetTMSignal 2 doA=1 500ms\n    SetTMSignal 3 doB=1 500ms\n"
         "  PROC main1 6 8\n    SetTMSignal 7 doC=1 1000ms\n"},
    };
    expectEdits(twoRoutines, edits);
}

const std::vector<std::u16string> twoModulesWithAStrayEnd = {
    u"MODULE a",                           // 0
    u"  PROC main()",                      // 1
    u"    SetTMSignal \"doA\",1,1;",       // 2
    u"  ENDPROC",                          // 3
    u"ENDMODULE",                          // 4
    u"MODULE b",                           // 5
    u"  PROC main()",                      // 6
    u"    SetTMSignal \"doB\",1,1;",       // 7
    u"  ENDFUNC",                          // 8
    u"    SetTMSignal \"doC\",1,1;",       // 9
    u"  ENDPROC",                          // 10
    u"  TRAP t",                           // 11
    u"  ENDTRAP",                          // 12
    u"ENDMODULE",                          // 13
};

// Edits whose effect reaches beyond the edited line: each must still leave what a fresh parse gives.
TEST(Resync, EditsThatJoinOrBreakBlocksLeaveTheModelOfAFreshParse)
{
    // Shared by the rows that edit module b only; it also states that module a must come through
    // them unchanged.
    const std::string moduleA = "MODULE A 0 4\n  PROC main 1 3\n    SetTMSignal 2 doA=1 1000ms\n";
    const Edit edits[] = {
        {"a line between a header and its end deleted, the name used in another module",
         [](VectorLineSource& host) { host.deleteLine(8); },
         moduleA + "MODULE B 5 12\n  PROC main 6 9\n    SetTMSignal 7 doB=1 1000ms\n    SetTMSignal 8 doC=1 1000ms\n"
                   "  TRAP t 10 11\n"},
        {"a line between a header and its end turned into a change",
         [](VectorLineSource& host) { host.changeLine(8, u"    SetTMSignal \"doD\",1,1;"); },
         moduleA + "MODULE B 5 13\n  PROC main 6 10\n    SetTMSignal 7 doB=1 1000ms\n    SetTMSignal 8 doD=1 1000ms\n"
                   "    SetTMSignal 9 doC=1 1000ms\n  TRAP t 11 12\n"},
        {"an end line turned into one of another kind", [](VectorLineSource& host) { host.changeLine(12, u"  ENDPROC"); },
         moduleA + "MODULE B 5 13\n"},
        {"a header typed inside a routine with no end for it",
         [](VectorLineSource& host) { host.insertLine(2, u"  TRAP x"); },
         "MODULE A 0 5\nMODULE B 6 14\n  TRAP t 12 13\n"},
        {"a MODULE line typed inside a module and overwritten",
         [](VectorLineSource& host) {
             host.insertLine(2, u"MODULE inner");
             host.changeLine(2, u"    SetTMSignal \"doE\",1,1;");
         },
         "MODULE A 0 5\n  PROC main 1 4\n    SetTMSignal 2 doE=1 1000ms\n    SetTMSignal 3 doA=1 1000ms\n"
         "MODULE B 6 14\n  TRAP t 12 13\n"},
    };
    expectEdits(twoModulesWithAStrayEnd, edits);
}

// A line may end one module and open another; an end line may follow letters past ASCII; a line read again keeps
// nothing of what it read before.
TEST(Resync, EndLinesAndDelaysReadAgainLeaveTheModelOfAFreshParse)
{
    const Edit edits[] = {
        {"an end line that opens a module", [](VectorLineSource& host) { host.changeLine(4, u"MODULE ENDMODULE"); },
         "MODULE A 0 4\n  PROC main 1 3\n    SetTMSignal 2 doA=1 1000ms\nMODULE B 5 13\n  TRAP t 11 12\n"},
        {"a module end typed after it", [](VectorLineSource& host) {
             host.changeLine(4, u"MODULE ENDMODULE");
             host.insertLine(5, u"ENDMODULE");
         },
         "MODULE A 0 4\n  PROC main 1 3\n    SetTMSignal 2 doA=1 1000ms\nMODULE B 6 14\n  TRAP t 12 13\n"},
        {"an end line after letters past ASCII inserted in a routine",
         [](VectorLineSource& host) { host.insertLine(3, u"\u00e4\u00df ENDPROC"); },
         "MODULE A 0 5\n  PROC main 1 3\n    SetTMSignal 2 doA=1 1000ms\nMODULE B 6 14\n  TRAP t 12 13\n"},
        {"a delay that no longer reads", [](VectorLineSource& host) { host.changeLine(2, u"    SetTMSignal \"doA\",1,x;"); },
         "MODULE A 0 4\n  PROC main 1 3\n    SetTMSignal 2 doA=1 0ms\nMODULE B 5 13\n  TRAP t 11 12\n"},
    };
    expectEdits(twoModulesWithAStrayEnd, edits);
}

// Random short texts of block, change and other lines, each edited four times (a line changed, inserted or
// deleted); the model must stay what a fresh parse gives. The generator's output is fixed by the standard.
TEST(Resync, RandomEditsLeaveTheModelOfAFreshParse)
{
    // The pool mixes headers with matching and unmatching end lines, two module names and three
    // routine kinds, so random texts often hold broken or nested blocks.
    const std::u16string pool[] = {u"MODULE cc",     u"ENDMODULE",    u"  PROC main()", u"  PROC b()",
                                   u"  ENDPROC",     u"  FUNC num f()", u"  ENDFUNC",  u"  TRAP t",
                                   u"  ENDTRAP",     u"MODULE dd",    u"  ! c",        u"",
                                   u"    SetTMSignal \"a\",1,0.5;", u"    SetTMSignal \"b\",0,1;"};
    // The remainder is used because std::uniform_int_distribution may give different values in
    // different standard libraries, and the texts would then no longer be the same everywhere.
    const auto poolLine = [&](std::mt19937& random) { return pool[random() % std::size(pool)]; };
    std::mt19937 random(20);
    // Four edits a round make 80000 in all; the texts have 0 to 11 lines at the start, which keeps
    // each parse short.
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::u16string> lines(random() % 12);
        for (std::u16string& line : lines)
            line = poolLine(random);
        VectorLineSource host(lines);
        host.ParseAll(0);
        // Collects kind and position of each edit for the failure message. The line texts are not
        // in it, but the fixed seed makes the same round come out again.
        std::string edits;
        for (int edit = 0; edit < 4; ++edit) {
            // Read again for each edit, since the one before may have changed the number of lines.
            const auto size = static_cast<unsigned>(host.lines().size());
            const unsigned kind = random() % 3;
            // An empty text can only be inserted into: the other two branches take a remainder by
            // size, which would be a division by zero.
            if (kind == 1 || size == 0) {
                // The + 1 allows an insertion after the last line: a text of 5 lines takes
                // positions 0 to 5.
                const int at = static_cast<int>(random() % (size + 1));
                edits += "insert " + std::to_string(at) + "; ";
                host.insertLine(at, poolLine(random));
            } else if (kind == 0) {
                const int at = static_cast<int>(random() % size);
                edits += "change " + std::to_string(at) + "; ";
                host.changeLine(at, poolLine(random));
            } else {
                const int at = static_cast<int>(random() % size);
                edits += "delete " + std::to_string(at) + "; ";
                host.deleteLine(at);
            }
        }
        // The assertion ends the test at the first round that differs, so the message shows one
        // sequence of edits and not thousands.
        ASSERT_EQ(DescribeModel(host.GetProgram()), freshParseModel(host.lines()))
            << "round " << round << ": " << edits;
    }
}

TEST(Resync, InsertedLinesAreAnnouncedAndDeletedItemsNotified)
{
    VectorLineSource host(twoRoutines);
    host.ParseAll(0);
    // Called on the host directly, without an edit of the text: the point is that first line and
    // count reach the host's own record unchanged.
    host.ShiftLines(3, 2, 9);
    EXPECT_EQ(host.lastShiftFirstLine, 3);
    EXPECT_EQ(host.lastShiftCount, 2);

    // A second host, so that back() below refers to this deletion and not to anything the shift
    // above sent.
    VectorLineSource deleting(twoRoutines);
    deleting.ParseAll(0);
    deleting.deleteLine(6);
    const Notification& deleted = deleting.notifications().back();
    // The notification still names the routine and its module, although the routine is no longer
    // in the model.
    EXPECT_EQ(deleted.kind, CLomarParser::itemDeleted);
    EXPECT_EQ(deleted.viewArgument, 2);
    EXPECT_EQ(Utf8(deleted.itemName), "main1");
    EXPECT_EQ(Utf8(deleted.moduleName), "CC");
}

TEST(Resync, DeletingMoreLinesThanTheModelHoldsEndsQuickly)
{
    VectorLineSource host(twoRoutines);
    host.ParseAll(0);
    host.lines().resize(5);
    host.ShiftLines(5, -2147483647 - 1, 0);
    EXPECT_EQ(DescribeModel(host.GetProgram()), "");
}

TEST(Resync, DeleteItemShiftsTheLaterItemsWithoutReadingTheText)
{
    VectorLineSource host(twoRoutines);
    host.ParseAll(0);
    host.DeleteItem(u"MAIN", 5, 0);
    EXPECT_EQ(DescribeModel(host.GetProgram()), "MODULE CC 0 5\n  PROC main1 2 4\n    SetTMSignal 3 doC=1 1000ms\n");
    EXPECT_EQ(Utf8(host.notifications().back().moduleName), "CC");
}

} // namespace
} // namespace kvcolourchange_testing
