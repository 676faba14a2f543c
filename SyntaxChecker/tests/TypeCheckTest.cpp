/*
 * Tests the type checker from single expressions up through calls, declarations and statement
 * lists. A common fixture holds a module, the tree under check and the results of the last check;
 * derived fixtures add routines, the rounds of the resolve pass or the passes over statements.
 * Tests build trees by hand, run a check, and then look at the status, the message number and the
 * types written into the nodes. Checks may replace nodes, so a tree is reached again through its
 * slot and not through the pointer it was built with.
 */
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

// Keeps one expression tree at a time in slot, and frees it when the next one is checked or the
// test ends. The results stay in the fields until the next check, and expr does not clear message,
// so a message number says something just after a failing check.
class TypeChecks : public ::testing::Test {
protected:
    explicit TypeChecks(uint32_t heapBytes = 1482196)
        : check(heapBytes)
        , module(check.module("m"))
    {
    }
    // The checked tree may have been replaced by the check: the slot holds what is to be released.
    ~TypeChecks() override { pgminf_free(t(), &slot); }
    PGM_TASK* t() { return check.task(); }
    PGM_SYMBOL* type(int32_t code) { return check.type(code); }
    // Checks the expression from the module as a compile does: with a message, strict names or not.
    int expr(PGM_INFNODE* node, PGM_SYMBOL* expected = nullptr, int strictNames = 1, int silent = 0,
             int constRequired = 0)
    {
        // Releases the tree of the previous call, which makes expr(nullptr) a way to free the
        // current one. Pointers into the earlier tree are dead from here on.
        pgminf_free(t(), &slot);
        slot = node;
        // The check gets the address of slot because it may put another node at the root, for
        // example a literal in place of an aggregate. The last three addresses receive its
        // results.
        PGM_TYPCHK context{t(),      silent, module, expected, &slot, constRequired, strictNames,
                           &constant, &known, &message};
        return pgmtyp_check(context);
    }
    // For parameters that are texts. Counts such as the array sizes are read from the integer
    // member instead.
    std::string param(int i) { return message.param[i].text; }

    // Declared ahead of module, whose initialiser calls it, and destroyed after the destructor
    // body has released slot on its heap.
    CheckTask check;
    PGM_SYMBOL* module;
    PGM_INFNODE* slot = nullptr;
    PGM_MSG message{};
    int constant = 0;
    int known = 0;
};

TEST_F(TypeChecks, OperatorsNameBothTypesOfAMismatch)
{
    // The types are named in operand order, left before right, and a mismatch leaves the type of
    // the whole expression unknown.
    EXPECT_EQ(expr(check.op(PGMINF_ADD, check.num(1), check.str("a"))), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, 50);
    EXPECT_EQ(param(0), "num");
    EXPECT_EQ(param(1), "string");
    EXPECT_EQ(known, 0);

    check.data(module, PGM_SYM_VAR, "o", type(PGM_SYMIKTTYP_ORIENT));
    check.data(module, PGM_SYM_VAR, "p", type(PGM_SYMIKTTYP_POS));
    EXPECT_EQ(expr(check.op(PGMINF_MUL, check.name("o", module), check.name("p", module))), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, 22);

    // A number times a pos is again a pos. The operator node carries its result type in word[0],
    // beside the operands in word[1] and word[2].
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
    // The aggregate has no type of its own and takes pos from the operand on its left, whereas the
    // comparison itself is a bool.
    EXPECT_EQ(slot->word[2].node->word[0].sym, type(PGM_SYMIKTTYP_POS));
    EXPECT_EQ(slot->word[0].sym, type(PGM_SYMIKTTYP_BOOL));

    // It works from the right as well, so the order of the operands does not matter. With an
    // aggregate on both sides neither can lend the other a type, and the check fails.
    EXPECT_EQ(expr(check.op(PGMINF_EQ, check.agg({check.num(1), check.num(2), check.num(3)}),
                            check.name("p", module))),
              OK);
    EXPECT_EQ(expr(check.op(PGMINF_EQ, check.agg({check.num(1)}), check.agg({check.num(2)}))), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, PGM_MSGNUM_UNKNOWN_AGGREGATE);

    PGM_SYMBOL* pos = type(PGM_SYMIKTTYP_POS);
    // A pos has three components. Four values are too many and give 68, two are too few and give
    // 67.
    EXPECT_EQ(expr(check.agg({check.num(1), check.num(2), check.num(3), check.num(4)}), pos), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, 68);
    EXPECT_EQ(param(0), "pos");
    EXPECT_EQ(expr(check.agg({check.num(1), check.num(2)}), pos), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, 67);

    const int32_t three = 3;
    // For an array of fixed size the message carries numbers: the 3 elements wanted first, then
    // the 2 given.
    PGM_SYMBOL* array = pgmtyp_make_array(t(), module, type(PGM_SYMIKTTYP_NUM), 1, &three);
    EXPECT_EQ(expr(check.agg({check.num(1), check.num(2)}), array), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, 54);
    EXPECT_EQ(message.param[0].integer, 3);
    EXPECT_EQ(message.param[1].integer, 2);
}

TEST_F(TypeChecks, AStaticPosAggregateInAConstantContextBecomesALiteral)
{
    // The -3 is a negation applied to 3, so the check has to evaluate it before the three values
    // can become one literal. The aggregate node at the root is then replaced, which is why the
    // test goes on with slot.
    EXPECT_EQ(expr(check.agg({check.num(1), check.num(2), check.op(PGMINF_NEG, check.num(3))}),
                   type(PGM_SYMIKTTYP_POS), 1, 0, 1),
              OK);
    ASSERT_EQ(slot->kind, PGMINF_LIT);
    EXPECT_EQ(slot->word[0].sym, type(PGM_SYMIKTTYP_POS));
    EXPECT_EQ(static_cast<float*>(slot->word[1].block)[2], -3);
    EXPECT_EQ(constant, 1);
}

TEST_F(TypeChecks, ARecordLiteralOpensIntoAnAggregateOfTheExpectedTypeOnly)
{
    const float xyz[3] = {1, 2, 3};
    PGM_SYMBOL* pos = type(PGM_SYMIKTTYP_POS);
    // Makes a literal from three floats and has it accepted as the pos it is, which leaves it in
    // slot for the next two checks.
    EXPECT_EQ(expr(pgminf_from_value(t(), xyz, pos), pos, 1, 0, 1), OK);
    PGM_INFNODE* literal = slot;
    ASSERT_EQ(literal->kind, PGMINF_LIT);
    // These contexts are written out because expr would free the tree before checking it again.
    // When any type will do, the literal stays the very same node.
    PGM_TYPCHK any{t(), 0, module, type(PGM_SYMIKTTYP_ANY), &slot, 0, 1, &constant, &known, &message};
    EXPECT_EQ(pgmtyp_check(any), OK);
    EXPECT_EQ(slot, literal);
    // Asked for an orient, the literal is first opened into an aggregate of its three numbers,
    // which are then too few for an orient. The check fails, but the opened aggregate remains in
    // slot.
    PGM_TYPCHK orient{t(), 0, module, type(PGM_SYMIKTTYP_ORIENT), &slot, 0, 1, &constant, &known, &message};
    EXPECT_EQ(pgmtyp_check(orient), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, 67);
    EXPECT_EQ(slot->kind, PGMINF_AGG);
}

TEST_F(TypeChecks, UnknownNamesPassUntypedUnlessNamesMustBeKnown)
{
    // With strictNames at 0 and silent at 1, an unknown name is accepted: nothing is printed,
    // known stays 0, and the node points to a reference symbol that stands for the name. The
    // strict check further down refuses the same name with 165.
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
    // Two indexes on an array of one dimension. The message names the array and gives its number
    // of dimensions, 1, not the number of indexes used.
    EXPECT_EQ(expr(check.index(check.name("a", module), {check.num(1), check.num(2)})), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, 36);
    EXPECT_EQ(param(0), "a");
    EXPECT_EQ(message.param[1].integer, 1);
    // Indexed in its single dimension, the expression has the type of an element and not that of
    // the array.
    EXPECT_EQ(expr(check.index(check.name("a", module), {check.num(1)})), OK);
    EXPECT_EQ(slot->word[0].sym, type(PGM_SYMIKTTYP_NUM));
}

TEST_F(TypeChecks, AnAggregateForAnOpenArrayOwnsTheArrayTypeBuiltForIt)
{
    // Without sizes the array type is open, so the aggregate needs a type of its own with the size
    // 3 filled in. The heap is measured after this call, as the open type itself stays.
    PGM_SYMBOL* open = pgmtyp_make_array(t(), module, type(PGM_SYMIKTTYP_NUM), 1, nullptr);
    const auto before = check.heapState();
    PGM_INFNODE* node = check.agg({check.num(1), check.num(2), check.num(3)});
    // The second round checks a tree that already has its built type. If that type were replaced
    // without being released, the heap would not return to its earlier state at the end.
    for (int again = 0; again < 2; ++again) {
        PGM_TYPCHK context{t(), 0, module, open, &node, 0, 1, &constant, &known, &message};
        EXPECT_EQ(pgmtyp_check(context), OK);
        int16_t count = 0;
        int32_t sizes[PGM_TYP_MAXDIMS] = {};
        pgmtyp_get_dims(t(), node->word[0].sym, &count, sizes);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(sizes[0], 3);
        EXPECT_TRUE(pgmtyp_equal(t(), node->word[0].sym, open, 0));
    }
    // The third number ends up at index 5 and not 2, so an array value has room for three more
    // floats ahead of its elements.
    float value[6] = {};
    EXPECT_EQ(pgmexe_eval(t(), node, value, &message), OK);
    EXPECT_EQ(value[5], 3);
    // Freeing the tree must free the array type built for it too, since no other owner is left.
    pgminf_free(t(), &node);
    EXPECT_EQ(check.heapState(), before);
}

TEST_F(TypeChecks, CheckedTreesGiveTheHeapBackWhenReleased)
{
    check.data(module, PGM_SYM_VAR, "p", type(PGM_SYMIKTTYP_POS));
    // Measured after p is declared, because that symbol outlives the trees. The trees are
    // allocated afterwards and must all be gone at the end.
    const auto before = check.heapState();
    PGM_SYMBOL* pos = type(PGM_SYMIKTTYP_POS);
    PGM_INFNODE* trees[] = {
        check.op(PGMINF_ADD, check.name("p", module), check.agg({check.num(1), check.num(2), check.num(3)})),
        check.op(PGMINF_ADD, check.name("nowhere"), check.name("p", module)),
        check.agg({check.num(1), check.op(PGMINF_NEG, check.num(2)), check.num(3)}),
        check.op(PGMINF_EQ, check.agg({check.num(1)}), check.str("x")),
    };
    for (PGM_INFNODE* tree : trees) {
        // The status is ignored on purpose: trees that fail halfway have to give their memory back
        // just like those that pass. The call with a null tree does the release.
        expr(tree, pos, 0, 0, 0);
        expr(nullptr);
    }
    EXPECT_EQ(check.heapState(), before);
}

TEST_F(TypeChecks, AVarInAConstantContextIsRefused)
{
    check.data(module, PGM_SYM_VAR, "v", type(PGM_SYMIKTTYP_NUM));
    // The last argument asks for a constant. The name is known and its type is fine, so it is
    // being a variable that gives message 20.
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
    // Each new operator takes the chain so far as its left operand, giving ((1+1)+1)+1 and so on.
    // The first operator ends up 200000 levels below the root, too deep for a walk that calls
    // itself once per level.
    PGM_INFNODE* chain = check.num(1);
    for (int i = 0; i < kOperators; ++i)
        chain = check.op(PGMINF_ADD, chain, check.num(1));
    EXPECT_EQ(expr(chain, type(PGM_SYMIKTTYP_NUM)), OK);
    EXPECT_EQ(slot->word[0].sym, type(PGM_SYMIKTTYP_NUM));
    EXPECT_EQ(constant, 1);
    float value = 0;
    // The check manages the depth, but the evaluator has a stack of limited size. It must report
    // that the stack is full and not overrun it.
    EXPECT_EQ(pgmexe_eval(t(), slot, &value, &message), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, PGM_MSGNUM_EXSTFULL);
}

} // namespace
} // namespace vq7

namespace vq7 {
namespace {

// PROC p(num a, \switch s | \num n, \num m) and PROC q(VAR num x) in module m.
class CallMatching : public TypeChecks {
protected:
    // The last two numbers of a parameter are its place and its alternative. s and n share place 2
    // as alternatives 1 and 2, so a call may give one of them; a, m and x have 0 because they
    // stand alone.
    CallMatching()
    {
        p = check.block(module, PGM_SYM_PROC, "p");
        check.param(p, PGM_SYM_REQPAR, "a", type(PGM_SYMIKTTYP_NUM), PGM_ACCESS_VALUE, 1, 0);
        check.param(p, PGM_SYM_OPTPAR, "s", type(PGM_SYMIKTTYP_SWITCH), PGM_ACCESS_VALUE, 2, 1);
        check.param(p, PGM_SYM_OPTPAR, "n", type(PGM_SYMIKTTYP_NUM), PGM_ACCESS_VALUE, 2, 2);
        check.param(p, PGM_SYM_OPTPAR, "m", type(PGM_SYMIKTTYP_NUM), PGM_ACCESS_VALUE, 3, 0);
        q = check.block(module, PGM_SYM_PROC, "q");
        check.param(q, PGM_SYM_REQPAR, "x", type(PGM_SYMIKTTYP_NUM), PGM_ACCESS_VARREF, 1, 0);
    }
    // Matches the arguments against the routine and gives the status. The arguments hang in a
    // statement node that check keeps, so they are released with the fixture and not by the
    // caller. The message is emptied first, since an accepted call is expected to show number 0.
    int call(PGM_SYMBOL* routine, std::vector<PGM_INFNODE*> arguments)
    {
        PGM_INFNODE* holder = check.keep(pgminf_new(t(), PGMINF_PRCSMT));
        holder->word[1].list = check.list(std::move(arguments));
        int hasPlaceholder = 0;
        PGM_INFNODE* errorArgument = nullptr;
        int errorPart = 0;
        message = PGM_MSG{};
        return pgmtyp_match_call(t(), 0, module, routine, holder->word[1].list, 1, &hasPlaceholder, &known, &message,
                                 &errorArgument, &errorPart);
    }
    PGM_SYMBOL* p = nullptr;
    PGM_SYMBOL* q = nullptr;
};

TEST_F(CallMatching, OptionalParametersAndAlternativesFollowTheirRules)
{
    // Number 0 marks a call that is accepted. The others break one rule each: s together with its
    // alternative n gives 2, n without a value 6, a switch with a value 12, a missing required
    // argument 7 or 13, one argument too many 14, and a wrong parameter name 90. The texts are the
    // names the message must carry, in order.
    const struct {
        const char* call;
        std::vector<PGM_INFNODE*> arguments;
        int number;
        std::vector<std::string> texts;
    } cases[] = {
        {"p 1", {check.arg(check.num(1))}, 0, {}},
        {"p 1 \\s", {check.arg(check.num(1)), check.opt("s")}, 0, {}},
        {"p 1 \\n:=2 \\m:=3", {check.arg(check.num(1)), check.opt("n", check.num(2)), check.opt("m", check.num(3))}, 0,
         {}},
        {"p 1 \\s \\n:=2", {check.arg(check.num(1)), check.opt("s"), check.opt("n", check.num(2))}, 2, {"n"}},
        {"p 1 \\n", {check.arg(check.num(1)), check.opt("n")}, 6, {"n"}},
        {"p 1 \\s:=1", {check.arg(check.num(1)), check.opt("s", check.num(1))}, 12, {"s"}},
        {"p \\s", {check.opt("s")}, 7, {"s"}},
        {"p \\q", {check.opt("q")}, 3, {"a", "q"}},
        {"p 1, 2", {check.arg(check.num(1)), check.arg(check.num(2))}, 14, {"p"}},
        {"p", {}, 13, {"p"}},
        {"p a:=1", {check.arg(check.num(1), "a")}, 0, {}},
        {"p z:=1", {check.arg(check.num(1), "z")}, 90, {"z"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(call(p, c.arguments), c.number == 0 ? OK : PGM_TELL_IKTERROR);
        EXPECT_EQ(message.number, c.number);
        for (size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(param(static_cast<int>(i)), c.texts[i]);
    }
}

TEST_F(CallMatching, AVarParameterTakesOnlyAVariable)
{
    // The constant is marked as having a value, so that the refusal rests on its being a constant.
    // The message names the parameter x, not the argument c.
    check.data(module, PGM_SYM_CONST, "c", type(PGM_SYMIKTTYP_NUM))->data.hasValue = 1;
    check.data(module, PGM_SYM_VAR, "v", type(PGM_SYMIKTTYP_NUM));
    EXPECT_EQ(call(q, {check.arg(check.name("c", module))}), PGM_TELL_IKTERROR);
    EXPECT_EQ(message.number, 142);
    EXPECT_EQ(param(0), "x");
    EXPECT_EQ(call(q, {check.arg(check.name("v", module))}), OK);
}

} // namespace
} // namespace vq7

namespace vq7 {
namespace {

class DeclarationChecks : public TypeChecks {
protected:
    // Runs the resolve pass over the declarations in rounds until all are settled; the round that settled them,
    // or the status of a failing one.
    int rounds(std::vector<PGM_INFNODE*> declarations, PGM_SYMBOL* scope, int silent = 0)
    {
        // The reset pass visits the whole set before any resolving starts, so no declaration meets
        // a neighbour still in an old state.
        int32_t offset = 0;
        for (PGM_INFNODE* declaration : declarations) {
            int settled = 0;
            EXPECT_EQ(pgmtyp_decl_pass(t(), silent, PGMTYP_PASS_RESET, scope, declaration, &offset, 1, &settled), OK);
        }
        for (int round = 1; round <= PGMTYP_LAST_ROUND; ++round) {
            lastRound = round;
            bool all = true;
            // The offset is handed on from one declaration to the next, so it starts from 0 again
            // in every round; otherwise a later round would continue behind the places of the one
            // before.
            offset = 0;
            for (PGM_INFNODE* declaration : declarations) {
                int settled = 0;
                const int status =
                    pgmtyp_decl_pass(t(), silent, PGMTYP_PASS_RESOLVE, scope, declaration, &offset, round, &settled);
                // A failure ends the run at once, and lastRound then tells in which round it
                // happened.
                if (status != OK)
                    return status;
                all = all && settled;
            }
            if (all)
                return round;
        }
        // Reached when no pass failed and yet something stayed unsettled in the last round. 0
        // cannot be mistaken for a round, as these count from 1.
        return 0;
    }
    int lastRound = 0;
    // For a settled num declaration; before that there may be no value behind the pointer.
    float value_of(PGM_INFNODE* declaration) { return *static_cast<float*>(declaration->word[0].sym->data.value); }
};

TEST_F(DeclarationChecks, ConstantsNamingLaterConstantsSettleInALaterRound)
{
    // In round 1 a finds b still without a value and waits, while b settles to 2. In round 2 a
    // takes that 2, so the answer is 2 rounds.
    PGM_INFNODE* a = check.decl(PGMINF_CONDDN, module, "a", "num", {}, check.name("b"));
    PGM_INFNODE* b = check.decl(PGMINF_CONDDN, module, "b", "num", {}, check.num(2));
    EXPECT_EQ(rounds({a, b}, module), 2);
    EXPECT_EQ(value_of(a), 2);

    // c and d wait for each other, so no round brings progress. Waiting is not an error in the
    // earlier rounds, because a value might still turn up, and the message comes in the last one.
    PGM_INFNODE* c = check.decl(PGMINF_CONDDN, module, "c", "num", {}, check.name("d"));
    PGM_INFNODE* d = check.decl(PGMINF_CONDDN, module, "d", "num", {}, check.name("c"));
    int status = 0;
    const std::string out = captured_stdout([&] { status = rounds({c, d}, module); });
    EXPECT_EQ(status, PGM_TELL_IKTERROR);
    EXPECT_EQ(lastRound, PGMTYP_LAST_ROUND);
    EXPECT_NE(out.find("Cannot evaluate constant value expression"), std::string::npos) << out;
}

TEST_F(DeclarationChecks, DimensionsMustBeWholeNumbersAboveZeroAndAtMostThree)
{
    t()->linkState->report = 1;
    PGM_INFNODE* zero = check.num(0);
    const struct {
        const char* text;
        std::vector<PGM_INFNODE*> dims;
        const char* shown;
    } cases[] = {{"VAR num v{0}", {zero}, "Array dimension must be > 0 (value is 0)"},
                 {"VAR num v{1.5}", {check.num(1.5f)}, "1.5 not integer value"},
                 {"VAR num v{1,2,3,4}",
                  {check.num(1), check.num(2), check.num(3), check.num(4)},
                  "Too many dimensions in array definition"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Gives v1, v2 and v3, so that no case collides with a declaration an earlier one left in
        // the module.
        const std::string name = "v" + std::to_string(++n);
        PGM_INFNODE* declaration = check.decl(PGMINF_VARDDN, module, name.c_str(), "num", c.dims, nullptr);
        int status = 0;
        const std::string out = captured_stdout([&] { status = rounds({declaration}, module); });
        EXPECT_EQ(status, PGM_TELL_IKTERROR);
        EXPECT_NE(out.find(c.shown), std::string::npos) << out;
    }
    PGM_OBJNODE* position = nullptr;
    int part = 0;
    void* object = nullptr;
    PGM_INFNODE* first = check.decl(PGMINF_VARDDN, module, "w", "num", {check.num(0)}, nullptr);
    captured_stdout([&] { rounds({first}, module); });
    // A null position starts at the entry added last, which belongs to the failure just provoked.
    // It points to the dimension expression itself and not to the whole declaration, so the faulty
    // part can be shown to the user.
    pgm_objlist_next(t(), &position, &part, &object);
    EXPECT_EQ(part, PGM_CHD_DIM);
    EXPECT_EQ(object, first->word[2].list->item);
}

TEST_F(DeclarationChecks, PlacesAndTypesOfDeclarationsAreChecked)
{
    PGM_SYMBOL* routine = check.block(module, PGM_SYM_PROC, "r");
    const struct {
        const char* text;
        int32_t kind;
        PGM_SYMBOL* scope;
        const char* typeName;
        PGM_INFNODE* value;
        const char* shown;
    } cases[] = {{"VAR switch s", PGMINF_VARDDN, module, "switch", nullptr, "Switch only allowed"},
                 {"PERS num p := 1 in a routine", PGMINF_PERDDN, routine, "num", check.num(1),
                  "Persistent declaration not allowed in routine"}};
    // As above, the number makes d1 and d2, keeping the names of the cases apart.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string name = "d" + std::to_string(++n);
        PGM_INFNODE* declaration = check.decl(c.kind, c.scope, name.c_str(), c.typeName, {}, c.value);
        int status = 0;
        const std::string out = captured_stdout([&] { status = rounds({declaration}, c.scope); });
        EXPECT_EQ(status, PGM_TELL_IKTERROR);
        EXPECT_NE(out.find(c.shown), std::string::npos) << out;
        // Compiling the same faulty declaration must print nothing, unlike the resolve pass before
        // it.
        const std::string silent = captured_stdout([&] { pgmtyp_decl_compile(t(), c.scope, declaration); });
        EXPECT_EQ(silent, "");
    }
}

TEST_F(DeclarationChecks, APersistentTheDataBaseHoldsWithAnotherTypeIsRefused)
{
    int32_t perid = -1;
    const int32_t stored = 1;
    // Puts a bool named p into the data base before the module declares its num p. The stored type
    // wins, and the declaration is refused although it is correct by itself.
    ASSERT_EQ(sdb_variable_new(t()->sdbid, "p", "bool", -1, -1, 0, &stored, 4, &perid), 0);
    PGM_INFNODE* declaration = check.decl(PGMINF_PERDDN, module, "p", "num", {}, check.num(1));
    int status = 0;
    const std::string out = captured_stdout([&] { status = rounds({declaration}, module); });
    EXPECT_EQ(status, PGM_TELL_IKTERROR);
    EXPECT_NE(out.find("Persistent num p type mismatch"), std::string::npos) << out;

    // No entry of this name exists yet, so the declaration creates one in the first round and
    // stores its initial value there. The symbol keeps the perid through which the 5 is read back.
    PGM_INFNODE* fresh = check.decl(PGMINF_PERDDN, module, "fresh", "num", {}, check.num(5));
    EXPECT_EQ(rounds({fresh}, module), 1);
    float value = 0;
    EXPECT_EQ(sdb_variable_read(t()->sdbid, fresh->word[0].sym->data.perid, &value), 0);
    EXPECT_EQ(value, 5);
}

} // namespace
} // namespace vq7

namespace vq7 {
namespace {

// Supplies a procedure and a function as owners, because some statements are judged by the kind of
// routine they stand in.
class StatementChecks : public TypeChecks {
protected:
    StatementChecks()
    {
        routine = check.block(module, PGM_SYM_PROC, "r");
        function = check.block(module, PGM_SYM_FUNC, "f");
        function->type = type(PGM_SYMIKTTYP_NUM);
        // The function symbol now holds the type as well, so the reference is counted to match the
        // release that comes with the symbol.
        pgmsym_ref(t(), function->type);
    }
    // Puts the first operand into word[0] when there is one. Tests fill further words themselves,
    // since their use depends on the kind of statement.
    PGM_INFNODE* statement(int32_t kind, PGM_INFNODE* first = nullptr)
    {
        PGM_INFNODE* node = pgminf_new(t(), kind);
        if (first != nullptr)
            node->word[0].node = first;
        return node;
    }
    // For statements that name a symbol, such as a label or a goto. The node holds its own counted
    // reference.
    PGM_INFNODE* with_symbol(int32_t kind, PGM_SYMBOL* symbol)
    {
        PGM_INFNODE* node = pgminf_new(t(), kind);
        node->word[0].sym = symbol;
        pgmsym_ref(t(), symbol);
        return node;
    }
    // Runs the passes over the statements as the linker does for one routine; the output is kept.
    int run(PGM_SYMBOL* owner, std::vector<PGM_INFNODE*> statements, std::vector<int> passes)
    {
        // A loop node serves as the holder because its word[1] is a statement list. As check keeps
        // it, the statements live until the fixture goes.
        PGM_INFNODE* holder = check.keep(pgminf_new(t(), PGMINF_WHLSMT));
        holder->word[1].list = check.list(std::move(statements));
        // Drops the labels of an earlier run, so that a goto cannot find one belonging to other
        // statements.
        pgmlnk_label_clear(t());
        int status = OK;
        const std::string out = captured_stdout([&] {
            // The passes run in the order given and stop at the first that fails, whose status is
            // returned.
            for (int pass : passes) {
                status = pgmtyp_stmt_list(t(), 0, pass, owner, 1, owner, holder->word[1].list, PGM_CHD_STATEMENTS);
                if (status != OK)
                    break;
            }
        });
        lastOutput = out;
        return status;
    }
    PGM_SYMBOL* routine = nullptr;
    PGM_SYMBOL* function = nullptr;
    std::string lastOutput;
};

// The pass decides whether the list counts as the body or as the error handler. A retry is wrong
// in the body and right in the handler, and a raise with a number is the reverse. The last case
// depends on the owner: a function has to return a value.
TEST_F(StatementChecks, HandlerStatementsBelongToTheErrorHandler)
{
    EXPECT_EQ(run(routine, {statement(PGMINF_RTYSMT)}, {PGMTYP_PASS_BODY}), PGM_TELL_IKTERROR);
    EXPECT_NE(lastOutput.find("Retry only allowed in error handler"), std::string::npos) << lastOutput;
    EXPECT_EQ(run(routine, {statement(PGMINF_RTYSMT)}, {PGMTYP_PASS_ERROR}), 0);
    EXPECT_EQ(run(routine, {statement(PGMINF_RSESMT, check.num(2))}, {PGMTYP_PASS_ERROR}), PGM_TELL_IKTERROR);
    EXPECT_NE(lastOutput.find("Raise in error handler must not have an expression"), std::string::npos);
    EXPECT_EQ(run(routine, {statement(PGMINF_RSESMT, check.num(2))}, {PGMTYP_PASS_BODY}), 0);
    EXPECT_EQ(run(function, {statement(PGMINF_RETSMT)}, {PGMTYP_PASS_BODY}), PGM_TELL_IKTERROR);
    EXPECT_NE(lastOutput.find("Return from function must have an expression"), std::string::npos);
}

TEST_F(StatementChecks, AGotoMayLeaveAListButNotEnterOne)
{
    // The label stands inside the list of the if statement and the goto outside it, so the jump
    // would enter that list halfway. The body pass accepts both statements, and it takes the goto
    // pass to compare their places.
    PGM_SYMBOL* inner = pgmsym_create(t(), routine, PGM_SYM_LABEL, "inner", 1);
    PGM_INFNODE* thenPart = statement(PGMINF_ITESMT, check.boolean(true));
    thenPart->word[1].list = check.list({with_symbol(PGMINF_LABSMT, inner)});
    EXPECT_EQ(run(routine, {with_symbol(PGMINF_GTOSMT, inner), thenPart}, {PGMTYP_PASS_BODY, PGMTYP_PASS_GOTO}),
              PGM_TELL_IKTERROR);
    EXPECT_NE(lastOutput.find("Cannot transfer control into another statement list"), std::string::npos);

    // Here the goto sits in the loop and the label in the list around it. Jumping outwards is
    // allowed.
    PGM_SYMBOL* outer = pgmsym_create(t(), routine, PGM_SYM_LABEL, "outer", 1);
    PGM_INFNODE* loop = statement(PGMINF_WHLSMT, check.boolean(true));
    loop->word[1].list = check.list({with_symbol(PGMINF_GTOSMT, outer)});
    EXPECT_EQ(run(routine, {with_symbol(PGMINF_LABSMT, outer), loop}, {PGMTYP_PASS_BODY, PGMTYP_PASS_GOTO}), 0);
}

TEST_F(StatementChecks, TargetsAndTestedValuesMustFitTheirStatements)
{
    PGM_SYMBOL* local = check.data(routine, PGM_SYM_VAR, "i", type(PGM_SYMIKTTYP_INTNUM));
    // A frame of 1 makes the variable local to the routine. An interrupt number has to be static,
    // so the connect is refused although the type fits.
    local->data.frame = 1;
    PGM_SYMBOL* trap = check.block(module, PGM_SYM_TRAP, "t");
    PGM_INFNODE* connect = statement(PGMINF_CNTSMT, check.name("i", routine));
    connect->word[1].sym = trap;
    pgmsym_ref(t(), trap);
    EXPECT_EQ(run(routine, {connect}, {PGMTYP_PASS_BODY}), PGM_TELL_IKTERROR);
    EXPECT_NE(lastOutput.find("Interrupt number is not static variable reference"), std::string::npos);

    // The target has the right type and the value assigned to it would fit, which leaves its being
    // a constant as the reason for the refusal.
    check.data(module, PGM_SYM_CONST, "x", type(PGM_SYMIKTTYP_NUM))->data.hasValue = 1;
    PGM_INFNODE* assignment = statement(PGMINF_ASSSMT, check.name("x", module));
    assignment->word[2].node = check.num(1);
    EXPECT_EQ(run(routine, {assignment}, {PGMTYP_PASS_BODY}), PGM_TELL_IKTERROR);
    EXPECT_NE(lastOutput.find("Assignment target is read only"), std::string::npos);

    // The case part keeps its values in word[0] and the test statement its parts in word[2]. A
    // case value must have the type of the tested expression, here a string against the number 1.
    PGM_INFNODE* casePart = pgminf_new(t(), PGMINF_CSESMP);
    casePart->word[0].list = check.list({check.num(1)});
    PGM_INFNODE* test = statement(PGMINF_TSTSMT, check.str("s"));
    test->word[2].list = check.list({casePart});
    EXPECT_EQ(run(routine, {test}, {PGMTYP_PASS_BODY}), PGM_TELL_IKTERROR);
    EXPECT_NE(lastOutput.find("Type mismatch of expected type string and type num"), std::string::npos)
        << lastOutput;
}

} // namespace
} // namespace vq7

namespace vq7 {
namespace {

TEST_F(StatementChecks, ACallOfAnUnknownProcedureCompilesQuietlyWithTypedArguments)
{
    check.data(module, PGM_SYM_VAR, "p", type(PGM_SYMIKTTYP_POS));
    PGM_INFNODE* sum = check.op(PGMINF_ADD, check.name("p", module), check.name("p", module));
    PGM_INFNODE* call = check.keep(with_symbol(PGMINF_PRCSMT, pgmsym_reference(t(), check.sys(), "nowhere")));
    // The new reference symbol comes with a count of its own and with_symbol has added another.
    // Giving one back leaves the node as the single holder.
    pgmsym_unref(t(), call->word[0].sym);
    call->word[1].list = check.list({check.arg(sum)});
    const std::string out = captured_stdout([&] { EXPECT_EQ(pgmtyp_stmt_compile(t(), routine, call), OK); });
    EXPECT_EQ(out, "");
    // The procedure is unknown, so no parameter could supply a type. The sum is typed from its own
    // operands all the same.
    EXPECT_EQ(sum->word[0].sym, type(PGM_SYMIKTTYP_POS));
}

TEST_F(StatementChecks, ALateBoundCallNeedsAStringNameAndTypesItsArgumentsAlone)
{
    // The name of the procedure is an expression in word[1] and the arguments are in word[0].
    // Without a known routine there is no parameter type to check against, so the aggregate passes
    // even though it cannot be typed, and the number after it is still typed as num.
    PGM_INFNODE* late = statement(PGMINF_PRESMT);
    late->word[1].node = check.str("p");
    late->word[0].list = check.list({check.arg(check.agg({check.num(1)})), check.arg(check.num(2))});
    EXPECT_EQ(run(routine, {late}, {PGMTYP_PASS_BODY}), OK);
    EXPECT_EQ(late->word[0].list->next->item->word[1].node->word[0].sym, type(PGM_SYMIKTTYP_NUM));

    PGM_INFNODE* numbered = statement(PGMINF_PRESMT);
    numbered->word[1].node = check.num(1);
    EXPECT_EQ(run(routine, {numbered}, {PGMTYP_PASS_BODY}), PGM_TELL_IKTERROR);
    EXPECT_NE(lastOutput.find("Type mismatch of expected type string and type num"), std::string::npos);

    // Leaving the routine open does not excuse the arguments: a name that cannot be found is still
    // an error.
    PGM_INFNODE* unknown = statement(PGMINF_PRESMT);
    unknown->word[1].node = check.str("p");
    unknown->word[0].list = check.list({check.arg(check.name("nowhere"))});
    EXPECT_EQ(run(routine, {unknown}, {PGMTYP_PASS_BODY}), PGM_TELL_IKTERROR);
    EXPECT_NE(lastOutput.find("Reference to unknown entire data object nowhere"), std::string::npos);
}

TEST_F(DeclarationChecks, APersistentsValueIsReadBackIntoItsDeclarationAndReleased)
{
    PGM_INFNODE* declaration = check.decl(PGMINF_PERDDN, module, "kept", "num", {}, check.num(5));
    ASSERT_EQ(rounds({declaration}, module), 1);
    PGM_SYMBOL* persistent = declaration->word[0].sym;
    // Changes the value in the data base behind the declaration, which still says 5 until the
    // refresh.
    const float changed = -7;
    ASSERT_EQ(sdb_variable_write(t()->sdbid, persistent->data.perid, &changed), 0);
    EXPECT_EQ(pgmlnk_pers_refresh(t(), declaration), OK);
    PGM_INFNODE* value = declaration->word[3].node;
    // A negative number is written back as a negation of its positive value, so -7 becomes a NEG
    // node over the literal 7, the same shape as in the trees built above.
    ASSERT_EQ(value->kind, PGMINF_NEG);
    EXPECT_EQ(value->word[1].node->word[1].num, 7);
    // After the release the symbol remains but is cut off from the data base: perid goes back to
    // -1 and the value no longer counts as present.
    pgmlnk_pers_release(t(), persistent);
    EXPECT_EQ(persistent->data.perid, -1);
    EXPECT_EQ(persistent->data.hasValue, 0);
}

} // namespace
} // namespace vq7
