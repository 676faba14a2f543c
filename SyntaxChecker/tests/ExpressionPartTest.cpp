/*
 * Checks how a part of an expression is selected in the program editor, by column, by stepping out
 * from a known part, or as a whole. Each case loads a small program, moves to the expression of
 * its assignment and sends a PGM_OBJSET_EXP request. The result is read back twice, from the
 * selection in the edit block and from a data request. A further test covers when a selection is
 * allowed and how long it lasts.
 */
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtt.h"
#include "SyntaxChecker/tests/ObjectEditFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vq7::testing_support {
namespace {

const char* const kProgram = "MODULE m\n"
                             "  VAR num x:=0;\n"
                             "  VAR num y:=1;\n"
                             "  PROC main()\n"
                             "    x:=y+Abs(y*2);\n"
                             "  ENDPROC\n"
                             "ENDMODULE\n";

// One request with its expected outcome. Column requests use column; step-out requests describe
// the part to start from by startColumn, endColumn and operand. The other fields are left at 0.
struct PartCase {
    int32_t part;
    int32_t column;
    int32_t startColumn;
    int32_t endColumn;
    int32_t operand;
    int status;
    const char* selected; // the selected part's text, empty when nothing is selected
    int32_t expressionType; // what a data request reports for the selected part, or for the whole expression
};

class ExpressionPart : public ObjectEditFixture, public ::testing::WithParamInterface<PartCase> {
protected:
    int selectPart(const PartCase& c)
    {
        PGM_OBJSETREQ request {};
        request.code = PGM_OBJSET_EXP;
        request.expressionPart = c.part;
        request.column = c.column;
        request.startColumn = c.startColumn;
        request.endColumn = c.endColumn;
        request.operand = c.operand;
        return pgm_obj_set(m_task, &request);
    }

    // Rebuilds the text from the selected node, so it shows what was really selected and not what
    // was asked for. No selection gives an empty string.
    std::string selectedText()
    {
        const PGM_EXPSELECTION& selection = m_task->editBlock->selection;
        if (selection.set == 0)
            return {};
        char text[200];
        EXPECT_EQ(pgmtt_object_text(m_task, selection.node, text, sizeof text, 0), OK);
        return text;
    }
};

// The expression "y+Abs(y*2)" at its columns from 1.
TEST_P(ExpressionPart, SelectsThePartAsked)
{
    const PartCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(load(kProgram));
    // toElement reaches the statement; the move to its expression must follow, as selecting a part
    // is refused anywhere else.
    ASSERT_NO_FATAL_FAILURE(toElement("m", "main", PGM_CHD_SMTS));
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_EXP), OK);
    EXPECT_EQ(selectPart(c), c.status);
    EXPECT_EQ(selectedText(), c.selected);
    const PGM_OBJGETREQ reply = data();
    const bool selected = c.selected[0] != '\0';
    EXPECT_EQ(reply.partSelected, selected ? 1 : 0);
    // With nothing selected, the data request falls back to the text and type of the whole
    // expression.
    EXPECT_STREQ(reply.text, selected ? c.selected : "y+Abs(y*2)");
    EXPECT_EQ(reply.expressionType, c.expressionType);
}

// In "y+Abs(y*2)" column 9 is the literal 2, while column 8 is the operator and selects all of
// "y*2". Column 4 lies in the function name and selects the call; column 11 is past the end.
// Stepping out from the literal at 9 to 9 gives "y*2", but from the whole expression, 1 to 10,
// there is nowhere to go. Naming an entity at 9 to 9 fails because a literal stands there.
INSTANTIATE_TEST_SUITE_P(
    Parts, ExpressionPart,
    ::testing::Values(PartCase {PGM_EXPPART_ENTIRE, 0, 0, 0, 0, OK, "y+Abs(y*2)", PGM_EXPTYPE_EXP},
                      PartCase {PGM_EXPPART_COLUMN, 9, 0, 0, 0, OK, "2", PGM_EXPTYPE_LIT},
                      PartCase {PGM_EXPPART_COLUMN, 8, 0, 0, 0, OK, "y*2", PGM_EXPTYPE_EXP},
                      PartCase {PGM_EXPPART_COLUMN, 1, 0, 0, 0, OK, "y", PGM_EXPTYPE_ENT},
                      PartCase {PGM_EXPPART_COLUMN, 4, 0, 0, 0, OK, "Abs(y*2)", PGM_EXPTYPE_FNC},
                      PartCase {PGM_EXPPART_COLUMN, 11, 0, 0, 0, PGM_TELL_COLOUTEXP, "", PGM_EXPTYPE_EXP},
                      PartCase {PGM_EXPPART_STEPOUT, 0, 9, 9, PGM_EXPOP_LIT, OK, "y*2", PGM_EXPTYPE_EXP},
                      PartCase {PGM_EXPPART_STEPOUT, 0, 1, 10, PGM_EXPOP_BOP, PGM_TELL_CANTSTEP, "",
                                PGM_EXPTYPE_EXP},
                      PartCase {PGM_EXPPART_STEPOUT, 0, 9, 9, PGM_EXPOP_ENT, PGM_TELL_NOTEXPPART, "",
                                PGM_EXPTYPE_EXP}));

class ExpressionSelection : public ObjectEditFixture { };

TEST_F(ExpressionSelection, NeedsAnExpressionAndLastsUntilTheNextMove)
{
    ASSERT_NO_FATAL_FAILURE(load(kProgram));
    ASSERT_NO_FATAL_FAILURE(toElement("m", "main", PGM_CHD_SMTS));
    PGM_OBJSETREQ request {};
    request.code = PGM_OBJSET_EXP;
    request.expressionPart = PGM_EXPPART_ENTIRE;
    // The position is still the statement and not its expression, so the request is refused.
    EXPECT_EQ(pgm_obj_set(m_task, &request), PGM_TELL_NOTEXPVRF);
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_EXP), OK);
    EXPECT_EQ(pgm_obj_set(m_task, &request), OK);
    EXPECT_EQ(m_task->editBlock->selection.set, 1);
    // Any selection refers to the current position, so moving away must clear it.
    ASSERT_EQ(position(PGM_OBJDEST_STEPOUT), OK);
    EXPECT_EQ(m_task->editBlock->selection.set, 0);
    ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_EXP), OK);
    // Stepping in and the unknown part 7 both give ERROR; whatever these calls print is captured
    // and dropped.
    request.expressionPart = PGM_EXPPART_STEPIN;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(pgm_obj_set(m_task, &request), ERROR);
    request.expressionPart = 7;
    EXPECT_EQ(pgm_obj_set(m_task, &request), ERROR);
    ::testing::internal::GetCapturedStdout();
}

} // namespace
} // namespace vq7::testing_support
