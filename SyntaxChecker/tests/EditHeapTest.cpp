/*
 * Puts a program through named edit sequences and checks that the task's heap ends up as it was
 * before. Each run takes one snapshot of the heap before the task is configured and another before
 * the program is loaded. It then loads, optionally links and initialises, and applies the
 * sequence. Erasing with the cut buffers cleared must lead back to the second snapshot, and
 * freeing the task must lead back to the first. The sequences are lambdas that drive the fixture
 * through its public helpers. They share the task's current edit position and its numbered
 * buffers, so the order of their calls matters.
 */
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tests/HeapState.h"
#include "SyntaxChecker/tests/ObjectEditFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>

namespace vq7::testing_support {
namespace {

// The sequences find their objects by the names declared here, so renaming or removing one breaks
// the edits that look for it. Some relations matter too: two is of type twin, twin is an alias of
// pair, and q has parameters, data and an error handler at once.
const char* const kHeapEditedProgram = "MODULE m\n"
                             "  RECORD pair\n"
                             "    num a;\n"
                             "    num b;\n"
                             "  ENDRECORD\n"
                             "  ALIAS pair twin;\n"
                             "  LOCAL ALIAS bool flag;\n"
                             "  CONST num c := 3;\n"
                             "  VAR num v := 1;\n"
                             "  LOCAL VAR num row{4};\n"
                             "  PERS num p := 4;\n"
                             "  VAR twin two{2};\n"
                             "  VAR intnum signal;\n"
                             "  PROC main()\n"
                             "    VAR num i;\n"
                             "    VAR num list{3};\n"
                             "    FOR k FROM 1 TO 3 DO\n"
                             "      list{k} := f(k);\n"
                             "    ENDFOR\n"
                             "  again:\n"
                             "    IF i < 2 GOTO again;\n"
                             "    TEST i\n"
                             "    CASE 1:\n"
                             "      i := 2;\n"
                             "    DEFAULT:\n"
                             "      q v, list;\n"
                             "    ENDTEST\n"
                             "  ENDPROC\n"
                             "  FUNC num f(num a, \\switch twice)\n"
                             "    RETURN a + 1;\n"
                             "  ENDFUNC\n"
                             "  LOCAL PROC q(VAR num x, num y{*})\n"
                             "    VAR num tmp{2};\n"
                             "    VAR pair duo;\n"
                             "    x := y{1} + tmp{1} + duo.a;\n"
                             "  ERROR\n"
                             "    RETURN;\n"
                             "  ENDPROC\n"
                             "  TRAP t\n"
                             "    v := 0;\n"
                             "  ENDTRAP\n"
                             "ENDMODULE\n";

// The program as loaded, or linked and initialised (its data with values, its persistents in the data base).
enum class ProgramStage { Loaded, Linked };

// How the objects left in the cut buffers are given back.
enum class Release { ClearBuffersAndErase, FreeTask };

// Declared ahead because EditSequence takes a pointer to the class, while the class needs the
// complete EditSequence for its test parameter.
class EditHeap;

// The edit returns void, so the ASSERT macros can be used inside it. They leave only the lambda,
// which is why the test has to ask for fatal failures after the call.
struct EditSequence {
    const char* name;
    std::function<void(EditHeap*)> edit;
};

// GoogleTest finds this overload by the argument's namespace and shows the sequence's name as the
// parameter value instead of its raw bytes.
void PrintTo(const EditSequence& sequence, std::ostream* out)
{
    *out << sequence.name;
}

// The using-declarations make these members public, because the lambdas in kSequences and cutEach
// are not members of the class and could not call protected ones.
class EditHeap : public ObjectEditFixture,
                 public ::testing::WithParamInterface<std::tuple<EditSequence, ProgramStage, Release>> {
public:
    using ObjectEditFixture::cut;
    using ObjectEditFixture::insert;
    using ObjectEditFixture::modify;
    using ObjectEditFixture::position;
    using ObjectEditFixture::paste;
    using ObjectEditFixture::placeholderAfter;
    using ObjectEditFixture::toElement;

    // Applies an edit given as program text at the current position, which the caller must have
    // set before. Text longer than the request's field is cut off by snprintf. The result goes
    // back unchecked, so each caller decides whether only OK will do or a higher result is
    // accepted too.
    int text(int32_t code, const char* objectText)
    {
        PGM_OBJSETREQ request {};
        request.code = code;
        request.overlay = 1;
        std::snprintf(request.text, sizeof request.text, "%s", objectText);
        return pgm_obj_set(m_task, &request);
    }

    // Lets a sequence link the edited program itself, since the task pointer is not public.
    int link() { return pgm_task_link(m_task, 0, nullptr); }

    // Cut or copied into the buffer, whatever it held before given back first.
    void take(const char* routine, int32_t part, const char* name, int32_t buffer, int copy = 0)
    {
        // A null routine looks for the name in a part of module m itself, otherwise in that part
        // of the named routine.
        ASSERT_NO_FATAL_FAILURE(toElement("m", routine, part, 0, name));
        // Results above OK are accepted because a cut also reports where the position went once
        // the object was gone.
        ASSERT_GE(cut(buffer, copy), OK) << name;
    }

    // The declaration's own name replaced.
    void rename(const char* routine, int32_t part, const char* name, const char* newName)
    {
        // Moves first to the declaration and then down to its name, so that the text replaces the
        // name alone and not the whole declaration. Uses of the old name elsewhere are not touched
        // by this helper.
        ASSERT_NO_FATAL_FAILURE(toElement("m", routine, part, 0, name));
        ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_NAM), OK);
        ASSERT_GE(text(PGM_OBJSET_REPLACE_TEXT, newName), OK) << name;
    }

    // Pasted on a new placeholder after the element.
    void pasteAfter(const char* routine, int32_t part, const char* name, int32_t buffer)
    {
        // The placeholder has to come first: the paste acts at the current position, and without
        // the new placeholder that would be the element itself.
        ASSERT_NO_FATAL_FAILURE(toElement("m", routine, part, 0, name));
        ASSERT_NO_FATAL_FAILURE(placeholderAfter());
        ASSERT_EQ(paste(buffer), OK);
    }

protected:
    // Reads the heap and not the task, so it can be called before the task is configured and after
    // it has been freed.
    HeapState heapState() { return heapStateOf(m_heap); }

    void clearBuffers()
    {
        // Buffers count from 1 up to and including PGM_CUTBUFFERS. Buffers that the sequence never
        // filled are cleared as well, and OK is expected for those too.
        for (int32_t buffer = 1; buffer <= PGM_CUTBUFFERS; ++buffer) {
            PGM_OBJSETREQ request {};
            request.code = PGM_OBJSET_CLEARBUF;
            request.buffer = buffer;
            ASSERT_EQ(pgm_obj_set(m_task, &request), OK);
        }
    }
};

TEST_P(EditHeap, GivesBackWhatTheEditsTook)
{
    const auto& [sequence, stage, release] = GetParam();
    // Has to precede configure, which itself takes memory from the heap; the task's own blocks
    // would otherwise count as part of the starting state.
    const HeapState beforeConfig = heapState();
    ASSERT_EQ(configure(m_heap), OK);
    // The state an erased but still configured task must return to.
    const HeapState beforeLoad = heapState();
    const std::string file = m_folder.write("main.prg", kHeapEditedProgram).string();
    ASSERT_EQ(pgm_task_load(m_task, file.c_str(), 0), OK);
    if (stage == ProgramStage::Linked) {
        ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
        ASSERT_EQ(pgm_task_init(m_task, nullptr), OK);
    }
    // Without this check a failed step would end only the sequence, and the heap would be compared
    // after half an edit.
    ASSERT_NO_FATAL_FAILURE(sequence.edit(this));
    if (release == Release::ClearBuffersAndErase) {
        // Objects in the cut buffers no longer belong to the program, so they are given back
        // separately before the erase and the comparison with beforeLoad.
        ASSERT_NO_FATAL_FAILURE(clearBuffers());
        ASSERT_EQ(pgm_task_erase(m_task, 1), OK);
        EXPECT_EQ(heapState(), beforeLoad);
    }
    // In the FreeTask runs this call alone has to give back the program, the filled buffers and
    // the task. In the other runs only the configured task is left for it.
    ASSERT_EQ(pgm_free(m_task, 0), OK);
    // Leaves no pointer to the freed task in the fixture.
    m_task = nullptr;
    EXPECT_EQ(heapState(), beforeConfig);
}

// Every name goes into buffer 2, so each cut pushes out the object before it and only the last one
// is still held at the end. After q, f, t and main, for example, the buffer holds main.
void cutEach(EditHeap* test, const char* routine, int32_t part, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        ASSERT_NO_FATAL_FAILURE(test->take(routine, part, name, 2));
}

// Each name becomes part of a test name, so it has to be unique and made of letters, digits or
// underscores. Unedited is the baseline: if it fails, the loss lies in loading, linking or erasing
// and not in an edit.
const EditSequence kSequences[] = {
    {"Unedited", [](EditHeap*) {}},
    {"RoutinesCut",
     [](EditHeap* t) { ASSERT_NO_FATAL_FAILURE(cutEach(t, nullptr, PGM_CHD_RDNS, {"q", "f", "t", "main"})); }},
    {"RoutineCutOverwrittenByTheNext",
     [](EditHeap* t) {
         // The second cut uses the same buffer, so q has to be given back at the moment f takes
         // its place.
         ASSERT_NO_FATAL_FAILURE(t->take(nullptr, PGM_CHD_RDNS, "q", 2));
         ASSERT_NO_FATAL_FAILURE(t->take(nullptr, PGM_CHD_RDNS, "f", 2));
     }},
    {"RoutineMovedByCutAndPaste",
     [](EditHeap* t) {
         ASSERT_NO_FATAL_FAILURE(t->take(nullptr, PGM_CHD_RDNS, "q", 2));
         ASSERT_NO_FATAL_FAILURE(t->pasteAfter(nullptr, PGM_CHD_RDNS, "main", 2));
     }},
    {"RoutineCopiedCutAndPastedBack",
     [](EditHeap* t) {
         // The copy waits in buffer 2 while the routine itself goes to buffer 3, so the module
         // never holds two routines named q. The last step copies the pasted q over the earlier
         // copy, which leaves both buffers filled for the release.
         ASSERT_NO_FATAL_FAILURE(t->take(nullptr, PGM_CHD_RDNS, "q", 2, 1));
         ASSERT_NO_FATAL_FAILURE(t->take(nullptr, PGM_CHD_RDNS, "q", 3));
         ASSERT_NO_FATAL_FAILURE(t->pasteAfter(nullptr, PGM_CHD_RDNS, "main", 2));
         ASSERT_NO_FATAL_FAILURE(t->take(nullptr, PGM_CHD_RDNS, "q", 2, 1));
     }},
    {"DeclarationsCut",
     [](EditHeap* t) {
         // Data goes before types, and twin before pair, so that two is gone before its type and
         // twin before the type it stands for. By then only the variable duo in q still names
         // pair.
         ASSERT_NO_FATAL_FAILURE(cutEach(t, nullptr, PGM_CHD_DDNS, {"row", "c", "v", "p", "two", "signal"}));
         ASSERT_NO_FATAL_FAILURE(cutEach(t, nullptr, PGM_CHD_TDNS, {"flag", "twin", "pair"}));
     }},
    {"RoutineDataCut",
     [](EditHeap* t) {
         // The statements of q and main still use these names after their declarations are gone.
         ASSERT_NO_FATAL_FAILURE(cutEach(t, "q", PGM_CHD_DDNS, {"tmp", "duo"}));
         ASSERT_NO_FATAL_FAILURE(cutEach(t, "main", PGM_CHD_DDNS, {"list", "i"}));
     }},
    {"DeclarationsCopiedAndPasted",
     [](EditHeap* t) {
         // Ends with three buffers in use: the copy of tmp in 2, the cut tmp in 3 and row in 4.
         // The pasted declarations must not share memory with them, or it would be given back
         // twice.
         ASSERT_NO_FATAL_FAILURE(t->take("q", PGM_CHD_DDNS, "tmp", 2, 1));
         ASSERT_NO_FATAL_FAILURE(t->take("q", PGM_CHD_DDNS, "tmp", 3));
         ASSERT_NO_FATAL_FAILURE(t->pasteAfter("q", PGM_CHD_DDNS, "duo", 2));
         ASSERT_NO_FATAL_FAILURE(t->take(nullptr, PGM_CHD_DDNS, "row", 4));
         ASSERT_NO_FATAL_FAILURE(t->pasteAfter(nullptr, PGM_CHD_DDNS, "v", 4));
     }},
    {"ParametersCut",
     [](EditHeap* t) {
         // q loses its whole parameter list, while f keeps its first parameter and loses only the
         // switch.
         ASSERT_NO_FATAL_FAILURE(cutEach(t, "q", PGM_CHD_PDNS, {"x", "y"}));
         ASSERT_NO_FATAL_FAILURE(cutEach(t, "f", PGM_CHD_PDNS, {"twice"}));
     }},
    {"OptionalPartsSwitchedOff",
     [](EditHeap* t) {
         // q is the only routine of the program with an error handler, data and parameters. The
         // position is set once, so each switch has to leave it on q for the next.
         ASSERT_NO_FATAL_FAILURE(t->toElement("m", nullptr, PGM_CHD_RDNS, 0, "q"));
         for (int32_t part : {PGM_CHD_ESMTS, PGM_CHD_DDNS, PGM_CHD_PDNS})
             ASSERT_GE(t->modify(part, 0), OK) << part;
     }},
    {"DeclarationsRenamed",
     [](EditHeap* t) {
         // tmp is renamed before q, because the lookup of tmp goes through the routine's old name.
         ASSERT_NO_FATAL_FAILURE(t->rename(nullptr, PGM_CHD_DDNS, "row", "line"));
         ASSERT_NO_FATAL_FAILURE(t->rename("q", PGM_CHD_DDNS, "tmp", "scratch"));
         ASSERT_NO_FATAL_FAILURE(t->rename(nullptr, PGM_CHD_RDNS, "q", "r"));
         ASSERT_NO_FATAL_FAILURE(t->rename(nullptr, PGM_CHD_TDNS, "pair", "couple"));
     }},
    {"StatementsCut",
     [](EditHeap* t) {
         // The body of main consists of the loop, the label, the jump and the test, so four cuts
         // go through it, each from where the last one left the position. The body of q has a
         // single statement.
         ASSERT_NO_FATAL_FAILURE(t->toElement("m", "main", PGM_CHD_SMTS));
         for (int n = 0; n < 4; ++n)
             ASSERT_GE(t->cut(2, 0, 0), OK);
         ASSERT_NO_FATAL_FAILURE(t->toElement("m", "q", PGM_CHD_SMTS));
         ASSERT_GE(t->cut(2, 0, 0), OK);
     }},
    {"StatementsCopiedAndPasted",
     [](EditHeap* t) {
         ASSERT_NO_FATAL_FAILURE(t->toElement("m", "main", PGM_CHD_SMTS));
         ASSERT_EQ(t->cut(2, 1), OK);
         // The same buffer is pasted twice, so a paste must leave it filled. The loop then exists
         // four times: in its old place, in two pasted ones and in the buffer.
         for (int n = 0; n < 2; ++n) {
             ASSERT_NO_FATAL_FAILURE(t->placeholderAfter());
             ASSERT_EQ(t->paste(2), OK);
         }
     }},
    {"DeclarationsReplacedIntoTheKillBuffer",
     [](EditHeap* t) {
         // The second replacement follows at the same position, so the first must leave it on the
         // new declaration. What the first one displaced has to be given back when the second
         // displaces row{5}. The type changes from num to twin as well as the size.
         ASSERT_NO_FATAL_FAILURE(t->toElement("m", nullptr, PGM_CHD_DDNS, 0, "row"));
         ASSERT_EQ(t->text(PGM_OBJSET_REPLACE_TEXT, "LOCAL VAR num row{5};"), OK);
         ASSERT_EQ(t->text(PGM_OBJSET_REPLACE_TEXT, "LOCAL VAR twin row{3};"), OK);
         ASSERT_NO_FATAL_FAILURE(t->toElement("m", "q", PGM_CHD_DDNS, 0, "tmp"));
         ASSERT_EQ(t->text(PGM_OBJSET_REPLACE_TEXT, "VAR num tmp{3};"), OK);
     }},
    {"RoutineReplacedIntoTheKillBuffer",
     [](EditHeap* t) {
         // The new q keeps its parameters, so the call in main still fits. The new f drops only
         // the switch, which main does not pass. That is why the link at the end can expect OK,
         // even in the runs that were only loaded before.
         ASSERT_NO_FATAL_FAILURE(t->toElement("m", nullptr, PGM_CHD_RDNS, 0, "q"));
         ASSERT_EQ(t->text(PGM_OBJSET_REPLACE_TEXT,
                           "LOCAL PROC q(VAR num x, num y{*})\n  VAR num w{2};\n  x := w{1};\nENDPROC"),
                   OK);
         ASSERT_NO_FATAL_FAILURE(t->toElement("m", nullptr, PGM_CHD_RDNS, 0, "f"));
         ASSERT_EQ(t->text(PGM_OBJSET_REPLACE_TEXT, "FUNC num f(num a)\n  RETURN a;\nENDFUNC"), OK);
         ASSERT_EQ(t->link(), OK);
     }},
    {"RecordReplacedIntoTheKillBuffer",
     [](EditHeap* t) {
         // Only b changes its type. The one component used in a statement is duo.a, which stays a
         // num, so the program still links. In the linked runs two already has values laid out for
         // the old record.
         ASSERT_NO_FATAL_FAILURE(t->toElement("m", nullptr, PGM_CHD_TDNS, 0, "pair"));
         ASSERT_EQ(t->text(PGM_OBJSET_REPLACE_TEXT, "RECORD pair\n  num a;\n  string b;\nENDRECORD"), OK);
         ASSERT_EQ(t->link(), OK);
     }},
    {"ExpandedThenCut",
     [](EditHeap* t) {
         // The text turns the placeholder into a named declaration, which the cut then finds by
         // that name. Both rounds use buffer 2, so extra is given back when r is taken.
         ASSERT_NO_FATAL_FAILURE(t->toElement("m", nullptr, PGM_CHD_DDNS, 0, "v"));
         ASSERT_NO_FATAL_FAILURE(t->placeholderAfter());
         ASSERT_EQ(t->text(PGM_OBJSET_EXPAND_TEXT, "LOCAL VAR num extra{2};"), OK);
         ASSERT_NO_FATAL_FAILURE(t->take(nullptr, PGM_CHD_DDNS, "extra", 2));
         ASSERT_NO_FATAL_FAILURE(t->toElement("m", nullptr, PGM_CHD_RDNS, 0, "t"));
         ASSERT_NO_FATAL_FAILURE(t->placeholderAfter());
         ASSERT_EQ(t->text(PGM_OBJSET_EXPAND_TEXT, "PROC r(num n)\n  VAR num s{2};\n  s{1} := n;\nENDPROC"), OK);
         ASSERT_NO_FATAL_FAILURE(t->take(nullptr, PGM_CHD_RDNS, "r", 2));
     }},
};

// Each of the 17 sequences runs in both stages with both ways of release, which makes 68 tests.
INSTANTIATE_TEST_SUITE_P(Sequences, EditHeap,
                         ::testing::Combine(::testing::ValuesIn(kSequences),
                                            ::testing::Values(ProgramStage::Loaded, ProgramStage::Linked),
                                            ::testing::Values(Release::ClearBuffersAndErase, Release::FreeTask)),
                         [](const auto& info) {
                             // Joins the three parameters into one unique name, such as
                             // RoutinesCutLinkedThenFreed.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == ProgramStage::Loaded ? "Loaded" : "Linked") +
                                    (std::get<2>(info.param) == Release::FreeTask ? "ThenFreed" : "ThenErased");
                         });

} // namespace
} // namespace vq7::testing_support
