/*
 * Exercises the symbol requests of a task: reading and writing values by name or handle, turning
 * values into text and back, resolving data references, and describing symbols, parameters and
 * record components. Most tests fill a zeroed request, choose its operation through the code
 * field, pass it to pgm_sym_get or pgm_sym_set, and then check both the returned status and the
 * fields filled in the same request. The main fixture loads, links and initialises one small
 * module first, and the expected sizes, offsets and texts are derived from its declarations. Order
 * matters for handles: the cursor is set before a symbol is fetched from it, and a handle no
 * longer holds once another module has been loaded.
 */
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmsda.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmsymchanged.h"
#include "SyntaxChecker/sdb.h"
#include "SyntaxChecker/pgmtt.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/tests/ConfiguredTask.h"
#include "SyntaxChecker/tests/SymbolSpec.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace vq7 {
namespace {

// Shared fixture for the tests that need an initialised program. Its module is the source of the
// expected values, so a change to a declaration there has to be followed through the tables:
// giving list a fourth element, for instance, would make list{4} a valid reference and change the
// text [1,2,3].
class SymbolData : public testing_support::ConfiguredTask {
protected:
    void SetUp() override
    {
        ConfiguredTask::SetUp();
        // A fatal failure inside load returns only from load itself, so the macro is needed to
        // stop SetUp before it links a program that did not load. The module offers one symbol of
        // each kind the tests ask for: a record, a constant, variables, an array, a persistent,
        // and a procedure whose second parameter has two alternatives.
        ASSERT_NO_FATAL_FAILURE(load("MODULE m\n"
                                     "  RECORD item\n"
                                     "    num count;\n"
                                     "    string label;\n"
                                     "  ENDRECORD\n"
                                     "  CONST num limit := 5;\n"
                                     "  VAR num total := 3;\n"
                                     "  VAR num list{3} := [1, 2, 3];\n"
                                     "  VAR pos here := [1, 2, 3];\n"
                                     "  PERS num stored := 7;\n"
                                     "  PROC helper(num a, \\num b | bool c)\n"
                                     "  ENDPROC\n"
                                     "  PROC alpha()\n"
                                     "    VAR num a1;\n"
                                     "  ENDPROC\n"
                                     "ENDMODULE\n"));
        PGM_ERROR error {};
        // Tests read initial values such as the 2 in list and the 7 behind stored, so the program
        // has to be both linked and initialised, in this order, before a test body runs.
        ASSERT_EQ(pgm_task_link(m_task, 0, &error), OK);
        ASSERT_EQ(pgm_task_init(m_task, &error), OK);
    }
    // Builds a request for a symbol of module m in static storage. The moved field starts at -1 so
    // that a refused request, which leaves it alone, can be told from an accepted one that moves 0
    // bytes.
    static PGM_SYMVALUEREQ valueOf(const char* name, int32_t offset, int32_t length)
    {
        PGM_SYMVALUEREQ request {};
        request.heap = 1;
        request.path.block = PGM_BLOCK_MOD;
        std::strcpy(request.path.modnam.name, "m");
        std::strcpy(request.symnam.name, name);
        request.offset = offset;
        request.vallen = length;
        request.moved = -1;
        return request;
    }
    int get(PGM_SYMVALUEREQ* value)
    {
        return testing_support::getValue(m_task, value);
    }
    int set(const PGM_SYMVALUEREQ& value)
    {
        return testing_support::setValue(m_task, value);
    }
    // The handle of the first symbol of the module the system cursor finds under the name.
    PGM_SYMHANDLE handleOf(const char* name)
    {
        // Fetching takes two calls because the cursor lives in the task between them: the first
        // call sets the view, the place and the filter, and the second asks for the next match.
        PGM_SYMSETREQ set {};
        set.code = PGM_SYMSET_CURSOR;
        set.cursor.view = PGM_SYMVIEW_BLOCK;
        set.cursor.path.block = PGM_BLOCK_MOD;
        std::strcpy(set.cursor.path.modnam.name, "m");
        set.cursor.spec = testing_support::anySymbol();
        // The filter starts as one that matches any symbol and is then narrowed to the wanted
        // name.
        std::strcpy(set.cursor.spec.symnam.name, name);
        // These are EXPECT checks because a fatal ASSERT returns without a value and cannot be
        // used in a function that returns a handle. After a failure the function still returns
        // whatever handle the request holds.
        EXPECT_EQ(pgm_sym_set(m_task, &set), 0);
        PGM_SYMGETREQ next {};
        next.code = PGM_SYMGET_NEXT;
        EXPECT_EQ(pgm_sym_get(m_task, &next), 0);
        return next.next.out.handle;
    }
    // Turns the value in valstr into text through a copy of the structure, which is copied back
    // even when the request fails. A valueAddress in it is copied as a pointer only, so the memory
    // it points to must outlive the call.
    int valueText(PGM_SYMVALSTRGET* valstr)
    {
        PGM_SYMGETREQ request {};
        request.code = PGM_SYMGET_VALSTR;
        request.valstr = *valstr;
        const int status = pgm_sym_get(m_task, &request);
        *valstr = request.valstr;
        return status;
    }
};

TEST_F(SymbolData, OffsetsAndLengthsAreCheckedAgainstTheValueSize)
{
    // The value of total is a num of 4 bytes. An offset may equal the size as long as nothing is
    // read, so offset 4 with length 0 passes and offset 5 does not. Offset 2 and length 4 are each
    // in range alone, but 2 + 4 = 6 runs past the end, which has a status of its own.
    const struct {
        int32_t offset;
        int32_t length;
        int status;
        int32_t moved;
    } cases[] = {
        {0, 4, 0, 4},
        {4, 0, 0, 0},
        {5, 0, PGM_TELL_ILLVALOFF, -1},
        {-1, 0, PGM_TELL_ILLVALOFF, -1},
        {0, 5, PGM_TELL_ILLVALLEN, -1},
        {0, -1, PGM_TELL_ILLVALLEN, -1},
        {2, 4, PGM_TELL_ILLVALPART, -1},
    };
    for (const auto& c : cases) {
        PGM_SYMVALUEREQ value = valueOf("total", c.offset, c.length);
        EXPECT_EQ(get(&value), c.status) << c.offset << " " << c.length;
        EXPECT_EQ(value.moved, c.moved) << c.offset << " " << c.length;
    }
}

TEST_F(SymbolData, AVariableIsWrittenAndReadBack)
{
    PGM_SYMVALUEREQ value = valueOf("total", 0, 4);
    const float eight = 8.0F;
    std::memcpy(value.value, &eight, sizeof eight);
    ASSERT_EQ(set(value), 0);
    EXPECT_EQ(value.moved, -1);
    // Reading goes through a fresh request, so the 8 can only come from the task and not from the
    // buffer that was used for writing.
    PGM_SYMVALUEREQ read = valueOf("total", 0, 4);
    ASSERT_EQ(get(&read), 0);
    float back = 0;
    std::memcpy(&back, read.value, sizeof back);
    EXPECT_EQ(back, 8.0F);
}

TEST_F(SymbolData, APersistentReadsAsItsDataBaseReferenceAndCannotBeWritten)
{
    // A persistent does not read as its number. Its 12 bytes are three 32-bit words: the data base
    // id, the id of the persistent in it, and 0.
    PGM_SYMVALUEREQ value = valueOf("stored", 0, 12);
    ASSERT_EQ(get(&value), 0);
    EXPECT_EQ(value.moved, 12);
    int32_t words[3] = {};
    std::memcpy(words, value.value, sizeof words);
    PGM_SYMREF ref {};
    std::strcpy(ref.name, "stored");
    PGM_SYMPATH path {};
    path.block = PGM_BLOCK_MOD;
    std::strcpy(path.modnam.name, "m");
    PGM_SYMBOL* module = nullptr;
    // The expected id comes from the symbol itself, found by resolving the module path and then
    // looking the name up in that module, so the check does not depend on the request it tests.
    ASSERT_EQ(pgmsym_find_path(m_task, &path, &module), 0);
    const PGM_SYMBOL* stored = pgmsym_lookup_ref(m_task, module, &ref);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(words[0], m_task->systemScope->system.sdbid);
    EXPECT_EQ(words[1], stored->data.perid);
    EXPECT_GE(words[1], 0);
    EXPECT_EQ(words[2], 0);
    // Persistents and constants are both refused for writing, each with its own status.
    EXPECT_EQ(set(valueOf("stored", 0, 4)), PGM_TELL_SETPER);
    EXPECT_EQ(set(valueOf("limit", 0, 4)), PGM_TELL_SETCON);
}

TEST_F(SymbolData, NamesThatGiveNoStaticValueAreRefused)
{
    // The first row combines an unknown name with a length of 101 and still gets PGM_TELL_OUTBUF,
    // so the length is judged before the name is looked up. The procedure alpha is found, but it
    // has no value to read.
    const struct {
        const char* name;
        int32_t length;
        int status;
    } cases[] = {
        {"nosuch", 101, PGM_TELL_OUTBUF},
        {"total", 101, PGM_TELL_OUTBUF},
        {"nosuch", 4, PGM_TELL_UNKSYMNAM},
        {"alpha", 4, PGM_TELL_NOTVALOBJ},
    };
    for (const auto& c : cases) {
        PGM_SYMVALUEREQ value = valueOf(c.name, 0, c.length);
        EXPECT_EQ(get(&value), c.status) << c.name;
    }
    // Requests on stack frames need an executing or stopped task.
    PGM_SYMVALUEREQ frame = valueOf("total", 0, 4);
    frame.heap = 0;
    EXPECT_EQ(get(&frame), PGM_TELL_ILLPGMSTATE);
    for (int32_t code : {PGM_SYMGET_BLOCK, PGM_SYMGET_ARG}) {
        PGM_SYMGETREQ request {};
        request.code = code;
        EXPECT_EQ(pgm_sym_get(m_task, &request), PGM_TELL_ILLPGMSTATE) << code;
    }
}

TEST_F(SymbolData, AHandleGivesTheValueReferenceAndBlockOfItsSymbol)
{
    const PGM_SYMHANDLE handle = handleOf("list");
    PGM_SYMGETREQ request {};
    request.code = PGM_SYMGET_VALUE_BY_HANDLE;
    request.handleValue.handle = handle;
    // The header of a one-dimensional array: element size, dimension count and the dimension's size.
    request.handleValue.offset = PGM_TYP_ARRAY_HEADER + 4 + 4;
    request.handleValue.vallen = 4;
    ASSERT_EQ(pgm_sym_get(m_task, &request), 0);
    // The offset skips the array header, the 4 bytes of the dimension's size and the 4 bytes of
    // the first element, which leads to the second element with its initial value 2.
    float second = 0;
    std::memcpy(&second, request.handleValue.value, sizeof second);
    EXPECT_EQ(second, 2.0F);

    // Starting from an empty request keeps results of the previous call from satisfying the next
    // checks.
    request = PGM_SYMGETREQ {};
    request.code = PGM_SYMGET_REF_BY_HANDLE;
    request.handleRef.handle = handle;
    ASSERT_EQ(pgm_sym_get(m_task, &request), 0);
    EXPECT_STREQ(request.handleRef.symbol.name, "list");

    request = PGM_SYMGETREQ {};
    request.code = PGM_SYMGET_BLOCK_BY_HANDLE;
    request.handleBlock.handle = handle;
    ASSERT_EQ(pgm_sym_get(m_task, &request), 0);
    EXPECT_EQ(request.handleBlock.path.block, PGM_BLOCK_MOD);
    EXPECT_STREQ(request.handleBlock.path.modnam.name, "m");
}

TEST_F(SymbolData, AHandleTakenBeforeAModuleIsInstalledIsRefused)
{
    // The handle must be taken before the load. The symbol total is still there afterwards, yet
    // its old handle is refused, so code that keeps handles has to fetch them again after loading
    // a module.
    const PGM_SYMHANDLE handle = handleOf("total");
    const std::string file = m_folder.write("other.prg", "MODULE other\n  VAR num x;\nENDMODULE\n").string();
    ASSERT_EQ(pgm_task_load(m_task, file.c_str(), 0), OK);
    PGM_SYMGETREQ request {};
    request.code = PGM_SYMGET_VALUE_BY_HANDLE;
    request.handleValue.handle = handle;
    request.handleValue.vallen = 4;
    EXPECT_EQ(pgm_sym_get(m_task, &request), PGM_SDA_INVALID_HANDLE);
    request.code = PGM_SYMGET_REF_BY_HANDLE;
    request.handleRef.handle = handle;
    EXPECT_EQ(pgm_sym_get(m_task, &request), PGM_SDA_INVALID_HANDLE);
    // A zeroed handle is refused with the same status as an outdated one, so a request whose
    // handle was never filled in fails in a defined way.
    request.handleRef.handle = PGM_SYMHANDLE {};
    EXPECT_EQ(pgm_sym_get(m_task, &request), PGM_SDA_INVALID_HANDLE);
}

TEST_F(SymbolData, TheValueTextOfAPosIsTheProgramTextOfItsValue)
{
    // A pos is read here as three num components of 4 bytes each, 12 bytes in all.
    PGM_SYMVALUEREQ value = valueOf("here", 0, 12);
    ASSERT_EQ(get(&value), 0);
    PGM_SYMVALSTRGET valstr {};
    std::memcpy(valstr.value, value.value, 12);
    std::strcpy(valstr.dattyp.name, "pos");
    ASSERT_EQ(valueText(&valstr), 0);
    EXPECT_STREQ(valstr.text, "[1,2,3]");

    // The same bytes are also formatted directly with the resolved type, so the request is held to
    // the formatter's output as well as to the literal text. The empty reference leaves the type's
    // origin unnamed.
    PGM_SYMREF none {};
    PGM_SYMREF posName {};
    std::strcpy(posName.name, "pos");
    PGM_SYMBOL* pos = nullptr;
    ASSERT_EQ(pgmsda_find_type(m_task, &none, &posName, &pos), 0);
    char expected[PGM_SDA_TEXTLEN] = {};
    ASSERT_EQ(pgmtt_value_text(m_task, value.value, pos, expected, sizeof expected), 0);
    EXPECT_STREQ(valstr.text, expected);
}

TEST_F(SymbolData, AValueTextOfAnArrayUsesTemporaryLevels)
{
    // The 24 bytes are the array header (element size, dimension count and the dimension's size, 4
    // bytes each) followed by three elements of 4 bytes.
    PGM_SYMVALUEREQ value = valueOf("list", 0, 24);
    ASSERT_EQ(get(&value), 0);
    PGM_SYMVALSTRGET valstr {};
    std::memcpy(valstr.value, value.value, 24);
    // An array is described by the name of its element type together with ndim and dim. The value
    // still carries its header, so the header is copied along with the elements.
    std::strcpy(valstr.dattyp.name, "num");
    valstr.ndim = 1;
    valstr.dim[0] = 3;
    ASSERT_EQ(valueText(&valstr), 0);
    EXPECT_STREQ(valstr.text, "[1,2,3]");
}

TEST_F(SymbolData, ValueTextRequestsOutsideTheirLimitsAreRefused)
{
    PGM_SYMVALSTRGET valstr {};
    std::strcpy(valstr.dattyp.name, "pos");
    valstr.ndim = 4;
    EXPECT_EQ(valueText(&valstr), PGM_TELL_ILLDIM);
    valstr.ndim = -1;
    EXPECT_EQ(valueText(&valstr), PGM_TELL_ILLDIM);
    valstr.ndim = 0;
    // Here the value is handed over by address instead of in the request's own buffer. The 8 bytes
    // declared are fewer than the 12 a pos needs, so the size is refused even though the array
    // behind the pointer is large enough.
    const float value[3] = {};
    valstr.valueAddress = value;
    valstr.valueSize = 8;
    EXPECT_EQ(valueText(&valstr), PGM_TELL_OUTBUF);
    // For an unknown type only the sign of the status is fixed: it must be negative.
    std::strcpy(valstr.dattyp.name, "nosuchtype");
    EXPECT_LT(valueText(&valstr), 0);
}

TEST_F(SymbolData, AValueFromItsTextReadsBackAsTheSameText)
{
    // Each text is turned into a value and the value back into text. The result is in normal form
    // rather than a copy of the input: 1 + 2 * 3 is evaluated and reads back as 7, and the blanks
    // in [1, 2, 3] disappear.
    const struct {
        const char* type;
        int16_t ndim;
        const char* text;
        const char* readBack;
    } cases[] = {
        {"num", 0, "42", "42"},
        {"num", 0, "1 + 2 * 3", "7"},
        {"num", 0, "-2.5", "-2.5"},
        {"bool", 0, "TRUE", "TRUE"},
        {"pos", 0, "[1, 2, 3]", "[1,2,3]"},
        {"string", 0, "\"abc\"", "\"abc\""},
        {"num", 1, "[4, 5, 6]", "[4,5,6]"},
    };
    for (const auto& c : cases) {
        PGM_SYMGETREQ request {};
        request.code = PGM_SYMGET_STRVAL;
        std::strcpy(request.strval.text, c.text);
        std::strcpy(request.strval.dattyp.name, c.type);
        request.strval.ndim = c.ndim;
        // The size is set for each row but only matters where ndim is 1; the rows with ndim 0 must
        // succeed regardless of it.
        request.strval.dim[0] = 3;
        ASSERT_EQ(pgm_sym_get(m_task, &request), 0) << c.text;
        PGM_SYMVALSTRGET valstr {};
        // Copying the whole buffer avoids having to know how many bytes each type in the table
        // takes.
        std::memcpy(valstr.value, request.strval.value, sizeof valstr.value);
        std::strcpy(valstr.dattyp.name, c.type);
        valstr.ndim = c.ndim;
        valstr.dim[0] = 3;
        ASSERT_EQ(valueText(&valstr), 0) << c.text;
        EXPECT_STREQ(valstr.text, c.readBack) << c.text;
    }
}

TEST_F(SymbolData, AValueTextThatFailsIsRefusedWithItsError)
{
    // Two kinds of failure are kept apart. Texts that do not parse as one expression, and types
    // that are not known, are reported by status alone. A text that parses but has the wrong type,
    // or fails while being evaluated as 1 / 0 does, also fills the error structure.
    const struct {
        const char* type;
        const char* text;
        int status;
        bool errorFilled;
    } cases[] = {
        {"num", "1 +", PGM_TELL_IKTSYNTAX, false},
        {"num", "", PGM_TELL_IKTSYNTAX, false},
        {"num", "1; 2", PGM_TELL_IKTSYNTAX, false},
        {"num", "TRUE", PGM_TELL_IKTERROR, true},
        {"num", "1 / 0", PGM_TELL_IKTERROR, true},
        {"nosuchtype", "1", PGM_TELL_UNKTYPNAM, false},
    };
    // Tidying before both measurements makes the free sizes comparable, because they then do not
    // depend on leftovers that are merely waiting to be collected.
    pgm_heap_tidy(m_task);
    int32_t freeBefore = 0;
    int32_t holes = 0;
    pgm_heap_stat(m_task, &freeBefore, &holes);
    for (const auto& c : cases) {
        PGM_ERROR error {};
        // The number is preset to a nonzero value so that a 0 afterwards shows that the request
        // cleared the structure, not that it left it untouched.
        error.number = 1;
        PGM_SYMGETREQ request {};
        request.code = PGM_SYMGET_STRVAL;
        std::strcpy(request.strval.text, c.text);
        std::strcpy(request.strval.dattyp.name, c.type);
        request.strval.error = &error;
        EXPECT_EQ(pgm_sym_get(m_task, &request), c.status) << c.text;
        EXPECT_EQ(error.number != 0, c.errorFilled) << c.text;
    }
    pgm_heap_tidy(m_task);
    int32_t freeAfter = 0;
    pgm_heap_stat(m_task, &freeAfter, &holes);
    EXPECT_EQ(freeAfter, freeBefore) << "a refused text leaves nothing behind";

    // The result buffer holds 4 bytes while a pos needs 12, so a correct text is still refused.
    float small[1] = {};
    PGM_SYMGETREQ request {};
    request.code = PGM_SYMGET_STRVAL;
    std::strcpy(request.strval.text, "[1, 2, 3]");
    std::strcpy(request.strval.dattyp.name, "pos");
    request.strval.valueAddress = small;
    request.strval.valueCapacity = sizeof small;
    EXPECT_EQ(pgm_sym_get(m_task, &request), PGM_TELL_OUTBUF);
}

TEST_F(SymbolData, ADataReferenceGivesItsSymbolTypeAndOffset)
{
    // Offsets count bytes from the start of the variable's value: here.y is 4 because x comes
    // first, and list{2} skips the header, the dimension's size and one element. An index must be
    // a whole literal number within the bounds, so 1.5, 4, -1, total and 1 + 1 all fail. An
    // unknown first name gives PGM_TELL_UNKSYMNAM whatever follows it; other faults give
    // PGM_TELL_DRFERR.
    const struct {
        const char* text;
        int status;
        const char* type;
        int16_t ndim;
        int32_t offset;
    } cases[] = {
        {"list", 0, "num", 1, 0},
        {"list{2}", 0, "num", 0, PGM_TYP_ARRAY_HEADER + 4 + 4},
        {"here.y", 0, "num", 0, 4},
        {" here . z ", 0, "num", 0, 8},
        {"list{1, 2}", PGM_TELL_DRFERR, "", 0, 0},
        {"list{1.5}", PGM_TELL_DRFERR, "", 0, 0},
        {"list{4}", PGM_TELL_DRFERR, "", 0, 0},
        {"total.x", PGM_TELL_DRFERR, "", 0, 0},
        {"here.w", PGM_TELL_DRFERR, "", 0, 0},
        {"alpha", PGM_TELL_DRFERR, "", 0, 0},
        {"list{2", PGM_TELL_DRFERR, "", 0, 0},
        {"list{-1}", PGM_TELL_DRFERR, "", 0, 0},
        {"list{total}", PGM_TELL_DRFERR, "", 0, 0},
        {"list{1 + 1}", PGM_TELL_DRFERR, "", 0, 0},
        {"total + 1", PGM_TELL_DRFERR, "", 0, 0},
        {"", PGM_TELL_DRFERR, "", 0, 0},
        {"nosuch", PGM_TELL_UNKSYMNAM, "", 0, 0},
        {"nosuch{1}.x", PGM_TELL_UNKSYMNAM, "", 0, 0},
    };
    // This handle is a probe. It is taken before the references are read and checked after them,
    // and it would no longer hold if reading one had entered a symbol.
    const PGM_SYMHANDLE handle = handleOf("total");
    for (const auto& c : cases) {
        PGM_SYMGETREQ request {};
        request.code = PGM_SYMGET_NAME;
        request.name.heap = 1;
        request.name.path.block = PGM_BLOCK_MOD;
        std::strcpy(request.name.path.modnam.name, "m");
        std::strcpy(request.name.dataref, c.text);
        // A wrong status ends the whole test, since the checks below depend on whether the row was
        // meant to succeed.
        ASSERT_EQ(pgm_sym_get(m_task, &request), c.status) << c.text;
        if (c.status != 0)
            continue;
        EXPECT_STREQ(request.name.dattyp.name, c.type) << c.text;
        EXPECT_STREQ(request.name.origin.name, "") << c.text;
        EXPECT_EQ(request.name.ndim, c.ndim) << c.text;
        EXPECT_EQ(request.name.offset, c.offset) << c.text;
        EXPECT_EQ(request.name.storedOffset, 0) << c.text;
        EXPECT_STREQ(request.name.semivalType.name, "") << c.text;
    }
    EXPECT_EQ(pgmsda_check_handle(m_task, handle), 0) << "reading references enters no symbol";
}

TEST_F(SymbolData, AParameterIsFoundByNumberAndExactAlternative)
{
    // Parameters and alternatives both count from 1, and alternative 0 stands for a parameter
    // without alternatives. Parameter 2 is either b or c, so asking for it with 0 is refused
    // instead of falling back to b. Numbers that can never be valid, such as parameter 0 or
    // alternative -1, have statuses different from those for numbers that are merely past the end.
    const struct {
        int16_t parnum;
        int16_t altnum;
        int status;
        const char* name;
        const char* type;
        int32_t required;
    } cases[] = {
        {1, 0, 0, "a", "num", 1},
        {2, 1, 0, "b", "num", 0},
        {2, 2, 0, "c", "bool", 0},
        {2, 0, PGM_TELL_NOSUCHALT, "", "", 0},
        {2, 3, PGM_TELL_NOSUCHALT, "", "", 0},
        {3, 0, PGM_TELL_NOSUCHPAR, "", "", 0},
        {0, 0, PGM_TELL_ILLPARNUM, "", "", 0},
        {1, -1, PGM_TELL_ILLALTNUM, "", "", 0},
    };
    for (const auto& c : cases) {
        PGM_SYMGETREQ request {};
        request.code = PGM_SYMGET_PAR;
        std::strcpy(request.par.modnam.name, "m");
        std::strcpy(request.par.rtnnam.name, "helper");
        request.par.parnum = c.parnum;
        request.par.altnum = c.altnum;
        ASSERT_EQ(pgm_sym_get(m_task, &request), c.status) << c.parnum << " " << c.altnum;
        if (c.status != 0)
            continue;
        EXPECT_STREQ(request.par.parameter.name, c.name);
        EXPECT_STREQ(request.par.dattyp.name, c.type);
        EXPECT_EQ(request.par.required, c.required) << c.name;
        EXPECT_EQ(request.par.ndim, 0) << c.name;
    }
    PGM_SYMGETREQ unknown {};
    unknown.code = PGM_SYMGET_PAR;
    std::strcpy(unknown.par.rtnnam.name, "nosuch");
    unknown.par.parnum = 1;
    EXPECT_LT(pgm_sym_get(m_task, &unknown), 0);
}

TEST_F(SymbolData, ARecordComponentIsFoundByNumber)
{
    // Components count from 1. The num count takes the first 4 bytes of the record, which puts
    // label at offset 4. As with parameters, 0 is an illegal number while 3 is just one too many.
    const struct {
        int16_t comnum;
        int status;
        const char* name;
        const char* type;
        int32_t offset;
    } cases[] = {
        {1, 0, "count", "num", 0},
        {2, 0, "label", "string", 4},
        {3, PGM_TELL_NOSUCHRCP, "", "", 0},
        {0, PGM_TELL_ILLCOMNUM, "", "", 0},
    };
    for (const auto& c : cases) {
        PGM_SYMGETREQ request {};
        request.code = PGM_SYMGET_RCP;
        std::strcpy(request.rcp.modnam.name, "m");
        std::strcpy(request.rcp.recnam.name, "item");
        request.rcp.comnum = c.comnum;
        ASSERT_EQ(pgm_sym_get(m_task, &request), c.status) << c.comnum;
        if (c.status != 0)
            continue;
        EXPECT_STREQ(request.rcp.component.name, c.name);
        EXPECT_STREQ(request.rcp.dattyp.name, c.type);
        EXPECT_STREQ(request.rcp.origin.name, "");
        EXPECT_EQ(request.rcp.offset, c.offset) << c.name;
    }
}

// Adds a helper for requests that describe a symbol instead of reading its value.
class SymbolRecords : public SymbolData {
protected:
    // The record of a symbol of the module, or of the block (the system scope unless said) when no module is named.
    int record(const char* name, PGM_SYMDATAREC* data, const char* module = "m", int32_t block = PGM_BLOCK_SYS)
    {
        PGM_SYMGETREQ request {};
        request.code = PGM_SYMGET_DATA;
        request.data.heap = 1;
        // A module is itself a symbol of the task, so tests that want the record of m pass no
        // module name and PGM_BLOCK_TSK; naming m as the module would search inside it. The block
        // argument is ignored as soon as a module is named.
        request.data.path.block = module != nullptr ? PGM_BLOCK_MOD : block;
        if (module != nullptr)
            std::strcpy(request.data.path.modnam.name, module);
        std::strcpy(request.data.symnam.name, name);
        const int status = pgm_sym_get(m_task, &request);
        *data = request.data.data;
        return status;
    }
};

TEST_F(SymbolRecords, DataSymbolsTellTheirTypeDimensionsAndStorage)
{
    PGM_SYMDATAREC data {};
    ASSERT_EQ(record("total", &data), 0);
    // The kind of a symbol is told by its number: the variable total gives 32, the persistent
    // stored 64 and the constant limit 16.
    EXPECT_EQ(data.symtyp, 32);
    EXPECT_EQ(data.named, 1);
    EXPECT_EQ(data.data.linked, 1);
    EXPECT_STREQ(data.data.dattyp.name.name, "num");
    EXPECT_STREQ(data.data.dattyp.origin.name, "");
    EXPECT_EQ(data.data.ndim, 0);
    EXPECT_EQ(data.data.readonly, 0);
    EXPECT_EQ(data.data.heap, 1);

    // The same structure is reused from call to call, because record overwrites all of it each
    // time.
    ASSERT_EQ(record("list", &data), 0);
    EXPECT_EQ(data.data.ndim, 1);
    EXPECT_EQ(data.data.dim[0], 3);
    EXPECT_STREQ(data.data.dattyp.name.name, "num");

    ASSERT_EQ(record("stored", &data), 0);
    EXPECT_EQ(data.symtyp, 64);
    EXPECT_GE(data.data.perid, 0);

    ASSERT_EQ(record("limit", &data), 0);
    EXPECT_EQ(data.symtyp, 16);
}

TEST_F(SymbolRecords, TypesAndRoutinesTellTheirShape)
{
    PGM_SYMDATAREC data {};
    ASSERT_EQ(record("item", &data), 0);
    EXPECT_EQ(data.symtyp, 2);
    EXPECT_EQ(data.record.nrofcomp, 2);
    // The record's size is the 4 bytes of count plus the 88 bytes of the string label.
    EXPECT_EQ(data.record.size, 4 + 88);
    ASSERT_EQ(record("alpha", &data), 0);
    EXPECT_EQ(data.symtyp, 2048);
    EXPECT_EQ(data.routine.npar, 0);
    // The type num is not declared in m, so it is asked for without a module, which makes the
    // helper look in the system scope.
    ASSERT_EQ(record("num", &data, nullptr), 0);
    EXPECT_EQ(data.symtyp, 1);
    EXPECT_EQ(data.atomic.typeCode, PGM_SYMIKTTYP_NUM);
    EXPECT_EQ(data.atomic.size, 4);
    EXPECT_EQ(record("nosuch", &data), PGM_TELL_UNKSYMNAM);
}

TEST_F(SymbolRecords, AHandleGivesTheSameRecordAsTheName)
{
    PGM_SYMDATAREC named {};
    ASSERT_EQ(record("list", &named), 0);
    PGM_SYMGETREQ request {};
    request.code = PGM_SYMGET_DATA_BY_HANDLE;
    request.handleData.handle = handleOf("list");
    ASSERT_EQ(pgm_sym_get(m_task, &request), 0);
    // The comparison covers each byte of the record, including members a data symbol does not use,
    // so both ways of asking have to leave these alike as well.
    EXPECT_EQ(std::memcmp(&request.handleData.data, &named, sizeof named), 0);
}

TEST_F(SymbolRecords, AModulesChangedFlagAndFileAreSet)
{
    PGM_SYMSETREQ request {};
    request.code = PGM_SYMSET_CHANGED;
    std::strcpy(request.changed.modnam.name, "m");
    request.changed.value = 1;
    ASSERT_EQ(pgm_sym_set(m_task, &request), 0);
    PGM_SYMDATAREC data {};
    ASSERT_EQ(record("m", &data, nullptr, PGM_BLOCK_TSK), 0);
    EXPECT_EQ(data.symtyp, 8192);
    EXPECT_EQ(data.module.changed, 1);
    std::strcpy(request.changed.modnam.name, "nosuch");
    EXPECT_EQ(pgm_sym_set(m_task, &request), PGM_TELL_UNKMODNAM);

    // The file has to exist on disk, because its time is expected to be nonzero.
    const std::string file = m_folder.write("m.mod", "MODULE m\nENDMODULE\n").string();
    request = PGM_SYMSETREQ {};
    request.code = PGM_SYMSET_FILE;
    std::strcpy(request.file.modnam.name, "m");
    std::snprintf(request.file.file, sizeof request.file.file, "%s", file.c_str());
    ASSERT_EQ(pgm_sym_set(m_task, &request), 0);
    ASSERT_EQ(record("m", &data, nullptr, PGM_BLOCK_TSK), 0);
    EXPECT_STREQ(data.module.file, file.c_str());
    EXPECT_NE(data.module.fileTime, 0);

    // The task's file when no module is named; a file that cannot be examined has the time 0.
    request.file.modnam = PGM_SYMREF {};
    std::strcpy(request.file.file, "missing.pgf");
    ASSERT_EQ(pgm_sym_set(m_task, &request), 0);
    EXPECT_STREQ(m_task->taskSymbol->task.file, "missing.pgf");
    EXPECT_EQ(m_task->taskSymbol->task.fileTime, 0);
}

TEST_F(SymbolRecords, AModuleWhosePersistentWasWrittenSinceItsLastSaveHasChanged)
{
    PGM_SYMDATAREC data {};
    ASSERT_EQ(record("m", &data, nullptr, PGM_BLOCK_TSK), 0);
    EXPECT_EQ(data.module.changed, 0) << "a loaded module is as its file";
    ASSERT_EQ(record("stored", &data), 0);
    // The value must differ from the declared 7, or there would be no change to notice. It is
    // written straight to the data base, since a value request refuses persistents.
    const float eight = 8.0F;
    ASSERT_EQ(sdb_variable_write(m_task->systemScope->system.sdbid, data.data.perid, &eight), 0);
    for (int ask = 0; ask < 2; ++ask) {
        ASSERT_EQ(record("m", &data, nullptr, PGM_BLOCK_TSK), 0);
        EXPECT_EQ(data.module.changed, 1) << "asking without reset keeps the answer";
    }
    // The reset is tested by calling the function directly. The flag is also set by hand, so that
    // two reasons for a change exist at once: the flag and the written persistent. One call with
    // reset reports the change and must settle both, which is why the following call answers 0.
    PGM_SYMBOL* m = module(1)->word[0].sym;
    m->module.changed = 1;
    EXPECT_EQ(pgmsym_module_changed(m_task, m, 1), 1);
    EXPECT_EQ(m->module.changed, 0);
    EXPECT_EQ(pgmsym_module_changed(m_task, m, 0), 0) << "the reset keeps the written value as saved";
}

TEST_F(SymbolRecords, AModuleSavedAfterItsPersistentWasWrittenHasNotChanged)
{
    PGM_SYMDATAREC data {};
    ASSERT_EQ(record("stored", &data), 0);
    const float eight = 8.0F;
    ASSERT_EQ(sdb_variable_write(m_task->systemScope->system.sdbid, data.data.perid, &eight), 0);
    PGM_SYMREF name {};
    std::strcpy(name.name, "m");
    const std::string file = (m_folder.path() / "saved.mod").string();
    // Saving makes the written 8 the saved state of the persistent. Without this step the module
    // would count as changed, as it does in the test before.
    ASSERT_GE(pgm_mod_save(m_task, file.c_str(), 0, 0, 0, &name), 0);
    ASSERT_EQ(record("m", &data, nullptr, PGM_BLOCK_TSK), 0);
    EXPECT_EQ(data.module.changed, 0);
}

using UnlinkedRecords = testing_support::ConfiguredTask;

TEST_F(UnlinkedRecords, ModuleRequestsNeedALoadedProgram)
{
    // The task is configured but nothing is loaded, so the request is refused for the state of the
    // task and not for an unknown module name.
    ASSERT_EQ(configure(m_heap), OK);
    PGM_SYMSETREQ request {};
    request.code = PGM_SYMSET_CHANGED;
    std::strcpy(request.changed.modnam.name, "m");
    EXPECT_EQ(pgm_sym_set(m_task, &request), PGM_TELL_ILLTSKSTATE);
}

TEST_F(UnlinkedRecords, AnUnlinkedAliasNamesTheTypeItRefersTo)
{
    // Loading links what resolves; a type declared nowhere leaves the alias unlinked.
    ASSERT_NO_FATAL_FAILURE(load("MODULE n\n  ALIAS distance length;\nENDMODULE\n"));
    // This fixture does not link after loading. The record can still be read, with linked at 0 and
    // the name of the missing type as the declaration gives it.
    PGM_SYMGETREQ request {};
    request.code = PGM_SYMGET_DATA;
    request.data.heap = 1;
    request.data.path.block = PGM_BLOCK_MOD;
    std::strcpy(request.data.path.modnam.name, "n");
    std::strcpy(request.data.symnam.name, "length");
    ASSERT_EQ(pgm_sym_get(m_task, &request), 0);
    const PGM_SYMDATAREC& data = request.data.data;
    EXPECT_EQ(data.symtyp, 4);
    EXPECT_EQ(data.alias.linked, 0);
    EXPECT_STREQ(data.alias.dattyp.name.name, "distance");
    EXPECT_STREQ(data.alias.dattyp.origin.name, "");
}

} // namespace
} // namespace vq7
