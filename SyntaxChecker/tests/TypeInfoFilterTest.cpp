/*
 * Runs module files through the two filters that handle the !T! lines describing record types, and
 * compares the resulting file text. pgm_add_type_info_to_module replaces old descriptions with one
 * block for the current types, while pgm_migrate_module drops them and refits declared values to
 * the current components. The fixture loads a name file, configures the task and installs three
 * record types whose components are given by name number. The tests then pass text through filter,
 * which writes the input file, calls one of the two functions and reads back the output.
 */
#include "Platform/Testing/BuildFolders.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmsyminst.h"
#include "SyntaxChecker/tests/ConfiguredTask.h"
#include "SyntaxChecker/tx.h"

#include "Platform/Files/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vq7 {
namespace {

// The names of tests/data/type_info/process_types.eng.
constexpr int16_t kResource = 61;
// These numbers index the loaded name file, so they have to agree with its order; the records
// below refer to types and components only through them.
constexpr int16_t kNum = 1;
constexpr int16_t kBrushdata = 2;
constexpr int16_t kA = 3;
constexpr int16_t kC = 4;
constexpr int16_t kB = 5;
constexpr int16_t kEventdata = 6;
constexpr int16_t kX1 = 7;
constexpr int16_t kSpotdata = 8;

// The current order is a, c, b. The old descriptions in the tests mostly list a and b, so a
// migrated value needs a new element in the middle.
const PGM_SYMDEF_COMPONENT kBrushComponents[] = {{kNum, kA, nullptr}, {kNum, kC, nullptr}, {kNum, kB, nullptr}};
const PGM_SYMDEF_COMPONENT kEventComponents[] = {{kNum, kX1, "evlink"}};
// A type text of 100 characters whose last comma among its first 62 is its 51st character.
const PGM_SYMDEF_COMPONENT kSpotComponents[] = {{kNum, 9, nullptr},  {kNum, 10, nullptr}, {kNum, 11, nullptr},
                                                {kNum, 12, nullptr}, {kNum, 13, nullptr}, {kNum, 14, nullptr}};
const PGM_SYMDEF_RECORD kRecords[] = {{kBrushdata, kBrushComponents, 3, 0, nullptr},
                                      {kEventdata, kEventComponents, 1, 0, nullptr},
                                      {kSpotdata, kSpotComponents, 6, 0, nullptr}};

// Builds file text with CR LF after every line, the last one included, which is the form the
// filters write.
std::string lines(const std::vector<std::string>& text)
{
    std::string joined;
    for (const std::string& line : text)
        joined += line + "\r\n";
    return joined;
}

class TypeInfoFilter : public testing_support::ConfiguredTask {
protected:
    void SetUp() override
    {
        // The base set-up comes first, then the names, then the configuration, and the record
        // types last, because their descriptors refer to the names by number.
        ConfiguredTask::SetUp();
        const std::string names = ::testing_support::BuildFolders::inSources(KELVANE_TEST_DATA) + "/type_info/process_types.eng";
        ASSERT_EQ(tx_load(names.c_str(), 0), 0);
        ASSERT_EQ(configure(m_heap), OK);
        for (const PGM_SYMDEF_RECORD& record : kRecords) {
            ASSERT_NE(pgmsym_install_desc(m_task, m_task->systemScope, kResource, PGM_SYMDEF_REC, &record, m_sdbid, 1),
                      nullptr);
        }
    }

    std::string path(const char* name) { return (m_folder.path() / name).string(); }

    // Returns the status of the entry function and puts the output text in output. A missing or
    // unreadable output file becomes a marker text, so a comparison fails visibly instead of
    // reading as an empty file.
    int filter(int (*entry)(PGM_TASK*, char*, char*), const std::string& input, std::string* output)
    {
        m_folder.write("in.mod", input);
        // The entry functions take char pointers that are not const, so the paths are kept in
        // strings whose buffers can be passed.
        std::string in = path("in.mod");
        std::string out = path("out.mod");
        const int status = entry(m_task, in.data(), out.data());
        *output = std::filesystem::exists(out) ? platform::readWholeFile(out).value_or("<unreadable>") : std::string("<none>");
        return status;
    }
};

// The block of the current structures: unknown types are empty, a component with a configuration link is named
// by it, and the 100-character text of spotdata splits after its 51st character.
std::vector<std::string> current_block()
{
    std::vector<std::string> block;
    for (const char* type : {"seamdata", "seamdata1", "seamdata2", "welddata", "welddata1", "welddata2", "weavedata",
                             "weavedata1", "weavedata2"})
        block.push_back(std::string("!T! ") + type + "[]");
    block.push_back("!T! brushdata[a,c,b,]");
    // The numbered variants are types of their own without an installed record, so they stay empty
    // although brushdata has components.
    block.push_back("!T! brushdata1[]");
    block.push_back("!T! brushdata2[]");
    block.push_back("!T! eventdata[evlink,]");
    block.push_back("!T! eventdata1[]");
    block.push_back("!T! eventdata2[]");
    // The opening part spotdata[ has 9 characters, and the first three components with their
    // commas have 17, 17 and 8, which makes 51. The next comma would be the 68th character, beyond
    // the limit of 62, so the line breaks here with a backslash.
    block.push_back("!T! spotdata[componentnumber1,componentnumber2,sevench,\\");
    block.push_back("!T! componentnumber3,componentnumbr4,componentnum5x,]");
    for (const char* type : {"gundata", "trackdata", "trackdata1", "trackdata2"})
        block.push_back(std::string("!T! ") + type + "[]");
    return block;
}

// The old lines stand both before and after a declaration, and both disappear. The header lines
// and the declaration pass through unchanged, and the LF input comes out with CR LF.
TEST_F(TypeInfoFilter, OldTypeInformationIsReplacedByOneBlockAfterTheModuleLine)
{
    std::string output;
    ASSERT_EQ(filter(pgm_add_type_info_to_module,
                     "%%%\n  VERSION:1\n%%%\nMODULE m\n!T! brushdata[a,b,]\n  PERS num n:=1;\n!T! old\nENDMODULE\n",
                     &output),
              OK);
    std::vector<std::string> expected = {"%%%", "  VERSION:1", "%%%", "MODULE m"};
    for (const std::string& line : current_block())
        expected.push_back(line);
    expected.push_back("  PERS num n:=1;");
    expected.push_back("ENDMODULE");
    EXPECT_EQ(output, lines(expected));
}

TEST_F(TypeInfoFilter, DeclarationsOfDescribedTypesFitTheCurrentComponents)
{
    // The 300 elements make this single declaration 1827 characters long, which is over the 1024
    // named in its case, so it is expected back unchanged.
    std::string big = "PERS brushdata big{300}:=[";
    for (int i = 1; i < 300; ++i)
        big += "[1,2],";
    big += "[1,2]];";
    const struct {
        const char* what;
        std::vector<std::string> in;
        std::vector<std::string> out;
    } cases[] = {
        {"one value", {"  PERS brushdata bd1 := [1,2];"}, {"PERS brushdata bd1:=[1,0,2];"}},
        {"three lines", {"PERS brushdata bd2", "  := [1,", "  2];"}, {"PERS brushdata bd2:=[1,0,2];"}},
        {"local", {"LOCAL PERS brushdata bd3 := [1,2];"}, {"LOCAL PERS brushdata bd3 := [1,2];"}},
        {"not described", {"PERS num n", " := 5;"}, {"PERS num n", " := 5;"}},
        {"no components now", {"CONST gundata g := [7,8];"}, {"CONST gundata g := [7,8];"}},
        {"array", {"CONST brushdata row{2} := [[1,2],[3,4]];"}, {"CONST brushdata row{2}:=[[1,0,2],[3,0,4]];"}},
        {"rows of an array",
         {"PERS brushdata m{2,3}:=[[[1,2],[3,4],[5,6]],[[7,8],[9,10],[11,12]]];"},
         {"PERS brushdata m{2,3}:=[[[1,0,2],[3,0,4],[5,0,6]],[[7,0,8],[9,0,10],[11,0,12]]];"}},
        {"over 1024 characters", {big}, {big}},
        {"without value", {"PERS brushdata none;"}, {"PERS brushdata none;"}},
        {"never ends", {"PERS brushdata open := [1,2]"}, {"PERS brushdata open := [1,2]"}},
    };
    for (const auto& c : cases) {
        // The old description says a, b and the current type is a, c, b, so [1,2] becomes [1,0,2]:
        // values follow the component names and the new c gets 0. A rewritten declaration is
        // joined to one line and loses its indentation and the spaces around the assignment sign;
        // an untouched one keeps its text.
        std::vector<std::string> in = {"MODULE m", "!T! brushdata[a,b,]", "!T! gundata[p,q,]"};
        in.insert(in.end(), c.in.begin(), c.in.end());
        std::vector<std::string> expected = {"MODULE m"};
        expected.insert(expected.end(), c.out.begin(), c.out.end());
        std::string output;
        EXPECT_EQ(filter(pgm_migrate_module, lines(in), &output), OK) << c.what;
        EXPECT_EQ(output, lines(expected)) << c.what;
    }
}

// The old components are x, then a nested old with b and c, then a, so the value gives x=9, b=8,
// c=7 and a=6. In the current order a, c, b this becomes [6,7,8], and x is dropped because no such
// component exists now.
TEST_F(TypeInfoFilter, ContinuedAndNestedTypeInformationIsRead)
{
    std::string output;
    ASSERT_EQ(filter(pgm_migrate_module,
                     "!T! brushdata[x,\\\n!T! old[b,c,],a,]\nPERS brushdata bd := [9,[8,7],6];\n", &output),
              OK);
    EXPECT_EQ(output, "PERS brushdata bd:=[6,7,8];\r\n");
}

TEST_F(TypeInfoFilter, TypeInformationOfAnyLengthOrDepthIsPassedOver)
{
    const std::string declaration = "PERS brushdata bd := [1,2];";
    const std::string longLine = "!T! brushdata[" + std::string(200000, 'a') + ",b,]";
    // Every line ends in a backslash and continues the same description, whose bracket is closed
    // only by the last line.
    const std::string continued = [] {
        std::string text;
        for (int i = 0; i < 3000; ++i)
            text += "!T! brushdata[a,\\\n";
        return text + "!T! b,]\n";
    }();
    const std::string deep = "!T! brushdata" + std::string(1000, '[') + "a,b," + std::string(1000, ']');
    for (const std::string& info : {longLine + "\n", continued, deep + "\n"}) {
        std::string output;
        EXPECT_EQ(filter(pgm_migrate_module, info + declaration + "\n", &output), OK);
        // The spaces around the assignment sign are still there, which shows that the declaration
        // was copied and not rewritten.
        EXPECT_EQ(output, declaration + "\r\n");
    }
}

TEST_F(TypeInfoFilter, FilesThatCannotBeOpenedGiveMinusOneAndWriteNothing)
{
    std::string missing = path("missing.mod");
    std::string out = path("out.mod");
    // The input is missing here, and no output file may be left behind. Further down the input
    // exists but the folder of the output does not.
    EXPECT_EQ(pgm_migrate_module(m_task, missing.data(), out.data()), ERROR);
    EXPECT_FALSE(std::filesystem::exists(out));
    m_folder.write("in.mod", "MODULE m\n");
    std::string in = path("in.mod");
    std::string nowhere = path("no/such/folder/out.mod");
    EXPECT_EQ(pgm_add_type_info_to_module(m_task, in.data(), nowhere.data()), ERROR);
}

TEST_F(TypeInfoFilter, AnOutputNamedLikeTheInputReplacesItWhole)
{
    // The result is shorter than this input, so a tail of the old content left in the file would
    // show up in the comparison.
    m_folder.write("same.mod", "MODULE m\r\n!T! brushdata[a,b,]\r\nPERS brushdata bd := [1,2];\r\nENDMODULE\r\n");
    std::string in = path("same.mod");
    std::string out = in;
    ASSERT_EQ(pgm_migrate_module(m_task, in.data(), out.data()), OK);
    EXPECT_EQ(platform::readWholeFile(path("same.mod")).value_or("<unreadable>"), "MODULE m\r\nPERS brushdata bd:=[1,0,2];\r\nENDMODULE\r\n");
}

} // namespace
} // namespace vq7
