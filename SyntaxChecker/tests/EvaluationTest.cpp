/*
 * Evaluates expression trees built by hand and checks the value, the status and the error message.
 * A tree is made from CheckTask's helpers, given its type symbols by typed, and passed through
 * eval to pgmexe_eval. A runtime error comes back as PGM_TELL_IKTERROR with its number and
 * parameters in the fixture's message. Other tests drive the execution stack directly to check its
 * limit, its reserve for an error stop and its usage figures.
 */
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmstack.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/tests/CheckTask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vq7 {
namespace {

using testing_support::captured_stdout;
using testing_support::CheckTask;

class Evaluating : public ::testing::Test {
protected:
    // The heap size is a parameter so that a derived fixture can ask for enough room for very
    // large trees.
    explicit Evaluating(uint32_t heapBytes = 1482196)
        : check(heapBytes)
    {
    }
    PGM_TASK* t() { return check.task(); }
    PGM_SYMBOL* numType() { return check.type(PGM_SYMIKTTYP_NUM); }
    // An operator node typed as the checker would type it.
    PGM_INFNODE* typed(PGM_INFNODE* node, int32_t code)
    {
        node->word[0].sym = check.type(code);
        return node;
    }
    PGM_INFNODE* arith(int32_t kind, float left, float right)
    {
        return typed(check.op(kind, check.num(left), check.num(right)), PGM_SYMIKTTYP_NUM);
    }
    // value must point to storage that fits the type of the tree: a float for a number, an int32_t
    // for a boolean, a PGM_STRVAL for a string. Read message only after a failing status.
    int eval(PGM_INFNODE* node, void* value)
    {
        check.keep(node);
        return pgmexe_eval(t(), node, value, &message);
    }
    CheckTask check;
    PGM_MSG message{};
};

TEST_F(Evaluating, WholeNumberOperatorsFollowTheLanguage)
{
    const struct {
        int32_t kind;
        float left;
        float right;
        int status;
        float value;
        int number;
        int param;
    } cases[] = {{PGMINF_INTDIV, 7, -2, OK, -3, 0, 0},
                 {PGMINF_MODULO, 7, 3, OK, 1, 0, 0},
                 {PGMINF_MODULO, -7, 2, PGM_TELL_IKTERROR, 0, ERR_NEGARG, -7},
                 {PGMINF_MODULO, 7, -2, PGM_TELL_IKTERROR, 0, ERR_NEGARG, -2},
                 {PGMINF_INTDIV, 8388608, 1, OK, 8388608, 0, 0},
                 {PGMINF_INTDIV, 8388609, 1, PGM_TELL_IKTERROR, 0, ERR_MAXINTVAL, 0},
                 {PGMINF_INTDIV, 2.5f, 1, PGM_TELL_IKTERROR, 0, ERR_NOTINTVAL, 0},
                 {PGMINF_DIV, 1, 0, PGM_TELL_IKTERROR, 0, ERR_DIVZERO, 0},
                 {PGMINF_INTDIV, 1, 0, PGM_TELL_IKTERROR, 0, ERR_DIVZERO, 0}};
    for (const auto& c : cases) {
        float value = 0;
        std::string out;
        int status = 0;
        out = captured_stdout([&] { status = eval(arith(c.kind, c.left, c.right), &value); });
        SCOPED_TRACE(::testing::Message() << c.left << " op " << c.kind << " " << c.right);
        EXPECT_EQ(status, c.status);
        // A failing evaluation only fills the message; printing it is left to the caller.
        EXPECT_EQ(out, "");
        if (c.status == OK) {
            EXPECT_EQ(value, c.value);
            continue;
        }
        EXPECT_EQ(message.number, c.number);
        if (c.number == ERR_NEGARG) {
            EXPECT_EQ(message.param[0].integer, c.param);
        }
    }
    // Both stacks must be empty after the whole table has run, so the failing cases have to clean
    // up what they pushed just as the successful ones do.
    int32_t used = 0;
    int32_t highWater = 0;
    pgmexe_getusage(t(), &used, &highWater);
    EXPECT_EQ(used, 0);
    pgm_stack_usage(t(), &used, &highWater);
    EXPECT_EQ(used, 0);
}

TEST_F(Evaluating, StringsJoinUpToEightyCharacters)
{
    const std::string forty(40, 'a');
    const std::string fortyOne(41, 'b');
    PGM_STRVAL value{};
    // 40 + 40 gives exactly 80 characters and passes; 40 + 41 gives 81 and raises ERR_STRTOOLNG.
    EXPECT_EQ(eval(typed(check.op(PGMINF_ADD, check.str(forty.c_str()), check.str(forty.c_str())),
                         PGM_SYMIKTTYP_STRING),
                   &value),
              OK);
    EXPECT_EQ(value.length, 80);
    EXPECT_EQ(eval(typed(check.op(PGMINF_ADD, check.str(forty.c_str()), check.str(fortyOne.c_str())),
                         PGM_SYMIKTTYP_STRING),
                   &value),
              PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, ERR_STRTOOLNG);
}

TEST_F(Evaluating, AFalseLeftOperandOfAndLeavesTheRightOneUnevaluated)
{
    // This operand would raise a division by zero if it were evaluated, so a status of OK proves
    // that it was skipped.
    PGM_INFNODE* failing = typed(check.op(PGMINF_EQ, arith(PGMINF_DIV, 1, 0), check.num(0)), PGM_SYMIKTTYP_BOOL);
    // Starts at 1, so the expected 0 must have been written by the evaluation.
    int32_t value = 1;
    EXPECT_EQ(eval(typed(check.op(PGMINF_AND, check.boolean(false), failing), PGM_SYMIKTTYP_BOOL), &value), OK);
    EXPECT_EQ(value, 0);
}

TEST_F(Evaluating, AnIndexOutsideItsDimensionRaisesWithIndexDimensionAndSize)
{
    PGM_SYMBOL* module = check.module("m");
    const int32_t three = 3;
    PGM_SYMBOL* array = pgmtyp_make_array(t(), module, numType(), 1, &three);
    PGM_SYMBOL* a = check.data(module, PGM_SYM_VAR, "a", array);
    // The numbers begin 4 bytes after the array header. Indexes in the language count from 1, so
    // index 2 reads elements[1], which holds 42.
    float* elements = reinterpret_cast<float*>(static_cast<char*>(a->data.value) + PGM_TYP_ARRAY_HEADER + 4);
    elements[1] = 42;
    PGM_INFNODE* base = typed(check.name("a", module), PGM_SYMIKTTYP_NUM);
    // Replaces the number type set by typed: the name stands for the whole array, and only the
    // index node around it is a number.
    base->word[0].sym = array;
    float value = 0;
    EXPECT_EQ(eval(typed(check.index(base, {check.num(2)}), PGM_SYMIKTTYP_NUM), &value), OK);
    EXPECT_EQ(value, 42);
    // A new base node is needed because the first one is already part of the tree given to eval.
    PGM_INFNODE* again = check.name("a", module);
    again->word[0].sym = array;
    EXPECT_EQ(eval(typed(check.index(again, {check.num(0)}), PGM_SYMIKTTYP_NUM), &value), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, ERR_OUTOFBND);
    // The parameters are the index used (0), the dimension, counted from 1, and the size of that
    // dimension (3).
    EXPECT_EQ(message.param[0].integer, 0);
    EXPECT_EQ(message.param[1].integer, 1);
    EXPECT_EQ(message.param[2].integer, 3);
}

TEST_F(Evaluating, AFullExecutionStackStillTakesTheErrorStop)
{
    pgmexe_enter_level(t(), PGM_EXLEV_EVAL);
    int pushed = 0;
    // Pushes until the stack refuses, which it does while it still has room for the error stop.
    while (pgmexe_push_new(t(), PGMEXE_HOLDER, 0, nullptr, 0, 0, nullptr))
        ++pushed;
    EXPECT_EQ(pushed, 126);
    // The stop is accepted although an ordinary push has just been refused, which brings the use
    // from 126 to 127. Without that reserve a full stack could not report its own overflow.
    pgmexe_push_stop(t());
    int32_t used = 0;
    int32_t highWater = 0;
    pgmexe_getusage(t(), &used, &highWater);
    EXPECT_EQ(used, 127);
    EXPECT_LE(highWater, PGMEXE_STACK_ENTRIES);
    pgmexe_leave_level(t());
}

// Two hundred thousand operators with their literals need about 12 MB of heap.
class EvaluatingDeepTrees : public Evaluating {
protected:
    EvaluatingDeepTrees()
        : Evaluating(16 * 1024 * 1024)
    {
    }
};

TEST_F(EvaluatingDeepTrees, AChainDeeperThanTheExecutionStackGivesStackOverflow)
{
    constexpr int kOperators = 200000;
    PGM_INFNODE* chain = check.num(1);
    // Each addition takes the chain so far as its left operand, so the evaluator must go down
    // through 200000 levels before it can add anything. It has to end with a message when its own
    // stack is full.
    for (int i = 0; i < kOperators; ++i)
        chain = typed(check.op(PGMINF_ADD, chain, check.num(1)), PGM_SYMIKTTYP_NUM);
    float value = 0;
    EXPECT_EQ(eval(chain, &value), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, PGM_MSGNUM_EXSTFULL);
}

TEST_F(Evaluating, AFreshStateReportsNoUsage)
{
    // Both start at -1, so that a zero shows the call has written them.
    int32_t used = -1;
    int32_t highWater = -1;
    pgmexe_free(t());
    ASSERT_EQ(pgmexe_init(t()), OK);
    pgmexe_getusage(t(), &used, &highWater);
    EXPECT_EQ(used, 0);
    EXPECT_EQ(highWater, 0);
}

} // namespace
} // namespace vq7
