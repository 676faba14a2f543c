/*
 * Checks what placeholders turn into, either the skeleton of a new object, a given name or value,
 * or objects compiled from a text. A test loads a module with placeholders or inserts one, walks
 * the cursor to it and expands it. Most results are judged by saving the module and comparing the
 * whole text, which also shows a change made in the wrong place. The parameterised tests share one
 * template module whose numbered markers tie the loaded text to the expected one; the others build
 * up programs step by step, and several run them.
 */
#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tests/ConfiguredTask.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace vq7::testing_support {
namespace {

// A module with a placeholder of every kind that a list or part can hold, laid out as a save writes it. Each "@n@"
// stands for one placeholder (with its indentation where it has a line of its own) in the text loaded and for what
// it was expanded into in the text expected back.
const char* const kModule = "MODULE m\n"
                            "@1@\n"
                            "  RECORD pair\n"
                            "@2@\n"
                            "  ENDRECORD\n"
                            "\n"
                            "  VAR num x:=0;\n"
                            "@3@\n"
                            "\n"
                            "  PROC main()\n"
                            "    x:=1;\n"
                            "@4@\n"
                            "  ENDPROC\n"
                            "\n"
                            "@5@\n"
                            "\n"
                            "  PROC p(\n"
                            "@6@\n"
                            "    \\@7@)\n"
                            "\n"
                            "    IF x>1 THEN\n"
                            "      x:=2;\n"
                            "@8@\n"
                            "    ENDIF\n"
                            "    TEST x\n"
                            "@9@\n"
                            "    ENDTEST\n"
                            "    main@10@;\n"
                            "    IF x>1 @11@\n"
                            "  ENDPROC\n"
                            "\n"
                            "  FUNC num f()\n"
                            "@12@\n"
                            "  ENDFUNC\n"
                            "\n"
                            "  TRAP t\n"
                            "    RETURN;\n"
                            "  ERROR\n"
                            "@13@\n"
                            "  ENDTRAP\n"
                            "ENDMODULE\n";

// Entry k - 1 belongs to marker @k@, so the order here must follow the numbers in kModule. Entries
// for a line of their own carry its indentation. <ARG> carries the space before it, since a
// required argument is written with that space and an optional one without.
const char* const kPlaceholders[] = {"  <TDN>",   "    <RCP>", "  <DDN>",   "    <SMT>", "  <RDN>",
                                     "    <PAR>", "<ALT>",     "    <EIT>", "    <CSE>", " <ARG>",
                                     "<SMT>",     "    <SMT>", "    <SMT>"};

// The module text with placeholder n replaced by the text given (and every other one standing).
std::string moduleWith(int n, const std::string& replacement)
{
    std::string text = kModule;
    // With n = 0 no marker matches, so all placeholders stand; that is the text the tests load.
    // With n = 4 the fourth gets the replacement and the other twelve stay as they were.
    for (int k = 1; k <= static_cast<int>(std::size(kPlaceholders)); ++k) {
        const std::string marker = "@" + std::to_string(k) + "@";
        // The closing @ keeps marker 1 from matching inside "@11@". Each marker occurs once in
        // kModule, so one find is enough.
        const std::string::size_type at = text.find(marker);
        text.replace(at, marker.size(), k == n ? replacement : std::string(kPlaceholders[k - 1]));
    }
    return text;
}

// One cursor move. child counts for PGM_OBJDEST_CHILD; steps to a neighbour or outwards pass 0 and
// an empty name.
struct Step {
    int32_t destination;
    int32_t child;
    const char* name;
};

// Drives the object requests on a configured task. The helpers act at the task's cursor, so their
// order matters: position or walk first, then expand, and then data to see what stands there.
class ObjectExpand : public ConfiguredTask {
protected:
    // Copies the name into both the child and the module field, so a Step can name either.
    int position(const Step& step)
    {
        PGM_OBJSETREQ request {};
        request.code = PGM_OBJSET_POS;
        request.destination = step.destination;
        request.child = step.child;
        std::snprintf(request.childName.name, sizeof request.childName.name, "%s", step.name);
        std::snprintf(request.module.name, sizeof request.module.name, "%s", step.name);
        return pgm_obj_set(m_task, &request);
    }

    // Starts again at module m, so a path does not depend on where the cursor was. An empty path
    // leaves it on the module, and a failed step is reported with its three values.
    void walk(const std::vector<Step>& steps)
    {
        ASSERT_EQ(position({PGM_OBJDEST_MOD, 0, "m"}), OK);
        for (const Step& step : steps)
            ASSERT_EQ(position(step), OK) << step.destination << " " << step.child << " " << step.name;
    }

    // Without data the placeholder becomes a skeleton with new placeholders inside. With
    // PGM_OBJDATA_STR or PGM_OBJDATA_ID the text gives the expression or the name.
    int expand(int32_t objectKind, int32_t dataKind = PGM_OBJDATA_NONE, const char* text = "")
    {
        PGM_OBJSETREQ request {};
        request.code = PGM_OBJSET_EXPAND;
        request.objectKind = objectKind;
        request.dataKind = dataKind;
        std::snprintf(request.text, sizeof request.text, "%s", text);
        return pgm_obj_set(m_task, &request);
    }

    // Names no object kind: the placeholder at the cursor decides how the text is read, so the
    // same call takes statements, declarations, a name, a type or dimensions.
    int fromText(const char* text)
    {
        PGM_OBJSETREQ request {};
        request.code = PGM_OBJSET_EXPAND_TEXT;
        std::snprintf(request.text, sizeof request.text, "%s", text);
        return pgm_obj_set(m_task, &request);
    }

    // A failed request is recorded without ending the test, and the struct is still returned.
    PGM_OBJGETREQ data()
    {
        PGM_OBJGETREQ request {};
        request.code = PGM_OBJGET_DATA;
        EXPECT_EQ(pgm_obj_get(m_task, &request), OK);
        return request;
    }

    // The module as a save writes it, without the file's header.
    std::string savedModule(const char* name)
    {
        // The file is in the test's own folder and is written again by each call, so the text must
        // be read back before the next save.
        const std::string file = (m_folder.path() / "saved.mod").string();
        PGM_SYMREF module {};
        std::snprintf(module.name, sizeof module.name, "%s", name);
        EXPECT_EQ(pgm_mod_save(m_task, file.c_str(), 0, 0, 0, &module), OK);
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string saved = text.str();
        // Drops what a save puts before the first "MODULE". If the word is missing the whole text
        // is returned, so a failed comparison shows what was written.
        const std::string::size_type start = saved.find("MODULE");
        return start != std::string::npos ? saved.substr(start) : saved;
    }

    // Used for programs that already contain placeholders when loaded; the output of such a load
    // is captured and thrown away. A fatal failure inside load returns here normally, so the
    // capture is still ended, and the caller's ASSERT_NO_FATAL_FAILURE sees it.
    void loadQuietly(const std::string& text)
    {
        ::testing::internal::CaptureStdout();
        load(text);
        ::testing::internal::GetCapturedStdout();
    }

    // Returns the status the task stops with. Tests call it straight after their edits, without a
    // link step of their own.
    int run()
    {
        startOnMain();
        return executeToStop();
    }
};

// One expansion: where to go, what to make there and how the result is written.
struct SkeletonCase {
    const char* label;
    // Number of the marker in kModule that path leads to. If the two disagree, the expected text
    // has the change in another place than the saved one and the comparison fails.
    int placeholder;
    std::vector<Step> path;
    int32_t objectKind;
    const char* written;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of the type. Without it a case would be shown as raw bytes.
void PrintTo(const SkeletonCase& c, std::ostream* out)
{
    *out << c.label;
}

class Skeletons : public ObjectExpand, public ::testing::WithParamInterface<SkeletonCase> {};

// Checking for a placeholder first separates a wrong path from a wrong expansion. After the
// expansion the cursor is on the new object, and the saved module may differ from the template at
// this one marker.
TEST_P(Skeletons, APlaceholderExpandsIntoTheSkeletonOfItsNewObject)
{
    const SkeletonCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(loadQuietly(moduleWith(0, "")));
    ASSERT_NO_FATAL_FAILURE(walk(c.path));
    ASSERT_EQ(data().outKind, PGM_OBJ_PHR);
    ASSERT_EQ(expand(c.objectKind), OK);
    EXPECT_EQ(data().outKind, c.objectKind);
    EXPECT_EQ(savedModule("m"), moduleWith(c.placeholder, c.written));
}

// The way to marker 4: into main, to its first statement x:=1, and one step on to the placeholder.
const Step kMainBody[] = {{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "main"},
                          {PGM_OBJDEST_CHILD, PGM_CHD_SMTS, ""},
                          {PGM_OBJDEST_STEPNEXT, 0, ""}};

std::vector<Step> inMain()
{
    return {std::begin(kMainBody), std::end(kMainBody)};
}

// Starts on the first statement of p, the block IF, and appends the given steps. One step next
// reaches TEST, two the call of main, three the compact IF.
std::vector<Step> inP(std::initializer_list<Step> more)
{
    std::vector<Step> steps {{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "p"}, {PGM_OBJDEST_CHILD, PGM_CHD_SMTS, ""}};
    steps.insert(steps.end(), more);
    return steps;
}

// The same object kind can give different skeletons, depending on where it stands. RETURN gets an
// expression in a function but not in a procedure, and RAISE has one in a statement list but not
// in an error handler. Labels are written without indentation, and the simple statement of a
// compact IF stays on the line of its IF.
INSTANTIATE_TEST_SUITE_P(
    Statements, Skeletons,
    ::testing::Values(
        SkeletonCase {"label", 4, inMain(), PGM_OBJ_LABSMT, "<ID>:"},
        SkeletonCase {"return in a procedure", 4, inMain(), PGM_OBJ_RETSMT, "    RETURN;"},
        SkeletonCase {"return in a function", 12,
                      {{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "f"}, {PGM_OBJDEST_CHILD, PGM_CHD_SMTS, ""}},
                      PGM_OBJ_RETSMT, "    RETURN <EXP>;"},
        SkeletonCase {"raise", 4, inMain(), PGM_OBJ_RSESMT, "    RAISE <EXP>;"},
        SkeletonCase {"raise in an error handler", 13,
                      {{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "t"}, {PGM_OBJDEST_CHILD, PGM_CHD_ESMTS, ""}},
                      PGM_OBJ_RSESMT, "    RAISE;"},
        SkeletonCase {"connect", 4, inMain(), PGM_OBJ_CNTSMT, "    CONNECT <VAR> WITH <ID>;"},
        SkeletonCase {"goto", 4, inMain(), PGM_OBJ_GTOSMT, "    GOTO <ID>;"},
        SkeletonCase {"assignment", 4, inMain(), PGM_OBJ_ASSSMT, "    <VAR>:=<EXP>;"},
        SkeletonCase {"if", 4, inMain(), PGM_OBJ_ITESMT,
                      "    IF <EXP> THEN\n      <SMT>\n    ELSE\n      <SMT>\n    ENDIF"},
        SkeletonCase {"compact if", 4, inMain(), PGM_OBJ_CIFSMT, "    IF <EXP> <SMT>"},
        SkeletonCase {"while", 4, inMain(), PGM_OBJ_WHLSMT, "    WHILE <EXP> DO\n      <SMT>\n    ENDWHILE"},
        SkeletonCase {"for", 4, inMain(), PGM_OBJ_FORSMT,
                      "    FOR <ID> FROM <EXP> TO <EXP> DO\n      <SMT>\n    ENDFOR"},
        SkeletonCase {"test", 4, inMain(), PGM_OBJ_TSTSMT,
                      "    TEST <EXP>\n    <CSE>\n    DEFAULT:\n      <SMT>\n    ENDTEST"},
        SkeletonCase {"call", 4, inMain(), PGM_OBJ_PRCSMT, "    <ID>;"},
        SkeletonCase {"late-bound call", 4, inMain(), PGM_OBJ_PRESMT, "    %<EXP>%;"},
        SkeletonCase {"exit in a compact if", 11,
                      inP({{PGM_OBJDEST_STEPNEXT, 0, ""}, {PGM_OBJDEST_STEPNEXT, 0, ""},
                           {PGM_OBJDEST_STEPNEXT, 0, ""}, {PGM_OBJDEST_CHILD, PGM_CHD_SMT, ""}}),
                      PGM_OBJ_EXTSMT, "EXIT;"},
        SkeletonCase {"elseif", 8, inP({{PGM_OBJDEST_CHILD, PGM_CHD_EITS, ""}}), PGM_OBJ_EITSMP,
                      "    ELSEIF <EXP> THEN\n      <SMT>"},
        SkeletonCase {"case", 9, inP({{PGM_OBJDEST_STEPNEXT, 0, ""}, {PGM_OBJDEST_CHILD, PGM_CHD_CSES, ""}}),
                      PGM_OBJ_CSESMP, "    CASE <EXP>:\n      <SMT>"},
        SkeletonCase {"required argument", 10,
                      inP({{PGM_OBJDEST_STEPNEXT, 0, ""}, {PGM_OBJDEST_STEPNEXT, 0, ""},
                           {PGM_OBJDEST_CHILD, PGM_CHD_ARGS, ""}}),
                      PGM_OBJ_REQARG, " <EXP>"},
        SkeletonCase {"optional argument", 10,
                      inP({{PGM_OBJDEST_STEPNEXT, 0, ""}, {PGM_OBJDEST_STEPNEXT, 0, ""},
                           {PGM_OBJDEST_CHILD, PGM_CHD_ARGS, ""}}),
                      PGM_OBJ_OPTARG, "\\<ID>:=<EXP>"}));

// Declaration placeholders are reached from a named neighbour: the type one by stepping back from
// pair, the data one by stepping on from x, the routine one from main. Marker 7 lies a level
// deeper, inside the optional group that is the second parameter of p, so PGM_CHD_PDNS appears
// twice in its path. A new constant or persistent has a value to fill in, a new variable has none.
INSTANTIATE_TEST_SUITE_P(
    Declarations, Skeletons,
    ::testing::Values(
        SkeletonCase {"record", 1, {{PGM_OBJDEST_CHILD, PGM_CHD_TDNS, "pair"}, {PGM_OBJDEST_STEPPREV, 0, ""}},
                      PGM_OBJ_RECTDN, "  RECORD <ID>\n    <RCP>\n  ENDRECORD"},
        SkeletonCase {"alias", 1, {{PGM_OBJDEST_CHILD, PGM_CHD_TDNS, "pair"}, {PGM_OBJDEST_STEPPREV, 0, ""}},
                      PGM_OBJ_ALITDN, "  ALIAS <ID> <ID>;"},
        SkeletonCase {"component", 2, {{PGM_OBJDEST_CHILD, PGM_CHD_TDNS, "pair"}, {PGM_OBJDEST_CHILD, PGM_CHD_RCPS, ""}},
                      PGM_OBJ_RCP, "    <ID> <ID>;"},
        SkeletonCase {"constant", 3, {{PGM_OBJDEST_CHILD, PGM_CHD_DDNS, "x"}, {PGM_OBJDEST_STEPNEXT, 0, ""}},
                      PGM_OBJ_CONDDN, "  CONST <ID> <ID>:=<EXP>;"},
        SkeletonCase {"variable", 3, {{PGM_OBJDEST_CHILD, PGM_CHD_DDNS, "x"}, {PGM_OBJDEST_STEPNEXT, 0, ""}},
                      PGM_OBJ_VARDDN, "  VAR <ID> <ID>;"},
        SkeletonCase {"persistent", 3, {{PGM_OBJDEST_CHILD, PGM_CHD_DDNS, "x"}, {PGM_OBJDEST_STEPNEXT, 0, ""}},
                      PGM_OBJ_PERDDN, "  PERS <ID> <ID>:=<EXP>;"},
        SkeletonCase {"procedure", 5, {{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "main"}, {PGM_OBJDEST_STEPNEXT, 0, ""}},
                      PGM_OBJ_PRCRDN, "  PROC <ID>()\n    <SMT>\n  ENDPROC"},
        SkeletonCase {"function", 5, {{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "main"}, {PGM_OBJDEST_STEPNEXT, 0, ""}},
                      PGM_OBJ_FUNRDN, "  FUNC <ID> <ID>()\n    <SMT>\n  ENDFUNC"},
        SkeletonCase {"trap", 5, {{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "main"}, {PGM_OBJDEST_STEPNEXT, 0, ""}},
                      PGM_OBJ_TRPRDN, "  TRAP <ID>\n    <SMT>\n  ENDTRAP"},
        SkeletonCase {"required parameter", 6,
                      {{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "p"}, {PGM_OBJDEST_CHILD, PGM_CHD_PDNS, ""}},
                      PGM_OBJ_REQPAR, "    <ID> <ID>"},
        SkeletonCase {"optional parameter group", 6,
                      {{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "p"}, {PGM_OBJDEST_CHILD, PGM_CHD_PDNS, ""}},
                      PGM_OBJ_OPTPAR, "    \\<ALT>"},
        SkeletonCase {"alternative", 7,
                      {{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "p"}, {PGM_OBJDEST_CHILD, PGM_CHD_PDNS, ""},
                       {PGM_OBJDEST_STEPNEXT, 0, ""}, {PGM_OBJDEST_CHILD, PGM_CHD_PDNS, ""}},
                      PGM_OBJ_ALTPAR, "<ID> <ID>"}));

// A declaration kind and the placeholder kind expected in the place of its value.
struct ValuePlaceholderCase {
    int32_t objectKind;
    int32_t placeholder;
};

void PrintTo(const ValuePlaceholderCase& c, std::ostream* out)
{
    *out << "object kind " << c.objectKind;
}

class ValuePlaceholders : public ObjectExpand, public ::testing::WithParamInterface<ValuePlaceholderCase> {};

// Both kinds are written as <EXP> in a saved module, so the text comparison of the skeleton tests
// cannot tell them apart. This test asks the cursor for the placeholder kind instead.
TEST_P(ValuePlaceholders, ANewDeclarationsValueWaitsForTheExpressionItsKindTakes)
{
    ASSERT_NO_FATAL_FAILURE(loadQuietly(moduleWith(0, "")));
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_DDNS, "x"}, {PGM_OBJDEST_STEPNEXT, 0, ""}}));
    ASSERT_EQ(expand(GetParam().objectKind), OK);
    ASSERT_EQ(position({PGM_OBJDEST_CHILD, PGM_CHD_EXP, ""}), OK);
    const PGM_OBJGETREQ value = data();
    EXPECT_EQ(value.outKind, PGM_OBJ_PHR);
    EXPECT_EQ(value.outPlaceholder, GetParam().placeholder);
}

INSTANTIATE_TEST_SUITE_P(Declarations, ValuePlaceholders,
                         ::testing::Values(ValuePlaceholderCase {PGM_OBJ_CONDDN, PGM_PHR_CEXP},
                                           ValuePlaceholderCase {PGM_OBJ_PERDDN, PGM_PHR_LEXP}));

// Builds WHILE x<5 DO x:=x*2 after x:=1. x goes 1, 2, 4, 8 and the loop ends there, because 8 is
// not below 5.
TEST_F(ObjectExpand, AnExpandedLoopFilledFromTextRuns)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE m\n  VAR num x:=0;\n\n  PROC main()\n    x:=1;\n  ENDPROC\nENDMODULE\n"));
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "main"}, {PGM_OBJDEST_CHILD, PGM_CHD_SMTS, ""}}));
    PGM_OBJSETREQ insert {};
    // The flag stays 0, so the placeholder comes after x:=1 and the cursor has to step on to it.
    insert.code = PGM_OBJSET_INSERT;
    ASSERT_EQ(pgm_obj_set(m_task, &insert), OK);
    ASSERT_EQ(position({PGM_OBJDEST_STEPNEXT, 0, ""}), OK);
    ASSERT_EQ(expand(PGM_OBJ_WHLSMT), OK);
    ASSERT_EQ(position({PGM_OBJDEST_CHILD, PGM_CHD_EXP, ""}), OK);
    ASSERT_EQ(expand(PGM_OBJ_EXP, PGM_OBJDATA_STR, "x<5"), OK);
    // The condition and the body are separate parts of the loop, so the cursor must go out to the
    // loop before it can enter the body.
    ASSERT_EQ(position({PGM_OBJDEST_STEPOUT, 0, ""}), OK);
    ASSERT_EQ(position({PGM_OBJDEST_CHILD, PGM_CHD_SMTS, ""}), OK);
    ASSERT_EQ(fromText("x:=x*2;"), OK);
    EXPECT_EQ(savedModule("m"),
              "MODULE m\n  VAR num x:=0;\n\n  PROC main()\n    x:=1;\n    WHILE x<5 DO\n      x:=x*2;\n    ENDWHILE\n"
              "  ENDPROC\nENDMODULE\n");
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN);
    EXPECT_EQ(numValue("x"), 8.0f);
}

// Has no placeholders, so tests insert their own. lone is declared after main, and nothing calls
// it until a test adds a call.
const char* const kCounting = "MODULE m\n"
                              "  VAR num x:=0;\n"
                              "\n"
                              "  PROC main()\n"
                              "    x:=1;\n"
                              "  ENDPROC\n"
                              "\n"
                              "  PROC lone()\n"
                              "    x:=x*10;\n"
                              "  ENDPROC\n"
                              "ENDMODULE\n";

// Adds FOR i FROM 1 TO 3 DO x:=x+i and a call of lone after x:=1. x becomes 1+1+2+3 = 7, and lone
// makes it 70.
TEST_F(ObjectExpand, NamesGivenToANewLoopAndCallBindAtTheLinkAndRun)
{
    ASSERT_NO_FATAL_FAILURE(load(kCounting));
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "main"}, {PGM_OBJDEST_CHILD, PGM_CHD_SMTS, ""}}));
    PGM_OBJSETREQ insert {};
    insert.code = PGM_OBJSET_INSERT;
    ASSERT_EQ(pgm_obj_set(m_task, &insert), OK);
    // The cursor is still on x:=1, so two placeholders now follow it: the first becomes the loop,
    // the second the call.
    ASSERT_EQ(pgm_obj_set(m_task, &insert), OK);
    ASSERT_EQ(position({PGM_OBJDEST_STEPNEXT, 0, ""}), OK);
    ASSERT_EQ(expand(PGM_OBJ_FORSMT), OK);
    ASSERT_EQ(position({PGM_OBJDEST_CHILD, PGM_CHD_NAM, ""}), OK);
    // A name cannot begin with a digit. The refusal leaves the placeholder in place for the valid
    // name that follows.
    EXPECT_EQ(expand(PGM_OBJ_NAM, PGM_OBJDATA_ID, "1i"), PGM_TELL_NOTIKTID);
    EXPECT_EQ(data().outKind, PGM_OBJ_PHR);
    ASSERT_EQ(expand(PGM_OBJ_NAM, PGM_OBJDATA_ID, "i"), OK);
    EXPECT_EQ(data().outKind, PGM_OBJ_NAM);
    // The name, the start value and the end value are neighbours, so single steps lead from one to
    // the next.
    ASSERT_EQ(position({PGM_OBJDEST_STEPNEXT, 0, ""}), OK);
    ASSERT_EQ(expand(PGM_OBJ_EXP, PGM_OBJDATA_STR, "1"), OK);
    ASSERT_EQ(position({PGM_OBJDEST_STEPNEXT, 0, ""}), OK);
    ASSERT_EQ(expand(PGM_OBJ_EXP, PGM_OBJDATA_STR, "3"), OK);
    ASSERT_EQ(position({PGM_OBJDEST_STEPOUT, 0, ""}), OK);
    ASSERT_EQ(position({PGM_OBJDEST_CHILD, PGM_CHD_SMTS, ""}), OK);
    ASSERT_EQ(fromText("x:=x+i;"), OK);
    // Goes out from the body statement to the loop, from where one step reaches the second
    // placeholder.
    ASSERT_EQ(position({PGM_OBJDEST_STEPOUT, 0, ""}), OK);
    ASSERT_EQ(position({PGM_OBJDEST_STEPNEXT, 0, ""}), OK);
    ASSERT_EQ(expand(PGM_OBJ_PRCSMT), OK);
    ASSERT_EQ(position({PGM_OBJDEST_CHILD, PGM_CHD_REF, ""}), OK);
    // The procedure is given here by name alone; the run shows that the link ties it to lone.
    ASSERT_EQ(expand(PGM_OBJ_REF, PGM_OBJDATA_ID, "lone"), OK);
    EXPECT_EQ(savedModule("m"), "MODULE m\n  VAR num x:=0;\n\n  PROC main()\n    x:=1;\n"
                                "    FOR i FROM 1 TO 3 DO\n      x:=x+i;\n    ENDFOR\n    lone;\n  ENDPROC\n\n"
                                "  PROC lone()\n    x:=x*10;\n  ENDPROC\nENDMODULE\n");
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN);
    EXPECT_EQ(numValue("x"), 70.0f);
}

// A skeleton VAR gets its name and type one at a time and can then be used in an expression. count
// has no initial value and reads as 0, so x:=count+4 gives 4.
TEST_F(ObjectExpand, ANewVariableTakesItsNameAndTypeAndIsDeclaredUnderTheName)
{
    ASSERT_NO_FATAL_FAILURE(load(kCounting));
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_DDNS, "x"}}));
    PGM_OBJSETREQ insert {};
    insert.code = PGM_OBJSET_INSERT;
    ASSERT_EQ(pgm_obj_set(m_task, &insert), OK);
    ASSERT_EQ(position({PGM_OBJDEST_STEPNEXT, 0, ""}), OK);
    ASSERT_EQ(expand(PGM_OBJ_VARDDN), OK);
    ASSERT_EQ(position({PGM_OBJDEST_CHILD, PGM_CHD_NAM, ""}), OK);
    ASSERT_EQ(expand(PGM_OBJ_NAM, PGM_OBJDATA_ID, "count"), OK);
    ASSERT_EQ(position({PGM_OBJDEST_STEPOUT, 0, ""}), OK);
    ASSERT_EQ(position({PGM_OBJDEST_CHILD, PGM_CHD_TYP, ""}), OK);
    // The type place of a data declaration takes PGM_OBJ_DATTYP. PGM_OBJ_VALTYP is refused
    // although the name num is the same.
    EXPECT_EQ(expand(PGM_OBJ_VALTYP, PGM_OBJDATA_ID, "num"), PGM_TELL_ILLOBJ);
    ASSERT_EQ(expand(PGM_OBJ_DATTYP, PGM_OBJDATA_ID, "num"), OK);
    EXPECT_NE(pgmsym_lookup_scope(m_task, module(1)->word[0].sym, "count"), nullptr);
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "main"}, {PGM_OBJDEST_CHILD, PGM_CHD_SMTS, ""},
                                  {PGM_OBJDEST_CHILD, PGM_CHD_EXP, ""}}));
    PGM_OBJSETREQ replace {};
    replace.code = PGM_OBJSET_REPLACE;
    replace.objectKind = PGM_OBJ_EXP;
    replace.dataKind = PGM_OBJDATA_STR;
    std::snprintf(replace.text, sizeof replace.text, "count+4");
    ASSERT_EQ(pgm_obj_set(m_task, &replace), OK);
    EXPECT_EQ(savedModule("m"), "MODULE m\n  VAR num x:=0;\n  VAR num count;\n\n  PROC main()\n    x:=count+4;\n"
                                "  ENDPROC\n\n  PROC lone()\n    x:=x*10;\n  ENDPROC\nENDMODULE\n");
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN);
    EXPECT_EQ(numValue("x"), 4.0f);
}

// The number is the count of open dimensions: 0 and 4 are refused and leave the placeholder, while
// 2 is written as {*,*}. The save puts the parameter on a line of its own, so the expected text
// differs in layout from the one loaded.
TEST_F(ObjectExpand, AParameterTakesOneToThreeOpenDimensions)
{
    ASSERT_NO_FATAL_FAILURE(loadQuietly("MODULE m\n  PROC p(num a{<DIM>})\n  ENDPROC\nENDMODULE\n"));
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "p"}, {PGM_OBJDEST_CHILD, PGM_CHD_PDNS, ""},
                                  {PGM_OBJDEST_CHILD, PGM_CHD_PARDIM, ""}}));
    EXPECT_EQ(data().outPlaceholder, PGM_PHR_DIM);
    PGM_OBJSETREQ request {};
    request.code = PGM_OBJSET_EXPAND;
    request.objectKind = PGM_OBJ_DIM;
    request.dataKind = PGM_OBJDATA_NUM;
    request.number = 4;
    EXPECT_EQ(pgm_obj_set(m_task, &request), PGM_TELL_ILLDIM);
    request.number = 0;
    EXPECT_EQ(pgm_obj_set(m_task, &request), PGM_TELL_ILLDIM);
    EXPECT_EQ(data().outKind, PGM_OBJ_PHR);
    request.number = 2;
    ASSERT_EQ(pgm_obj_set(m_task, &request), OK);
    EXPECT_EQ(data().outKind, PGM_OBJ_DIM);
    EXPECT_EQ(savedModule("m"), "MODULE m\n  PROC p(\n    num a{*,*})\n  ENDPROC\nENDMODULE\n");
}

// As SkeletonCase, but with a text to compile in place of an object kind. text may be laid out
// freely, whereas written must match the save's own indentation.
struct TextCase {
    const char* label;
    int placeholder;
    std::vector<Step> path;
    const char* text;
    const char* written;
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.label;
}

class Texts : public ObjectExpand, public ::testing::WithParamInterface<TextCase> {};

// One placeholder can take several objects from a text. The expected text shows the layout the
// save gives them, such as the blank line between two routines, rather than that of the input.
TEST_P(Texts, APlaceholderTakesTheDeclarationsOfATextCompiledInItsScope)
{
    const TextCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(loadQuietly(moduleWith(0, "")));
    ASSERT_NO_FATAL_FAILURE(walk(c.path));
    ASSERT_EQ(fromText(c.text), OK);
    EXPECT_EQ(savedModule("m"), moduleWith(c.placeholder, c.written));
}

// Each text has the form its place requires: declarations ending in semicolons, parameters
// separated by commas, and alternatives by a bar. The paths are those of the skeleton cases with
// the same markers.
INSTANTIATE_TEST_SUITE_P(
    Declarations, Texts,
    ::testing::Values(
        TextCase {"types", 1, {{PGM_OBJDEST_CHILD, PGM_CHD_TDNS, "pair"}, {PGM_OBJDEST_STEPPREV, 0, ""}},
                  "ALIAS num length;\nRECORD point\n num a;\nENDRECORD",
                  "  ALIAS num length;\n  RECORD point\n    num a;\n  ENDRECORD"},
        TextCase {"components", 2, {{PGM_OBJDEST_CHILD, PGM_CHD_TDNS, "pair"}, {PGM_OBJDEST_CHILD, PGM_CHD_RCPS, ""}},
                  "num a;\nstring b;", "    num a;\n    string b;"},
        TextCase {"routines", 5, {{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "main"}, {PGM_OBJDEST_STEPNEXT, 0, ""}},
                  "PROC q()\n x:=1;\nENDPROC\nTRAP r\nENDTRAP",
                  "  PROC q()\n    x:=1;\n  ENDPROC\n\n  TRAP r\n  ENDTRAP"},
        TextCase {"parameters", 6, {{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "p"}, {PGM_OBJDEST_CHILD, PGM_CHD_PDNS, ""}},
                  "num a, VAR string b", "    num a,\n    VAR string b"},
        TextCase {"alternatives", 7,
                  {{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "p"}, {PGM_OBJDEST_CHILD, PGM_CHD_PDNS, ""},
                   {PGM_OBJDEST_STEPNEXT, 0, ""}, {PGM_OBJDEST_CHILD, PGM_CHD_PDNS, ""}},
                  "num c | num d", "num c\n    |num d"}));

// One component comes from a text and one from a skeleton. Both must belong to the scope of pair,
// so "a" is found there and not in the module.
TEST_F(ObjectExpand, NewComponentsAreDeclaredInTheirRecord)
{
    ASSERT_NO_FATAL_FAILURE(loadQuietly(moduleWith(0, "")));
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_TDNS, "pair"}, {PGM_OBJDEST_CHILD, PGM_CHD_RCPS, ""}}));
    ASSERT_EQ(fromText("num a;"), OK);
    PGM_OBJSETREQ insert {};
    insert.code = PGM_OBJSET_INSERT;
    ASSERT_EQ(pgm_obj_set(m_task, &insert), OK);
    ASSERT_EQ(position({PGM_OBJDEST_STEPNEXT, 0, ""}), OK);
    ASSERT_EQ(expand(PGM_OBJ_RCP), OK);
    PGM_SYMBOL* pair = pgmsym_lookup_scope(m_task, module(1)->word[0].sym, "pair");
    ASSERT_NE(pair, nullptr);
    EXPECT_NE(pgmsym_lookup_scope(m_task, pair, "a"), nullptr);
    EXPECT_EQ(pgmsym_lookup_scope(m_task, module(1)->word[0].sym, "a"), nullptr);
    // The second component has no name yet, so it cannot be looked up. Walking the scope counts it
    // all the same: "a" and the unnamed one make 2.
    int declared = 0;
    PGM_SYMITER iterator;
    pgmsym_iter_init(m_task, pair->scope, &iterator);
    while (pgmsym_iter_next(m_task, &iterator) != nullptr)
        ++declared;
    EXPECT_EQ(declared, 2);
}

// Fills a new PERS declaration through fromText alone, and each place applies its own rule: "two
// words" is not an identifier, and four stars exceed the three dimensions allowed. Both refusals
// are followed by a valid text at the same cursor, which needs the placeholder to have survived.
TEST_F(ObjectExpand, NamePlacesAndDimensionsTakeTheirText)
{
    ASSERT_NO_FATAL_FAILURE(loadQuietly("MODULE m\n  VAR num x:=0;\n\n  PROC p(num a{<DIM>})\n  ENDPROC\nENDMODULE\n"));
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_DDNS, "x"}}));
    PGM_OBJSETREQ insert {};
    insert.code = PGM_OBJSET_INSERT;
    ASSERT_EQ(pgm_obj_set(m_task, &insert), OK);
    ASSERT_EQ(position({PGM_OBJDEST_STEPNEXT, 0, ""}), OK);
    ASSERT_EQ(expand(PGM_OBJ_PERDDN), OK);
    ASSERT_EQ(position({PGM_OBJDEST_CHILD, PGM_CHD_NAM, ""}), OK);
    EXPECT_EQ(fromText("two words"), PGM_TELL_NOTIKTID);
    ASSERT_EQ(fromText("level"), OK);
    ASSERT_EQ(position({PGM_OBJDEST_STEPOUT, 0, ""}), OK);
    ASSERT_EQ(position({PGM_OBJDEST_CHILD, PGM_CHD_TYP, ""}), OK);
    ASSERT_EQ(fromText("num"), OK);
    // Name, type and value are each entered from the declaration, so the cursor goes out to it
    // before each next part.
    ASSERT_EQ(position({PGM_OBJDEST_STEPOUT, 0, ""}), OK);
    ASSERT_EQ(position({PGM_OBJDEST_CHILD, PGM_CHD_EXP, ""}), OK);
    ASSERT_EQ(fromText("5"), OK);
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "p"}, {PGM_OBJDEST_CHILD, PGM_CHD_PDNS, ""},
                                  {PGM_OBJDEST_CHILD, PGM_CHD_PARDIM, ""}}));
    EXPECT_EQ(fromText("*,*,*,*"), PGM_TELL_ILLDIM);
    EXPECT_EQ(data().outKind, PGM_OBJ_PHR);
    ASSERT_EQ(fromText("*,*,*"), OK);
    EXPECT_EQ(savedModule("m"), "MODULE m\n  VAR num x:=0;\n  PERS num level:=5;\n\n  PROC p(\n    num a{*,*,*})\n"
                                "  ENDPROC\nENDMODULE\n");
}

// The first declaration in the text is valid and the second is not. The text is taken as a whole
// or not at all, so "a" must not be declared in the module or be found from the task.
TEST_F(ObjectExpand, ATextThatFailsToCompileDeclaresNothing)
{
    ASSERT_NO_FATAL_FAILURE(load(kCounting));
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_DDNS, "x"}}));
    PGM_OBJSETREQ insert {};
    insert.code = PGM_OBJSET_INSERT;
    ASSERT_EQ(pgm_obj_set(m_task, &insert), OK);
    ASSERT_EQ(position({PGM_OBJDEST_STEPNEXT, 0, ""}), OK);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(fromText("VAR num a;\nVAR num b:=;"), PGM_TELL_IKTSYNTAX);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(data().outKind, PGM_OBJ_PHR);
    PGM_SYMBOL* first = module(1)->word[0].sym;
    EXPECT_EQ(pgmsym_lookup_scope(m_task, first, "a"), nullptr);
    EXPECT_EQ(pgmsym_lookup(m_task, m_task->taskSymbol, "a"), nullptr);
}

// Renaming changes the declaration but not the statements that use it. main and lone still say x,
// which no longer exists, so the link must fail.
TEST_F(ObjectExpand, ARenamedDeclarationLeavesItsOldNameToTheCodeThatUsesIt)
{
    ASSERT_NO_FATAL_FAILURE(load(kCounting));
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_DDNS, "x"}, {PGM_OBJDEST_CHILD, PGM_CHD_NAM, ""}}));
    PGM_OBJSETREQ replace {};
    replace.code = PGM_OBJSET_REPLACE;
    replace.objectKind = PGM_OBJ_NAM;
    replace.dataKind = PGM_OBJDATA_ID;
    std::snprintf(replace.text, sizeof replace.text, "total");
    ASSERT_EQ(pgm_obj_set(m_task, &replace), OK);
    PGM_SYMBOL* first = module(1)->word[0].sym;
    EXPECT_EQ(pgmsym_lookup_scope(m_task, first, "x"), nullptr);
    EXPECT_NE(pgmsym_lookup_scope(m_task, first, "total"), nullptr);
    // The replaced name is kept in entry 0 of the edit block's cut array.
    EXPECT_EQ(std::string(m_task->editBlock->cut[0].name), "x");
    EXPECT_EQ(savedModule("m"), "MODULE m\n  VAR num total:=0;\n\n  PROC main()\n    x:=1;\n  ENDPROC\n\n"
                                "  PROC lone()\n    x:=x*10;\n  ENDPROC\nENDMODULE\n");
    ::testing::internal::CaptureStdout();
    EXPECT_NE(pgm_task_link(m_task, 0, nullptr), OK);
    ::testing::internal::GetCapturedStdout();
}

// The WHILE is well formed, but a compact IF takes a simple statement, so it is reported as a
// syntax error and the placeholder keeps its kind. The assignment is then accepted at the same
// place.
TEST_F(ObjectExpand, TheStatementOfACompactIfTakesASimpleStatementOnly)
{
    ASSERT_NO_FATAL_FAILURE(loadQuietly(moduleWith(0, "")));
    ASSERT_NO_FATAL_FAILURE(walk(inP({{PGM_OBJDEST_STEPNEXT, 0, ""}, {PGM_OBJDEST_STEPNEXT, 0, ""},
                                      {PGM_OBJDEST_STEPNEXT, 0, ""}, {PGM_OBJDEST_CHILD, PGM_CHD_SMT, ""}})));
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(fromText("WHILE x>1 DO\nENDWHILE"), PGM_TELL_IKTSYNTAX);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(data().outPlaceholder, PGM_PHR_SSMT);
    ASSERT_EQ(fromText("x:=5;"), OK);
    EXPECT_EQ(savedModule("m"), moduleWith(11, "x:=5;"));
}

// The call of q loads but does not link while q is missing. The failed link must not prevent a
// later one: once the text declares q in the routine placeholder after main, the program runs and
// leaves x at 5.
TEST_F(ObjectExpand, ACallOfAMissingProcedureLinksOnceARoutineTextDeclaresIt)
{
    ASSERT_NO_FATAL_FAILURE(loadQuietly("MODULE m\n  VAR num x:=0;\n\n  PROC main()\n    q;\n  ENDPROC\n\n"
                                        "  <RDN>\nENDMODULE\n"));
    ::testing::internal::CaptureStdout();
    EXPECT_NE(pgm_task_link(m_task, 0, nullptr), OK);
    ::testing::internal::GetCapturedStdout();
    ASSERT_NO_FATAL_FAILURE(walk({{PGM_OBJDEST_CHILD, PGM_CHD_RDNS, "main"}, {PGM_OBJDEST_STEPNEXT, 0, ""}}));
    ASSERT_EQ(fromText("PROC q()\n  x:=5;\nENDPROC"), OK);
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN);
    EXPECT_EQ(numValue("x"), 5.0f);
}

} // namespace
} // namespace vq7::testing_support
