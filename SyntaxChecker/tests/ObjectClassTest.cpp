/*
 * Checks the tables that describe a program as numbered object classes and, on a loaded module,
 * which optional parts a node really holds. The table tests pass a null task and so need no
 * program. Two helpers flatten a returned table into a vector that is compared whole, order
 * included. The last test loads source text and walks its node lists down to single declarations
 * and a statement.
 */
#include "SyntaxChecker/pgmobjcls.h"
#include "SyntaxChecker/tests/ConfiguredTask.h"

#include <gtest/gtest.h>

#include <vector>

// The program as objects: classes of node kinds, the parts of each class, and the expansion menus of placeholders.

namespace vq7 {
namespace {

using ObjectClasses = testing_support::ConfiguredTask;

// Keeps only the code of each part, in table order. With a count of 0 the loop never reads parts
// and the result is empty.
std::vector<int> part_codes(PGM_TASK* task, int objectClass)
{
    std::vector<int> codes;
    const PGM_PARTTABLE table = pgm_obj_part_table(task, objectClass);
    for (int32_t n = 0; n < table.count; ++n)
        codes.push_back(table.parts[n].code);
    return codes;
}

std::vector<int> menu(PGM_TASK* task, int placeholderKind)
{
    std::vector<int> classes;
    const PGM_EXPTABLE table = pgm_obj_exp_part_table(task, placeholderKind);
    for (int32_t n = 0; n < table.count; ++n)
        classes.push_back(table.classes[n].objectClass);
    return classes;
}

TEST(ObjectClassTable, NodeKindsBelongToTheirClasses)
{
    // Kinds may share a class, as PGMINF_ADD and PGMINF_SUBEXP do with 33. A kind of -1 gives 0,
    // which is also the class of PGMINF_TASK, so 0 alone does not mean an unknown kind.
    const struct {
        int32_t kind;
        int objectClass;
    } cases[] = {{PGMINF_CONDDN, 4}, {PGMINF_PHR, 1}, {PGMINF_TASK, 0}, {PGMINF_ADD, 33}, {PGMINF_SUBEXP, 33},
                 {PGMINF_PRESMT, 42}, {PGMINF_MOD, 3}, {PGMINF_ALTPAR, 11}, {-1, 0}, {PGMINF_KINDS, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(pgm_obj_class(nullptr, c.kind), c.objectClass) << c.kind;
}

TEST(ObjectClassTable, PartsFollowTheLayoutAndCarryTheirTextNumbers)
{
    EXPECT_EQ(part_codes(nullptr, 7), (std::vector<int>{9, 10, 6, 13, 7, 14, 16, 1}));
    EXPECT_EQ(part_codes(nullptr, 8), (std::vector<int>{9, 6, 13, 7, 14, 15, 16, 1}));
    // The index is the zero-based position in the layout above: code 10 stands second in class 7,
    // hence 1, and is missing from class 8, hence -1.
    EXPECT_EQ(pgm_obj_part_index(nullptr, 7, 10), 1);
    EXPECT_EQ(pgm_obj_part_index(nullptr, 8, 10), -1);
    EXPECT_EQ(pgm_obj_part_table(nullptr, 7).text, 800);
    EXPECT_EQ(pgm_obj_part_table(nullptr, 7).parts[1].text, 802);
    EXPECT_EQ(pgm_obj_part_table(nullptr, 17).text, 4200);
    EXPECT_EQ(pgm_obj_part_table(nullptr, 27).parts[1].text, 2702);
    EXPECT_EQ(pgm_obj_part_table(nullptr, 43).text, 0);
    EXPECT_EQ(pgm_obj_part_table(nullptr, 3).parts[5].flags, PGM_PART_LIST | PGM_PART_EMPTY | PGM_PART_BYNAME);
}

TEST(ObjectClassTable, ExpansionMenusListTheirClassesInOrder)
{
    const std::vector<int> statements = menu(nullptr, 5);
    // Calling back() on an empty vector is undefined, so a wrong size must stop the test here.
    ASSERT_EQ(statements.size(), 17u);
    EXPECT_EQ(statements.back(), 41);
    EXPECT_EQ(menu(nullptr, 6), (std::vector<int>{14, 15, 16, 17, 18, 19, 20, 21, 27, 42}));
    EXPECT_EQ(menu(nullptr, 12), (std::vector<int>{34}));
    EXPECT_EQ(menu(nullptr, 17), (std::vector<int>{39}));
    EXPECT_EQ(menu(nullptr, 20), (std::vector<int>{44, 43, 41}));
    EXPECT_EQ(pgm_obj_exp_part_index(nullptr, 2, 8), 1);
    EXPECT_EQ(pgm_obj_exp_part_index(nullptr, 6, 13), -1);
    EXPECT_EQ(pgm_obj_exp_part_table(nullptr, 1).classes[0].text, 10000);
}

TEST_F(ObjectClasses, PartsHeldOnlySometimesDependOnTheNode)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE m\n  CONST num c:=1;\n  VAR num v;\n  LOCAL VAR num w{2}:=[1,2];\n"
                                 "  PROC p(VAR num a)\n    IF a>0 THEN\n    ELSE\n    ENDIF\n  ENDPROC\nENDMODULE\n"));
    // The list follows source order, so c, v and w are reached by stepping along next; reordering
    // the declarations would change what each pointer stands for.
    PGM_INFCELL* data = module(1)->word[2].list;
    PGM_INFNODE* constant = data->item;
    PGM_INFNODE* variable = data->next->item;
    PGM_INFNODE* local = data->next->next->item;
    EXPECT_EQ(pgm_obj_has_part(m_task, constant, 12), 1);
    EXPECT_EQ(pgm_obj_has_part(m_task, variable, 12), 0);
    EXPECT_EQ(pgm_obj_has_part(m_task, variable, 9), 0);
    EXPECT_EQ(pgm_obj_has_part(m_task, local, 9), 1);
    EXPECT_EQ(pgm_obj_has_part(m_task, local, 11), 1);
    EXPECT_EQ(pgm_obj_has_part(m_task, variable, 33), 0);
    PGM_INFNODE* routine = module(1)->word[3].list->item;
    PGM_INFNODE* parameter = routine->word[2].list->item;
    EXPECT_EQ(pgm_obj_has_part(m_task, parameter, 17), 1);
    EXPECT_EQ(pgm_obj_has_part(m_task, parameter, 18), 0);
    EXPECT_EQ(pgm_obj_has_part(m_task, routine, 7), 0);
    EXPECT_EQ(pgm_obj_has_part(m_task, routine, 16), 0);
    PGM_INFNODE* ifStatement = routine->word[4].list->item;
    EXPECT_EQ(pgm_obj_has_part(m_task, ifStatement, 16), 1);
    EXPECT_EQ(pgm_obj_has_part(m_task, ifStatement, 23), 0);
    PGM_INFWORD* slot = nullptr;
    PGM_SYMBOL* holder = nullptr;
    PGM_INFCELL* head = nullptr;
    // The part comes back through the output that fits it: the list head for code 11, a symbol for
    // code 6.
    ASSERT_EQ(pgm_obj_part_slot(m_task, local, 11, &slot, &holder, &head), 1);
    EXPECT_EQ(head, local->word[2].list);
    ASSERT_EQ(pgm_obj_part_slot(m_task, local, 6, &slot, &holder, &head), 1);
    EXPECT_STREQ(holder->name, "w");
    EXPECT_EQ(pgm_obj_part_slot(m_task, variable, 12, &slot, &holder, &head), 0);
}

} // namespace
} // namespace vq7
