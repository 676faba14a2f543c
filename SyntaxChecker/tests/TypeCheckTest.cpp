#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmtsb.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmtypchk.h"
#include "SyntaxChecker/sdb.h"
#include "SyntaxChecker/tests/CheckTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq7 {
namespace {

using testing_support::captured_stdout;
using testing_support::CheckTask;

class TypeChecks : public ::testing::Test {
protected:
    explicit TypeChecks(uint32_t heapBytes = 1482196)
        : check(heapBytes)
        , module(check.module("m"))
    {
    }
    PGM_TASK* t() { return check.task(); }
    PGM_SYMBOL* type(int32_t code) { return check.type(code); }
    // Checks the expression from the module as a compile does: with a message, strict names or not.
    int expr(PGM_INFNODE* node, PGM_SYMBOL* expected = nullptr, int strictNames = 1, int silent = 0,
             int constRequired = 0)
    {
        slot = check.keep(node);
        PGM_TYPCHK context{t(),      silent, module, expected, &slot, constRequired, strictNames,
                           &constant, &known, &message};
        return pgmtyp_check(context);
    }
    std::string param(int i) { return message.param[i].text; }

    CheckTask check;
    PGM_SYMBOL* module;
    PGM_INFNODE* slot = nullptr;
    PGM_MSG message{};
    int constant = 0;
    int known = 0;
};

TEST_F(TypeChecks, OperatorsNameBothTypesOfAMismatch)
{
    EXPECT_EQ(expr(check.op(PGMINF_ADD, check.num(1), check.str("a"))), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, 50);
    EXPECT_EQ(param(0), "num");
    EXPECT_EQ(param(1), "string");
    EXPECT_EQ(known, 0);

    check.data(module, PGM_SYM_VAR, "o", type(PGM_SYMIKTTYP_ORIENT));
    check.data(module, PGM_SYM_VAR, "p", type(PGM_SYMIKTTYP_POS));
    EXPECT_EQ(expr(check.op(PGMINF_MUL, check.name("o", module), check.name("p", module))), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, 22);

    EXPECT_EQ(expr(check.op(PGMINF_MUL, check.num(2), check.name("p", module))), OK);
    EXPECT_EQ(slot->word[0].sym, type(PGM_SYMIKTTYP_POS));
    EXPECT_EQ(known, 1);
}

TEST_F(TypeChecks, AggregatesTakeTheirTypeFromTheContext)
{
    check.data(module, PGM_SYM_VAR, "p", type(PGM_SYMIKTTYP_POS));
    EXPECT_EQ(expr(check.op(PGMINF_EQ, check.name("p", module),
                            check.agg({check.num(1), check.num(2), check.num(3)}))),
              OK);
    EXPECT_EQ(slot->word[2].node->word[0].sym, type(PGM_SYMIKTTYP_POS));
    EXPECT_EQ(slot->word[0].sym, type(PGM_SYMIKTTYP_BOOL));

    EXPECT_EQ(expr(check.op(PGMINF_EQ, check.agg({check.num(1), check.num(2), check.num(3)}),
                            check.name("p", module))),
              OK);
    EXPECT_EQ(expr(check.op(PGMINF_EQ, check.agg({check.num(1)}), check.agg({check.num(2)}))), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, PGM_MSGNUM_UNKNOWN_AGGREGATE);

    PGM_SYMBOL* pos = type(PGM_SYMIKTTYP_POS);
    EXPECT_EQ(expr(check.agg({check.num(1), check.num(2), check.num(3), check.num(4)}), pos), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, 68);
    EXPECT_EQ(param(0), "pos");
    EXPECT_EQ(expr(check.agg({check.num(1), check.num(2)}), pos), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, 67);

    const int32_t three = 3;
    PGM_SYMBOL* array = pgmtyp_make_array(t(), module, type(PGM_SYMIKTTYP_NUM), 1, &three);
    EXPECT_EQ(expr(check.agg({check.num(1), check.num(2)}), array), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, 54);
    EXPECT_EQ(message.param[0].integer, 3);
    EXPECT_EQ(message.param[1].integer, 2);
}

TEST_F(TypeChecks, AStaticPosAggregateInAConstantContextBecomesALiteral)
{
    EXPECT_EQ(expr(check.agg({check.num(1), check.num(2), check.op(PGMINF_NEG, check.num(3))}),
                   type(PGM_SYMIKTTYP_POS), 1, 0, 1),
              OK);
    ASSERT_EQ(slot->kind, PGMINF_LIT);
    EXPECT_EQ(slot->word[0].sym, type(PGM_SYMIKTTYP_POS));
    EXPECT_EQ(static_cast<float*>(slot->word[1].block)[2], -3);
    EXPECT_EQ(constant, 1);
}

TEST_F(TypeChecks, UnknownNamesPassUntypedUnlessNamesMustBeKnown)
{
    const std::string out = captured_stdout([&] { EXPECT_EQ(expr(check.name("nowhere"), nullptr, 0, 1), OK); });
    EXPECT_EQ(out, "");
    EXPECT_EQ(known, 0);
    EXPECT_EQ(slot->word[1].sym->kind, PGM_SYM_REFERENCE);
    EXPECT_EQ(expr(check.name("nowhere"), nullptr, 1), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, 165);
    EXPECT_EQ(param(0), "nowhere");
}

TEST_F(TypeChecks, IndexesMustMatchTheArraysDimensions)
{
    const int32_t three = 3;
    check.data(module, PGM_SYM_VAR, "a", pgmtyp_make_array(t(), module, type(PGM_SYMIKTTYP_NUM), 1, &three));
    EXPECT_EQ(expr(check.index(check.name("a", module), {check.num(1), check.num(2)})), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, 36);
    EXPECT_EQ(param(0), "a");
    EXPECT_EQ(message.param[1].integer, 1);
    EXPECT_EQ(expr(check.index(check.name("a", module), {check.num(1)})), OK);
    EXPECT_EQ(slot->word[0].sym, type(PGM_SYMIKTTYP_NUM));
}

TEST_F(TypeChecks, AVarInAConstantContextIsRefused)
{
    check.data(module, PGM_SYM_VAR, "v", type(PGM_SYMIKTTYP_NUM));
    EXPECT_EQ(expr(check.name("v", module), nullptr, 1, 0, 1), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, 20);
}

// Two hundred thousand operators with their literals need about 12 MB of heap.
class DeepTypeChecks : public TypeChecks {
protected:
    DeepTypeChecks()
        : TypeChecks(16 * 1024 * 1024)
    {
    }
};

TEST_F(DeepTypeChecks, AChainOf200000OperatorsIsCheckedWithoutRecursion)
{
    constexpr int kOperators = 200000;
    PGM_INFNODE* chain = check.num(1);
    for (int i = 0; i < kOperators; ++i)
        chain = check.op(PGMINF_ADD, chain, check.num(1));
    EXPECT_EQ(expr(chain, type(PGM_SYMIKTTYP_NUM)), OK);
    EXPECT_EQ(slot->word[0].sym, type(PGM_SYMIKTTYP_NUM));
    EXPECT_EQ(constant, 1);
    float value = 0;
    EXPECT_EQ(pgmexe_eval(t(), slot, &value, &message), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, PGM_MSGNUM_EXSTFULL);
}

} // namespace
} // namespace vq7
