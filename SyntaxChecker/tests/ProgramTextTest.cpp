/*
 * Loads small programs into a task, has the text generator turn the resulting node tree back into
 * source, and compares both the characters and the status. The ProgramText fixture hides buffers
 * and streams: writeBack goes through a real file in the work folder, while value and statement
 * use a buffer whose capacity the test can shrink to provoke a cut. Tests that need only the
 * predefined types call configure; the others call load, which must succeed before module(1) has a
 * tree to walk. Numbered words of a node lead to its parts, such as a module's routines in word 3
 * and a routine's statements in word 4.
 */
#include "Platform/Testing/BuildFolders.h"
#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/pgmfile.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtt.h"
#include "SyntaxChecker/pgmttline.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmvpt.h"
#include "SyntaxChecker/tests/ConfiguredTask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

// Program text regenerated from the internal form: values, single lines, and whole modules written back.

namespace vq7 {
namespace {

std::string read_file(const std::filesystem::path& path)
{
    // Binary mode keeps line ends as they are in the file, which a comparison byte for byte
    // depends on. A file that cannot be opened gives an empty string here, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path programTextFixture(const std::string& name)
{
    return std::filesystem::path(::testing_support::BuildFolders::inSources(PROGRAM_TEXT_TEST_DATA)) / "program_text" / name;
}

class ProgramText : public testing_support::ConfiguredTask {
protected:
    // Writes a module of the task to a file of the work folder; the file's text and the write's status.
    std::pair<std::string, int> writeBack(const PGM_INFNODE* module, int aggregateReferences)
    {
        const std::filesystem::path out = m_folder.path() / "out.mod";
        PGM_FSTREAM stream{};
        EXPECT_NE(pgm_file_open_write(out.string().c_str(), 0, &stream), nullptr);
        const int status = pgmtt_write_module(m_task, module, aggregateReferences, 0, &stream, "out.mod", 0, nullptr);
        // The stream has to be closed before the file is read back, since text still in its buffer
        // would be missing from the result.
        fclose(stream.file);
        return {read_file(out), status};
    }

    // Text of one value of a predefined type. The capacity counts the terminator, and the status
    // is handed out only when the caller asks for it.
    std::string value(const void* data, int32_t typeCode, int32_t capacity = 200, int* status = nullptr)
    {
        // Filled with a visible character so that a generator that forgot its terminator would
        // show up as trailing # signs in the comparison. The string's own final null still bounds
        // the read.
        std::string text(static_cast<size_t>(capacity), '#');
        const int result = pgmtt_value_text(m_task, data, pgmtyp_predefined(m_task, typeCode), text.data(), capacity);
        if (status != nullptr)
            *status = result;
        return text.c_str();
    }

    // Works like value, with the same # filling, but for a statement node.
    std::string statement(const PGM_INFNODE* node, int32_t capacity = 200, int* status = nullptr)
    {
        std::string text(static_cast<size_t>(capacity), '#');
        const int result = pgmtt_statement_text(m_task, node, 0, text.data(), capacity);
        if (status != nullptr)
            *status = result;
        return text.c_str();
    }

    // The statements of the first routine of the first module, in order.
    std::vector<PGM_INFNODE*> statements()
    {
        std::vector<PGM_INFNODE*> nodes;
        // Word 3 of the module holds its routines and is followed without a null check, so the
        // loaded program needs at least one routine.
        const PGM_INFNODE* routine = module(1)->word[3].list->item;
        for (PGM_INFCELL* cell = routine->word[4].list; cell != nullptr; cell = cell->next)
            nodes.push_back(cell->item);
        return nodes;
    }
};

struct GoldenCase {
    const char* program;
    const char* golden; // the program itself when null: it is written as the layout writes it
    // Nonzero writes aggregates as numbered references such as <*1> with an AGGDEF section behind
    // the data; zero writes them in place.
    int aggregateReferences;
};

// GoogleTest finds this by argument-dependent lookup and shows the program's file name for a
// failing case instead of the raw bytes of the struct.
void PrintTo(const GoldenCase& c, std::ostream* out)
{
    *out << c.program;
}

class WritingBack : public ProgramText, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(WritingBack, GivesTheGoldenFileByteForByte)
{
    const GoldenCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(load(read_file(programTextFixture(c.program))));
    const std::string golden = read_file(programTextFixture(c.golden != nullptr ? c.golden : c.program));
    const auto [text, status] = writeBack(module(1), c.aggregateReferences);
    EXPECT_EQ(status, OK);
    EXPECT_EQ(text, golden);
}

INSTANTIATE_TEST_SUITE_P(
    Modules, WritingBack,
    ::testing::Values(GoldenCase{"system_module_with_parameters.mod", nullptr, 1},
                      GoldenCase{"empty_module.mod", nullptr, 1},
                      GoldenCase{"types_and_routines_without_data.mod", nullptr, 1},
                      GoldenCase{"compound_statements.mod", nullptr, 0},
                      GoldenCase{"aggregate_references.prg", "aggregate_references.golden", 1}));

// The same source as the last golden case, but with references off the expected output is the
// input itself.
TEST_F(ProgramText, WithoutAggregateReferencesAggregatesAreWrittenInFull)
{
    const std::string program = read_file(programTextFixture("aggregate_references.prg"));
    ASSERT_NO_FATAL_FAILURE(load(program));
    const auto [text, status] = writeBack(module(1), 0);
    EXPECT_EQ(status, OK);
    EXPECT_EQ(text, program);
}

TEST_F(ProgramText, ALineOverTheBufferIsCutAndTheWriteKeepsItsStatusAfterACleanAggdefSection)
{
    // Starts with one character and grows by two, so the loop ends at 10101 characters. With the
    // 13 characters before it and the semicolon, the declaration is 10115 long, of which the first
    // 9999 are expected back.
    std::string sum = "1";
    while (sum.size() < 10100)
        sum += "+1";
    ASSERT_NO_FATAL_FAILURE(load("MODULE big\n  VAR num x:=" + sum + ";\n  PERS num a{2}:=[1,2];\nENDMODULE\n"));
    const auto [text, status] = writeBack(module(1), 1);
    // The lines after the cut one, the AGGDEF section included, are written in full, yet their
    // success must not replace the earlier status.
    EXPECT_EQ(status, PGM_TELL_LINBUFFULL);
    const std::string line = "  VAR num x:=" + sum + ";";
    const std::string expected = "MODULE big\n" + line.substr(0, 9999) +
                                 "\n*** Line too long: line truncated ***\n"
                                 "  PERS num a{2}:=<*1>;\n\n  AGGDEF\n    <*1>:=[1,2];\n  ENDAGGDEF\nENDMODULE\n";
    EXPECT_EQ(text, expected);
}

TEST_F(ProgramText, AWriteThatFailsReportsAnIoError)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE m\n  VAR num n:=0;\nENDMODULE\n"));
    PGM_FSTREAM stream{};
    // A stream opened for reading refuses every write, which gives a dependable failure without
    // filling a disk.
    ASSERT_NE(pgm_file_open_read(programTextFixture("empty_module.mod").string().c_str(), &stream), nullptr);
    // Without buffering the error appears at the write itself and not first at fclose, when the
    // status has already been returned. The call has to come before any other operation on the
    // stream.
    setvbuf(stream.file, nullptr, _IONBF, 0);
    EXPECT_EQ(pgmtt_write_module(m_task, module(1), 0, 0, &stream, "empty_module.mod", 0, nullptr), PGM_TELL_IOERROR);
    fclose(stream.file);
}

TEST_F(ProgramText, NumbersAreWholeWithinTheExactRangeAndOtherwiseSixDigitsWithThreeExponentDigits)
{
    ASSERT_EQ(configure(m_heap), OK);
    // The range written whole is not symmetric: 8388608 is inside and -8388608 outside. A whole
    // number beyond it, such as 1e10, also takes the exponent form, and the exponent is padded to
    // three digits.
    const struct {
        float number;
        const char* text;
    } cases[] = {{8388608.0f, "8388608"},       {8388609.0f, "8.38861E+006"}, {-8388607.0f, "-8388607"},
                 {-8388608.0f, "-8.38861E+006"}, {2.5f, "2.5"},                {0.00001f, "1E-005"},
                 {0.0f, "0"},                    {0.5f, "0.5"},                {1e10f, "1E+010"}};
    for (const auto& c : cases)
        EXPECT_EQ(value(&c.number, PGM_SYMIKTTYP_NUM), c.text) << c.text;
}

TEST_F(ProgramText, StringsEscapeQuotesBackslashesAndControlCharacters)
{
    ASSERT_EQ(configure(m_heap), OK);
    PGM_STRVAL text{};
    iktval_strinit(&text);
    // Seven characters without a terminator, so the length is passed explicitly. The quote and the
    // backslash are doubled, and the line feed becomes a backslash with its two hexadecimal
    // digits, 0A.
    const char seven[] = {'a', '"', 'b', '\\', 'c', '\n', 'd'};
    iktval_setstrlen(&text, 7);
    iktval_setstrval(&text, 7, 0, seven);
    EXPECT_EQ(value(&text, PGM_SYMIKTTYP_STRING), "\"a\"\"b\\\\c\\0Ad\"");
}

TEST_F(ProgramText, ACapacityOfOneGivesAnEmptyTextAndTheBufferFullStatus)
{
    ASSERT_EQ(configure(m_heap), OK);
    const float number = 5;
    int status = 0;
    // The single byte is taken by the terminator, leaving no room even for the digit 5.
    EXPECT_EQ(value(&number, PGM_SYMIKTTYP_NUM, 1, &status), "");
    EXPECT_EQ(status, PGM_SUCC_EXPBUFFULL);
}

TEST_F(ProgramText, StatementsAndCallsAsOneLine)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE m\n  PROC p()\n    Stop\\NoRegain;\n    Stop;\n    x:=Fnc();\n"
                                 "    MoveL p1,v1\\V:=1000,z1,t1;\n    IF x>0 THEN\n    ENDIF\n"
                                 "    FOR i FROM 1 TO 2 DO\n    ENDFOR\n  ENDPROC\nENDMODULE\n"));
    const std::vector<PGM_INFNODE*> nodes = statements();
    ASSERT_EQ(nodes.size(), 6u);
    EXPECT_EQ(statement(nodes[0]), "Stop\\NoRegain;");
    EXPECT_EQ(statement(nodes[1]), "Stop;");
    EXPECT_EQ(statement(nodes[2]), "x:=Fnc();");
    EXPECT_EQ(statement(nodes[3]), "MoveL p1,v1\\V:=1000,z1,t1;");
    // A compound statement gives its opening line only; its body and ENDIF or ENDFOR do not
    // appear.
    EXPECT_EQ(statement(nodes[4]), "IF x>0 THEN");
    EXPECT_EQ(statement(nodes[5]), "FOR i FROM 1 TO 2 DO");
    int status = 0;
    // Five characters and the terminator need six bytes. With five, the semicolon is lost and the
    // status says so, but the text is still terminated.
    EXPECT_EQ(statement(nodes[1], 6, &status), "Stop;");
    EXPECT_EQ(status, OK);
    EXPECT_EQ(statement(nodes[1], 5, &status), "Stop");
    EXPECT_EQ(status, PGM_SUCC_SMTBUFFULL);
    EXPECT_EQ(pgmtt_statement_text(m_task, nodes[2]->word[2].node, 0, nullptr, 0), ERROR);
}

TEST_F(ProgramText, AStatementOfCapacityMinusOneCharactersFitsAndOneMoreIsCut)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE m\n  PROC p()\n    x:=1;\n    !" + std::string(198, 'c') +
                                 "\n  ENDPROC\n\n  PROC q()\n    x:=1;\n    !" +
                                 std::string(199, 'c') + "\n  ENDPROC\nENDMODULE\n"));
    int status = 0;
    for (PGM_INFCELL* routine = module(1)->word[3].list; routine != nullptr; routine = routine->next) {
        // Takes the second statement of each routine, the comment. With its exclamation mark it
        // has 199 characters in p and 200 in q.
        const PGM_INFNODE* comment = routine->item->word[4].list->next->item;
        EXPECT_EQ(statement(comment, 200, &status).size(), 199u);
        // Only the last routine, q, has no successor, so it is the one expected to be cut, to 199
        // characters.
        EXPECT_EQ(status, routine->next != nullptr ? OK : PGM_SUCC_SMTBUFFULL);
    }
}

TEST_F(ProgramText, KeywordsFollowTheTasksLanguageAndOperatorsDoNot)
{
    ASSERT_NO_FATAL_FAILURE(
        load("MODULE m\n  VAR bool x:=NOT a AND b;\n  VAR bool y:=TRUE;\n  VAR bool z:=FALSE;\nENDMODULE\n"));
    // Set after loading, so the source is still read with English keywords and only the generated
    // text changes.
    m_task->language = 3;
    // NOT and AND are translated along with VAR, TRUE and FALSE; the type name, the object names
    // and the := sign stay as they are.
    const char* expected[] = {"VARIABLE bool x:=NICHT a UND b;", "VARIABLE bool y:=JA;", "VARIABLE bool z:=NEIN;"};
    int n = 0;
    char text[200];
    for (PGM_INFCELL* cell = module(1)->word[2].list; cell != nullptr; cell = cell->next) {
        EXPECT_EQ(pgmtt_object_text(m_task, cell->item, text, sizeof text, 0), OK);
        EXPECT_STREQ(text, expected[n++]);
    }
    // Without this count an empty data list would pass, since the loop would compare nothing.
    EXPECT_EQ(n, 3);
}

TEST_F(ProgramText, RecordingGivesTheColumnsOfObjectsAndPartsAndTheInnermostWins)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE m\n  VAR num x:=a+b;\nENDMODULE\n"));
    const PGM_INFNODE* sum = module(1)->word[2].list->item->word[3].node;
    char text[200];
    // The last argument, 1, turns recording on. The column queries below read what this call
    // recorded, so it has to come first.
    ASSERT_EQ(pgmtt_object_text(m_task, sum, text, sizeof text, 1), OK);
    EXPECT_STREQ(text, "a+b");
    int32_t start = 0;
    int32_t end = 0;
    ASSERT_EQ(pgmvpt_find_object(m_task, sum, nullptr, 0, &start, &end), 1);
    // Columns count from 1 and both ends are included: in a+b the sum covers 1 to 3 and its right
    // operand only 3.
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(1, 3));
    ASSERT_EQ(pgmvpt_find_object(m_task, sum->word[2].node, nullptr, 0, &start, &end), 1);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(3, 3));
    const void* object = nullptr;
    const void* part = nullptr;
    int32_t code = 0;
    // Column 2 is the plus sign, which belongs to the sum alone. Column 3 lies in both the sum and
    // b, and there b is returned.
    ASSERT_EQ(pgmtt_object_at_column(m_task, 2, &object, &part, &code), OK);
    EXPECT_EQ(part, sum);
    EXPECT_EQ(code, PGMTT_PART_OPERAND);
    ASSERT_EQ(pgmtt_object_at_column(m_task, 3, &object, &part, &code), OK);
    EXPECT_EQ(part, sum->word[2].node);
    // Column 0 is outside the valid range, while column 4 is a valid number behind the text where
    // no object stands, hence two different statuses.
    EXPECT_EQ(pgmtt_object_at_column(m_task, 0, &object, &part, &code), PGM_TELL_COLOUTEXP);
    EXPECT_EQ(pgmtt_object_at_column(m_task, 4, &object, &part, &code), PGM_TELL_NOEXPOBJ);
}

} // namespace
} // namespace vq7
