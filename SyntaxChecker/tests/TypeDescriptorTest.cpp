/*
 * Checks how type symbols are built, sized, compared and freed, and how a value is initialised
 * from its type. The fixture puts a few basic types into a small symbol task, and its helpers add
 * records and arrays to that same task. A record gets its layout only after its components are in
 * place, and an array is handled through its outermost level, from which the inner levels are
 * reached by the type link. The tests give arrays back with pgmtyp_free_array but do not free the
 * other symbols themselves.
 */
#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/tests/SymbolTask.h"

#include <gtest/gtest.h>

#include <vector>

namespace vq7 {
namespace {

using testing_support::SymbolTask;

// A scope with hand-made num, string, a semi-value type over num, an alias of num and a record.
class TypeDescriptors : public ::testing::Test {
protected:
    TypeDescriptors()
    {
        // num and str come first because the predefined slots, semi and alias below all point at
        // these two symbols.
        num = atomic("num", PGM_SYMVALTYP_VAL, 4);
        str = atomic("string", PGM_SYMVALTYP_VAL, static_cast<int32_t>(sizeof(PGM_STRVAL)));
        t.task()->predefined[PGM_SYMIKTTYP_NUM] = num;
        t.task()->predefined[PGM_SYMIKTTYP_STRING] = str;
        semi = atomic("signalnum", PGM_SYMVALTYP_SEMIVAL, 4);
        semi->type = num;
        semi->storedSize = 4;
        alias = pgmsym_create(t.task(), t.sys(), PGM_SYM_ALIAS, "count", 1);
        alias->type = num;
        alias->valtyp = PGM_SYMVALTYP_VAL;
    }
    PGM_SYMBOL* atomic(const char* name, int32_t valtyp, int32_t size)
    {
        PGM_SYMBOL* type = pgmsym_create(t.task(), t.sys(), PGM_SYM_ATOMIC, name, 1);
        type->valtyp = valtyp;
        type->size = type->storedSize = size;
        return type;
    }
    PGM_SYMBOL* record(const char* name, std::vector<PGM_SYMBOL*> types)
    {
        PGM_SYMBOL* rec = pgmsym_create(t.task(), t.sys(), PGM_SYM_RECORD, name, 1);
        // The components are created with rec as their parent, so its symbol table is set before
        // the loop starts.
        rec->scope = pgmsym_table_new(t.task(), 0);
        int16_t number = 0;
        for (PGM_SYMBOL* type : types) {
            char componentName[8];
            // Names and component numbers both count from 1: the first pass prints c1 while number
            // is still 0, then stores 1 in comnum.
            snprintf(componentName, sizeof componentName, "c%d", number + 1);
            PGM_SYMBOL* component = pgmsym_create(t.task(), rec, PGM_SYM_COMP, componentName, 1);
            component->type = type;
            component->comp.comnum = ++number;
        }
        // Offsets and the total size follow from the component types, so the layout is computed
        // after the last component is added.
        pgmtyp_record_layout(t.task(), rec);
        return rec;
    }
    PGM_SYMBOL* array(const std::vector<int32_t>& sizes)
    {
        return pgmtyp_make_array(t.task(), t.sys(), num, static_cast<int>(sizes.size()), sizes.data());
    }
    SymbolTask t;
    PGM_SYMBOL* num = nullptr;
    PGM_SYMBOL* str = nullptr;
    PGM_SYMBOL* semi = nullptr;
    PGM_SYMBOL* alias = nullptr;
};

TEST_F(TypeDescriptors, ArrayLevelsAreMadeInnermostFirstWithTheHeaderOnTheOutermost)
{
    const int32_t sizes[] = {2, 3};
    // The inner level is 3 * 4 = 12 bytes. The outer one holds 2 * 12 = 24 bytes of elements plus
    // a 16-byte header, which gives 40; the inner level carries no header.
    PGM_SYMBOL* outer = pgmtyp_make_array(t.task(), t.sys(), num, 2, sizes);
    ASSERT_NE(outer, nullptr);
    PGM_SYMBOL* inner = outer->type;
    EXPECT_STREQ(inner->name, "ARR#1");
    EXPECT_EQ(inner->size, 12);
    EXPECT_EQ(inner->array.ndim, 1);
    EXPECT_STREQ(outer->name, "ARR#2");
    EXPECT_EQ(outer->size, 40);
    EXPECT_EQ(outer->storedSize, 40);
    EXPECT_EQ(outer->array.ndim, 2);
    EXPECT_EQ(outer->array.outermost, 1);
    EXPECT_EQ(pgmtyp_elem_type(t.task(), outer), num);

    // Without sizes the result is an open array, which has another name prefix and size 0 because
    // its length is unknown.
    PGM_SYMBOL* open = pgmtyp_make_array(t.task(), t.sys(), num, 2, nullptr);
    EXPECT_STREQ(open->name, "CAR#2");
    EXPECT_EQ(open->kind, PGM_SYM_OPENARRAY);
    EXPECT_EQ(open->size, 0);
    pgmtyp_free_array(t.task(), &outer);
    pgmtyp_free_array(t.task(), &open);
    EXPECT_EQ(pgmsym_lookup(t.task(), t.sys(), "ARR#2"), nullptr);
}

TEST_F(TypeDescriptors, MakingAndFreeingArraysReturnsTheHeap)
{
    // Each round makes three levels and frees them through the outermost pointer only, so a level
    // left behind would change the heap state.
    const auto before = t.heapState();
    for (int i = 0; i < 3; ++i) {
        PGM_SYMBOL* type = array({4, 5, 6});
        pgmtyp_free_array(t.task(), &type);
    }
    EXPECT_EQ(t.heapState(), before);
}

TEST_F(TypeDescriptors, DimensionsMatchWhenCountsAgreeAndOpenSizesMatchAny)
{
    // A size of 0 stands for an open dimension and matches the 5; the fixed 3 below does not.
    const int32_t open[] = {2, 0};
    const int32_t five[] = {2, 5};
    const int32_t three[] = {2, 3};
    EXPECT_EQ(pgmtyp_dims_match(t.task(), 2, open, 2, five), 1);
    EXPECT_EQ(pgmtyp_dims_match(t.task(), 2, three, 2, five), 0);
    // The first sizes are equal here, so only the differing dimension counts cause the mismatch.
    EXPECT_EQ(pgmtyp_dims_match(t.task(), 1, three, 2, three), 0);
}

TEST_F(TypeDescriptors, EqualityResolvesAliasesArraysAndSemiValuesUnlessStrict)
{
    PGM_SYMBOL* three = array({3});
    PGM_SYMBOL* four = array({4});
    PGM_SYMBOL* star = pgmtyp_make_array(t.task(), t.sys(), num, 1, nullptr);
    PGM_SYMBOL* twoThree = array({2, 3});
    PGM_SYMBOL* threeTwo = array({3, 2});
    // The pair semi and num is listed both ways round and also with strict set, which is what
    // turns their equality off. An alias and an open array stay equal to their counterparts even
    // when strict.
    const struct {
        PGM_SYMBOL* a;
        PGM_SYMBOL* b;
        int strict;
        int equal;
    } cases[] = {{three, star, 1, 1},   {three, four, 0, 0}, {twoThree, threeTwo, 0, 0}, {alias, num, 1, 1},
                 {semi, num, 0, 1},     {num, semi, 0, 1},   {semi, num, 1, 0},          {semi, str, 0, 0},
                 {alias, semi, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(pgmtyp_equal(t.task(), c.a, c.b, c.strict), c.equal) << c.a->name << " " << c.b->name;
    char text[PGM_TYP_TEXTSIZE];
    EXPECT_STREQ(pgmtyp_type_text(t.task(), three, text), "num{}");
    EXPECT_EQ(pgmtyp_match(t.task(), num, semi, 1, 0), 1);
    EXPECT_EQ(pgmtyp_match(t.task(), semi, num, 1, 0), 1);
    // Only the last argument differs from the call above, and it alone makes the semi-value type
    // stop matching num.
    EXPECT_EQ(pgmtyp_match(t.task(), semi, num, 1, 1), 0);
    // The loop variable is a copy of the pointer, so the five locals keep their old values and
    // must not be used after this.
    for (PGM_SYMBOL* type : {three, four, star, twoThree, threeTwo})
        pgmtyp_free_array(t.task(), &type);
}

TEST_F(TypeDescriptors, RecordsArePackedInComponentOrder)
{
    PGM_SYMBOL* rec = record("rec", {num, num, str});
    // Two num components of 4 bytes come first, so the third starts at offset 8 without padding.
    EXPECT_EQ(pgmsym_component(t.task(), rec, 3)->comp.offset, 8);
    EXPECT_EQ(rec->size, 8 + static_cast<int32_t>(sizeof(PGM_STRVAL)));
    EXPECT_EQ(rec->valtyp, PGM_SYMVALTYP_VAL);
    EXPECT_EQ(pgmsym_component_count(t.task(), rec), 3);
    EXPECT_EQ(pgmsym_component(t.task(), alias, 1), nullptr);
}

TEST_F(TypeDescriptors, ValuesAreInitialisedByTheirType)
{
    PGM_SYMBOL* rec = record("rec", {num, str});
    const int32_t sizes[] = {2};
    PGM_SYMBOL* arr = pgmtyp_make_array(t.task(), t.sys(), rec, 1, sizes);
    // The buffer starts zeroed, so the header fields and the string capacity checked below must
    // have been written by the initialisation.
    std::vector<char> value(static_cast<size_t>(arr->size), 0);
    ASSERT_EQ(iktval_init_typed(t.task(), arr, PGM_FORM_VALUE, value.data()), OK);
    const auto* header = reinterpret_cast<const PGM_ARRVAL*>(value.data());
    EXPECT_EQ(header->ndim, 1);
    EXPECT_EQ(header->dim[0], 2);
    EXPECT_EQ(header->elementSize, rec->size);
    // The one-dimensional header takes 12 bytes, then one whole record is skipped. The string lies
    // 4 bytes into the second record, behind its num.
    const char* second = value.data() + 12 + rec->size;
    EXPECT_EQ(reinterpret_cast<const PGM_STRVAL*>(second + 4)->capacity, IKTVAL_STR_CAPACITY);
    pgmtyp_free_array(t.task(), &arr);
}

} // namespace
} // namespace vq7
