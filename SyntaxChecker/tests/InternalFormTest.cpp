/*
 * Builds small program trees by hand on a task's heap and checks how they are searched,
 * classified, spelled from values and released. A fixture makes the few types, one record and one
 * variable the trees refer to, and its helpers wrap node creation. Nodes come from the task's heap
 * and count the symbols they name, so a typical test builds a tree, asks questions about it, frees
 * it from the root and then compares heap state or reference counts. A heap comparison holds only
 * if everything made after the first reading is gone before the second.
 */
#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/pgminf.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/tests/SymbolTask.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vq7 {
namespace {

using testing_support::SymbolTask;

// Hand-made num, bool, string, a semi-value type over num and a record of two num, as the basic archive has them.
class InternalForm : public ::testing::Test {
protected:
    // The heap size is a parameter because the deep-chain fixture needs far more room than the
    // default 400000 bytes.
    explicit InternalForm(uint32_t heapBytes = 400000)
        : t(false, heapBytes)
    {
        num = atomic("num", PGM_SYMIKTTYP_NUM, PGM_SYMVALTYP_VAL, 4);
        boolean = atomic("bool", PGM_SYMIKTTYP_BOOL, PGM_SYMVALTYP_VAL, 4);
        str = atomic("string", PGM_SYMIKTTYP_STRING, PGM_SYMVALTYP_VAL, static_cast<int32_t>(sizeof(PGM_STRVAL)));
        semi = atomic("signalnum", 0, PGM_SYMVALTYP_SEMIVAL, 4);
        semi->type = num;
        pair = pgmsym_create(t.task(), t.sys(), PGM_SYM_RECORD, "pair", 1);
        pair->scope = pgmsym_table_new(t.task(), 0);
        for (int16_t n = 1; n <= 2; ++n) {
            PGM_SYMBOL* component = pgmsym_create(t.task(), pair, PGM_SYM_COMP, n == 1 ? "a" : "b", 1);
            component->type = num;
            component->comp.comnum = n;
        }
        // The layout is computed from the components, so both must already have their type and
        // number. Two num of 4 bytes give the size 8 that blockLiteral allocates and that the
        // value block test expects.
        pgmtyp_record_layout(t.task(), pair);
        variable = pgmsym_create(t.task(), t.sys(), PGM_SYM_VAR, "v", 1);
    }
    PGM_SYMBOL* atomic(const char* name, int32_t code, int32_t valtyp, int32_t size)
    {
        PGM_SYMBOL* type = pgmsym_create(t.task(), t.sys(), PGM_SYM_ATOMIC, name, 1);
        type->valtyp = valtyp;
        type->size = type->storedSize = size;
        // Code 0 stands for no predefined slot. The semi-value type uses it, so it can be reached
        // only through the fixture's own pointer.
        if (code != 0)
            t.task()->predefined[code] = type;
        return type;
    }
    PGM_INFNODE* numLiteral(float value)
    {
        PGM_INFWORD word{};
        word.num = value;
        return pgminf_literal(t.task(), num, word);
    }
    // The block must come from the task's heap, because the literal takes it over and freeing the
    // literal gives it back. It has exactly the type's size, so the record must have been laid out
    // before.
    PGM_INFNODE* blockLiteral(PGM_SYMBOL* type)
    {
        PGM_INFWORD word{};
        word.block = pgm_heap_alloc(t.task(), static_cast<uint32_t>(type->size));
        memset(word.block, 0, static_cast<size_t>(type->size));
        return pgminf_literal(t.task(), type, word);
    }
    // The items end up in the aggregate's own list in the order given, and they are freed with it.
    // An item must therefore not be freed separately or put into a second tree.
    PGM_INFNODE* aggregate(std::initializer_list<PGM_INFNODE*> items)
    {
        PGM_INFNODE* node = pgminf_new(t.task(), PGMINF_AGG);
        for (PGM_INFNODE* item : items)
            pgminf_append(t.task(), &node->word[2].list, item);
        return node;
    }
    SymbolTask t;
    PGM_SYMBOL* num = nullptr;
    PGM_SYMBOL* boolean = nullptr;
    PGM_SYMBOL* str = nullptr;
    PGM_SYMBOL* semi = nullptr;
    PGM_SYMBOL* pair = nullptr;
    PGM_SYMBOL* variable = nullptr;
};

// The chain test makes 200000 operators, 200000 literals and one name, or 400001 nodes. 16 << 20
// is 16777216 bytes, which leaves about 41 bytes for each node.
class DeepInternalForm : public InternalForm {
protected:
    DeepInternalForm()
        : InternalForm(16u << 20)
    {
    }
};

// Each new operator takes the whole previous tree as its left operand, so the tree is 200000
// levels deep. A walk that called itself once per level would need as many stack frames.
TEST_F(DeepInternalForm, AChainOf200000OperatorsIsWalkedAndReleasedWithoutRecursion)
{
    const auto before = t.heapState();
    PGM_INFNODE* leaf = pgminf_name(t.task(), variable);
    PGM_INFNODE* tree = leaf;
    PGM_INFNODE* firstOperator = nullptr;
    for (int i = 0; i < 200000; ++i) {
        tree = pgminf_binary(t.task(), PGMINF_ADD, tree, numLiteral(1));
        ASSERT_NE(tree, nullptr) << i;
        // The first operator ends up deepest, directly above the leaf. Finding it as the leaf's
        // parent from the root makes the search go down the entire left side.
        if (firstOperator == nullptr)
            firstOperator = tree;
    }
    EXPECT_EQ(pgminf_find_parent(t.task(), tree, leaf), firstOperator);
    // One count belongs to the variable's creation and one to the name node in the tree. Freeing
    // the tree must give back just the second, which leaves 1.
    EXPECT_EQ(pgmsym_refcount(t.task(), variable), 2);
    pgminf_free(t.task(), &tree);
    EXPECT_EQ(tree, nullptr);
    EXPECT_EQ(pgmsym_refcount(t.task(), variable), 1);
    EXPECT_EQ(pgmsym_refcount(t.task(), num), 1);
    EXPECT_EQ(t.heapState(), before);
}

TEST_F(InternalForm, LiteralsReturnTheirValueBlockOnlyWhenTheirTypeHasOne)
{
    // The block column is the expected size, with 0 for types whose value fits in the literal's
    // own word. The semi-value type over num belongs to these, while the record needs 2 * 4 = 8
    // bytes.
    const struct {
        PGM_SYMBOL* type;
        uint32_t block;
    } cases[] = {{num, 0}, {boolean, 0}, {semi, 0}, {pair, 8}, {str, sizeof(PGM_STRVAL)}};
    for (const auto& c : cases) {
        uint32_t size = 0;
        EXPECT_EQ(pgminf_value_block(t.task(), c.type, &size), c.block != 0 ? 1 : 0) << c.type->name;
        EXPECT_EQ(size, c.block) << c.type->name;
    }
    const auto before = t.heapState();
    PGM_INFNODE* literal = blockLiteral(pair);
    pgminf_free(t.task(), &literal);
    // This literal carries a number in its word instead of a block, so freeing it must release the
    // node and nothing more.
    PGM_INFWORD word{};
    word.num = 2;
    literal = pgminf_literal(t.task(), semi, word);
    pgminf_free(t.task(), &literal);
    EXPECT_EQ(t.heapState(), before);
}

TEST_F(InternalForm, StaticAggregatesHoldOnlyLiteralsAndNegatedNumLiterals)
{
    // The negated literal sits one aggregate deeper, so the answer has to come from the nested
    // levels too. The next tree has the same shape with a name in that place, which alone turns
    // the result to 0.
    PGM_INFNODE* nested = aggregate({numLiteral(1), aggregate({pgminf_unary(t.task(), PGMINF_NEG, numLiteral(2))})});
    EXPECT_EQ(pgminf_all_static(t.task(), nested), 1);
    PGM_INFNODE* withName = aggregate({numLiteral(1), aggregate({pgminf_name(t.task(), variable)})});
    EXPECT_EQ(pgminf_all_static(t.task(), withName), 0);
    PGM_INFNODE* negatedString = aggregate({pgminf_unary(t.task(), PGMINF_NEG, blockLiteral(str))});
    EXPECT_EQ(pgminf_all_static(t.task(), negatedString), 0);
    PGM_INFNODE* call = aggregate({pgminf_new(t.task(), PGMINF_FCALL)});
    EXPECT_EQ(pgminf_all_static(t.task(), call), 0);
    // The loop variable is a copy, so only the copy is cleared. The four locals keep their old
    // addresses and must not be used after this loop.
    for (PGM_INFNODE* tree : {nested, withName, negatedString, call})
        pgminf_free(t.task(), &tree);
}

TEST_F(InternalForm, TheNameUnderIndexesAndComponentsIsFoundButNotThroughParentheses)
{
    PGM_INFNODE* name = pgminf_name(t.task(), variable);
    PGM_INFNODE* indexed = pgminf_new(t.task(), PGMINF_IDX);
    // Word 1 holds what is indexed or selected from, and word 2 the index list or the component.
    // The tree reads from the outside in: component, index, name.
    indexed->word[1].node = name;
    pgminf_append(t.task(), &indexed->word[2].list, numLiteral(1));
    PGM_INFNODE* component = pgminf_new(t.task(), PGMINF_COMP);
    component->word[1].node = indexed;
    EXPECT_EQ(pgminf_find_kind20(t.task(), component), name);
    // The parent is the node directly above the name, so the index node is expected and not the
    // component at the root.
    EXPECT_EQ(pgminf_find_parent(t.task(), component, name), indexed);
    PGM_SYMBOL* x = pgmsym_component(t.task(), pair, 1);
    // The component symbol is put into the node by hand, so the count that goes with the node's
    // pointer is taken by hand as well.
    pgmsym_ref(t.task(), x);
    component->word[2].sym = x;
    char text[PGM_TYP_TEXTSIZE];
    // Each text describes just the node asked for: the index node shows its name with empty
    // braces, the component only its own part without what stands before it, and a literal
    // nothing.
    EXPECT_STREQ(pgmtyp_expr_text(t.task(), name, text), "v");
    EXPECT_STREQ(pgmtyp_expr_text(t.task(), indexed, text), "v{}");
    EXPECT_STREQ(pgmtyp_expr_text(t.task(), component, text), ".a");
    EXPECT_STREQ(pgmtyp_expr_text(t.task(), indexed->word[2].list->item, text), "");

    PGM_INFNODE* bracketed = pgminf_new(t.task(), PGMINF_COMP);
    bracketed->word[1].node = pgminf_unary(t.task(), PGMINF_SUBEXP, pgminf_name(t.task(), variable));
    EXPECT_EQ(pgminf_find_kind20(t.task(), bracketed), nullptr);
    pgminf_free(t.task(), &component);
    pgminf_free(t.task(), &bracketed);
}

TEST_F(InternalForm, ValuesAreSpelledBackAsLiteralsAndAggregates)
{
    const auto before = t.heapState();
    const float negative = -2.5f;
    PGM_INFNODE* spelled = pgminf_from_value(t.task(), &negative, num);
    ASSERT_NE(spelled, nullptr);
    // A negative num is spelled as a negation over a positive literal: -2.5 becomes a NEG node
    // whose operand holds 2.5. That form still counts as static.
    EXPECT_EQ(spelled->kind, PGMINF_NEG);
    EXPECT_EQ(spelled->word[1].node->word[1].num, 2.5f);
    EXPECT_EQ(pgminf_is_static(t.task(), spelled), 1);
    pgminf_free(t.task(), &spelled);

    // The array has the record's layout, a at byte 0 and b at byte 4, so the second list item is
    // spelled from -3 and must be a negation.
    const float values[] = {1, -3};
    spelled = pgminf_from_value(t.task(), values, pair);
    ASSERT_NE(spelled, nullptr);
    EXPECT_EQ(spelled->kind, PGMINF_AGG);
    EXPECT_EQ(spelled->word[2].list->next->item->kind, PGMINF_NEG);
    pgminf_free(t.task(), &spelled);

    PGM_SYMBOL* empty = pgmsym_create(t.task(), t.sys(), PGM_SYM_RECORD, "empty", 1);
    empty->scope = pgmsym_table_new(t.task(), 0);
    // A record without components still gives an aggregate node, with a null list. A null result
    // would mean failure, so the two must stay distinct.
    spelled = pgminf_from_value(t.task(), values, empty);
    ASSERT_NE(spelled, nullptr);
    EXPECT_EQ(spelled->word[2].list, nullptr);
    pgminf_free(t.task(), &spelled);

    PGM_STRVAL text;
    iktval_strinit(&text);
    iktval_setstrval(&text, 2, 0, "hi");
    iktval_setstrlen(&text, 2);
    spelled = pgminf_from_value(t.task(), &text, str);
    ASSERT_NE(spelled, nullptr);
    // The literal must own a copy of the value. If it pointed at the local variable, freeing the
    // tree would hand a stack address to the heap.
    EXPECT_NE(spelled->word[1].block, static_cast<void*>(&text));
    EXPECT_EQ(memcmp(spelled->word[1].block, &text, sizeof text), 0);
    pgminf_free(t.task(), &spelled);
    // The empty record was created after the first heap reading, so it has to go before the second
    // one.
    pgmsym_remove(t.task(), t.sys(), empty);
    EXPECT_EQ(t.heapState(), before);
}

TEST_F(InternalForm, DeclarationsThatNameASymbolAreFoundThroughTheScopeChain)
{
    PGM_SYMBOL* module = t.module("mod1", 1);
    PGM_SYMBOL* routine = pgmsym_create(t.task(), module, PGM_SYM_PROC, "main", 1);
    routine->scope = pgmsym_table_new(t.task(), 0);
    PGM_SYMBOL* limit = pgmsym_create(t.task(), module, PGM_SYM_CONST, "limit", 1);
    PGM_SYMBOL* local = pgmsym_create(t.task(), routine, PGM_SYM_VAR, "local", 1);

    PGM_INFNODE* declaration = pgminf_new(t.task(), PGMINF_VARDDN);
    declaration->word[0].sym = local;
    pgmsym_ref(t.task(), local);
    // The reference is made from the system scope and in other letter case, while the constant
    // lives in the module. The tree therefore holds a different symbol than limit, and the match
    // has to be found by name from the routine outwards.
    PGM_SYMBOL* byName = pgmsym_reference(t.task(), t.sys(), "LIMIT");
    declaration->word[3].node = pgminf_binary(t.task(), PGMINF_ADD, numLiteral(1), pgminf_name(t.task(), byName));
    // This drops the test's own count, and the name node keeps the one it took.
    pgmsym_release(t.task(), &byName);
    PGM_INFNODE* routineNode = pgminf_new(t.task(), PGMINF_PRCRDN);
    routineNode->word[0].sym = routine;
    pgmsym_ref(t.task(), routine);
    routine->node = routineNode;
    pgminf_append(t.task(), &routineNode->word[3].list, declaration);

    EXPECT_EQ(pgminf_decl_uses(t.task(), routine, limit, 0), 1);
    EXPECT_EQ(pgminf_decl_uses(t.task(), routine, variable, 0), 0);
    // Only the kind changes here, so the result 0 shows that the declaration's kind decides
    // whether its expression is searched. The kind is put back before the free so that the node is
    // released as what it was built as.
    declaration->kind = PGMINF_PERDDN;
    EXPECT_EQ(pgminf_decl_uses(t.task(), routine, limit, 0), 0);
    declaration->kind = PGMINF_VARDDN;
    pgminf_free(t.task(), &routineNode);
    // Freeing the routine's node also clears the symbol's pointer back to it, so the symbol is not
    // left with the address of a released node.
    EXPECT_EQ(routine->node, nullptr);
    EXPECT_EQ(pgmsym_refcount(t.task(), routine), 1);
}

TEST_F(InternalForm, ALateBoundCallReleasesItsPerTaskArgumentLists)
{
    const auto before = t.heapState();
    PGM_INFNODE* call = pgminf_new(t.task(), PGMINF_PRESMT);
    call->word[1].node = blockLiteral(str);
    pgminf_append(t.task(), &call->word[0].list, numLiteral(1));
    call->word[2].integer = 1;
    // Every list slot from the first task list to the last word gets an item of its own, so a slot
    // that the release skipped would show up as missing heap bytes.
    for (int slot = PGMINF_PRESMT_TASKLISTS; slot < PGMINF_MAXWORDS; ++slot)
        pgminf_append(t.task(), &call->word[slot].list, numLiteral(static_cast<float>(slot)));
    pgminf_free(t.task(), &call);
    EXPECT_EQ(t.heapState(), before);
}

} // namespace
} // namespace vq7
