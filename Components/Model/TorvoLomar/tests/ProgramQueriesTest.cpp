/*
 * Drives a program object through its queries and structural edits and checks the returned status
 * together with the object handed back. Most tests load a fixture module file; the line-object
 * test needs only an empty program. A query that finds nothing still succeeds, so the tests tell a
 * hit from a miss by whether the out pointer was filled. Tests that delete a module or rebuild the
 * tree work on a copy of the fixture, the others load it in place.
 */
#include "Shared/Testing/RegisteredProgram.h"

namespace torvolomartest {

namespace {

using namespace TORVOLOMARLib;

class ProgramQueries : public RegisteredProgram {};

// The item must not be null, so callers that may hold an empty result test it first.
std::string nameOf(IItem* item)
{
    BSTR name;
    item->get_Name(&name);
    return utf8(name);
}

// The -1 start value stays if the getter writes nothing; the tables use the same number for "no
// item".
LONG typeOf(IItem* item)
{
    LONG type = -1;
    item->get_Type(&type);
    return type;
}

TEST_F(ProgramQueries, GetFindsModulesWithoutRegardToCaseAndTheirDataAndRoutines)
{
    const auto program = loaded(dataFolder / "Resync.mod");
    struct Case {
        const char16_t* name;
        const char* found;
        LONG type;
    };
    // Lookup ignores case but the item keeps the spelling of its declaration: "mainmodule" answers
    // "MainModule". The last row expects no item, shown as an empty name and -1.
    const Case cases[] = {
        {u"mainmodule", "MainModule", typeModule}, {u"second", "second", typeRoutine},
        {u"VOTHER", "vOther", typeData},           {u"nothing", "", -1},
    };
    for (const Case& c : cases) {
        com::ComPtr<IItem> item;
        EXPECT_EQ(program->Get(BSTR(c.name), item.put()), S_OK);
        EXPECT_EQ(item ? nameOf(item.get()) : "", c.found);
        if (item) {
            EXPECT_EQ(typeOf(item.get()), c.type);
        }
    }
    // More than one module declares p10, so the name alone cannot show which one answered; the
    // line number does.
    com::ComPtr<IItem> p10;
    program->Get(BSTR(u"p10"), p10.put());
    ASSERT_TRUE(p10);
    LONG line = -1;
    p10->get_Line(&line);
    EXPECT_EQ(line, 2) << "the module first in enumeration order answers";
    EXPECT_EQ(program->Get(BSTR(u"p10"), nullptr), E_POINTER);
}

TEST_F(ProgramQueries, GetLineObjectMakesAFreeItemOfADeclarationOrInstructionLine)
{
    const auto program = create<IProgram>("TorvoLomar.Program");
    struct Case {
        const char16_t* line;
        LONG type;
    };
    // The leading blanks belong to the input. A comment, a module header and an empty line are
    // neither declaration nor instruction: the call succeeds and leaves the pointer empty.
    const Case cases[] = {
        {u"    WaitTime 1;", typeInstruction},
        {u"  VAR speeddata vFast:=[1000,500,5000,1000];", typeData},
        {u"! comment", -1},
        {u"MODULE Main", -1},
        {u"", -1},
    };
    for (const Case& c : cases) {
        com::ComPtr<IItem> item;
        EXPECT_EQ(program->GetLineObject(BSTR(c.line), item.put()), S_OK);
        EXPECT_EQ(item ? typeOf(item.get()) : -1, c.type) << utf8(BSTR(c.line));
        if (!item)
            continue;
        // Starts at 0 rather than -1, because -1 is the expected answer here and must come from
        // the getter.
        LONG line = 0;
        item->get_Line(&line);
        EXPECT_EQ(line, -1);
        com::ComPtr<IItem> parent;
        item->get_Parent(parent.put());
        EXPECT_FALSE(parent);
    }
    EXPECT_EQ(program->GetLineObject(BSTR(u"    WaitTime 1;"), nullptr), E_POINTER);
}

TEST_F(ProgramQueries, AllDataOfMergesTheModulesKeepingOneItemPerName)
{
    const auto program = loaded(dataFolder / "Resync.mod");
    struct Case {
        const char16_t* type;
        std::vector<std::string> names;
    };
    // The type name matches in any case, and the vectors compare in order, so vOther has to come
    // before vSlow. A type nobody declares gives an empty collection, not an error.
    const Case cases[] = {
        {u"robtarget", {"p10"}},
        {u"SPEEDDATA", {"vOther", "vSlow"}},
        {u"tooldata", {}},
    };
    for (const Case& c : cases) {
        com::ComPtr<IDataCollection> data;
        ASSERT_EQ(program->AllDataOf(BSTR(c.type), data.put()), S_OK);
        LONG count = 0;
        data->get_Count(&count);
        std::vector<std::string> names;
        // The collection counts from 1: with two items the valid indexes are 1 and 2.
        for (LONG index = 1; index <= count; ++index) {
            com::ComPtr<IData> item;
            data->get_Item(VARIANT(index), item.put());
            names.push_back(nameOf(item.get()));
        }
        EXPECT_EQ(names, c.names) << utf8(BSTR(c.type));
    }
    com::ComPtr<IDataCollection> data;
    // An empty type name and a null out pointer both answer E_PENDING here, unlike Get, which
    // answers E_POINTER for null.
    EXPECT_EQ(program->AllDataOf(BSTR(u""), data.put()), E_PENDING);
    EXPECT_EQ(program->AllDataOf(BSTR(u"robtarget"), nullptr), E_PENDING);
}

TEST_F(ProgramQueries, StructuralEditsAnswerAsDocumented)
{
    const auto program = loaded(dataFolder / "Resync.mod");
    com::ComPtr<IModule> module;
    // The null check comes before the refusal: a usable out pointer gets E_NOTIMPL, a null one
    // E_POINTER.
    EXPECT_EQ(program->NewModule(BSTR(u"New"), module.put()), E_NOTIMPL);
    EXPECT_EQ(program->NewModule(BSTR(u"New"), nullptr), E_POINTER);
    // Deleting a name that no module has counts as success.
    EXPECT_EQ(program->DeleteModule(BSTR(u"NoSuchModule")), S_OK);
    EXPECT_EQ(program->PrintDebug(0), S_OK);
    const auto routine = routineOf(moduleOf(program.get(), u"MainModule").get(), u"main");
    // A routine that does belong to the program is still refused, so a valid item of the wrong
    // kind gives E_INVALIDARG.
    EXPECT_EQ(program->_DeleteItem(routine.get()), E_INVALIDARG);
    EXPECT_EQ(program->_DeleteItem(nullptr), E_POINTER);
    EXPECT_EQ(program->GetContext(3, nullptr), E_POINTER);
}

// The module's lines go and nothing beyond them, whether or not the program follows its editor; the
// modules after it move up once.
TEST_F(ProgramQueries, DeletingAModuleRemovesItsLinesAndMovesTheRestUpOnce)
{
    // Each pass loads its own copy, since the deletion of the first pass would leave nothing for
    // the second to delete.
    for (const bool following : {false, true}) {
        const auto program = loaded(copyOfFixture("Resync.mod"));
        const auto editor = editorOf(program.get());
        if (following) {
            // Once attached, the program can also hear of the deletion through the editor's
            // events. Counting it twice would put the Other module on the wrong lines.
            ASSERT_EQ(program->put_pUnkEditor(editor.get()), S_OK);
        }
        const auto lines = linesOf(program.get());
        EXPECT_EQ(program->DeleteModule(BSTR(u"MainModule")), S_OK);
        EXPECT_EQ(linesOf(program.get()), std::vector<std::string>(lines.begin() + 16, lines.end())) << following;
        EXPECT_EQ(dump(program.get()),
                  "module Other lines 0-3\n"
                  "  data p10 kind 3 at 2: \"  PERS robtarget "
                  "p10:=[[40,50,60],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];\"\n"
                  "  data vOther kind 3 at 1: \"  VAR speeddata vOther:=[300,500,5000,1000];\"\n")
            << following;
    }
}

// A module a client kept from before the tree was rebuilt no longer stands for the lines it remembers.
TEST_F(ProgramQueries, AModuleTheProgramNoLongerHoldsIsNotDeleted)
{
    const auto program = loaded(copyOfFixture("Resync.mod"));
    const auto stale = moduleOf(program.get(), u"Other");
    // The held pointer keeps the old module object alive, but the rebuilt tree has a new object
    // for the same name.
    ASSERT_EQ(program->ReSyncAll(), S_OK);
    const auto lines = linesOf(program.get());
    EXPECT_EQ(program->_DeleteItem(stale.get()), E_INVALIDARG);
    EXPECT_EQ(linesOf(program.get()), lines);
    // A module of that name is still there, so the refusal rests on which object was passed and
    // not on its name.
    EXPECT_TRUE(moduleOf(program.get(), u"Other"));
}

} // namespace

} // namespace torvolomartest
