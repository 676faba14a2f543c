/*
 * Runs texts and files through the whole frontend and compares the status, the log lines and the
 * sequence of rule reductions. A start token chooses which part of the grammar the text has to
 * match, so fragments such as a statement list can be parsed without a module around them. The
 * first tests cover valid input, header passes, keyword languages and the program-file reader; the
 * later ones cover error repair, the message limit, random input and deep nesting. Syntax errors
 * show up in the log and leave the status at 0.
 */
#include "Platform/Testing/BuildFolders.h"
#include "SyntaxChecker/frontend/tests/FrontendHarness.h"

#include "Platform/Testing/TemporaryFolder.h"
#include "SyntaxChecker/frontend/pgmcplrules.h"
#include "SyntaxChecker/pgmfile.h"
#include "SyntaxChecker/pgmstatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <string>
#include <vector>

namespace vq7 {
namespace {

using testing_frontend::parse_file;
using testing_frontend::parse_text;
using testing_frontend::read_fixture;

// The start rule is the reduction expected last, since a bottom-up parser reduces the whole input
// after all its parts.
struct SampleCase {
    const char* startToken;
    const char* text;
    int startRule;
};

TEST(Parser, ParsesASampleOfEveryStartTokenWithAnEmptyLog)
{
    // Many texts end in a placeholder such as <TDN> or <SMT>, which shows that the grammar accepts
    // one where a real element of that list could stand.
    const SampleCase fragments[] = {
        {"$TDNLST$", "RECORD r num a; ENDRECORD LOCAL ALIAS num dist #3#; <TDN>", RULE_START_TYPE_DECLARATIONS},
        {"$DDNLST$", "VAR num x := 1; CONST num c{2} := [1, 2]; PERS string s := \"a\"; <DDN> ! note\n",
         RULE_START_DATA_DECLARATIONS},
        {"$RDNLST$", "PROC p() ENDPROC FUNC num f(num a) RETURN a; ENDFUNC TRAP t ENDTRAP <RDN>",
         RULE_START_ROUTINE_DECLARATIONS},
        {"$PARLST$", "num a, VAR num b{*, *} \\switch c | num d, PERS num e{<DIM>}, <PAR>", RULE_START_PARAMETER_LIST},
        {"$SMTLST$", "a := 1; p a, b; lbl: GOTO lbl; <SMT>", RULE_START_STATEMENT_LIST},
        {"$EITLST$", "ELSEIF a THEN b := 1; <EIT>", RULE_START_ELSEIF_PART_LIST},
        {"$CSELST$", "CASE 1, 2: a := 1; <CSE>", RULE_START_CASE_PART_LIST},
        {"$ARGLST$", "a, b \\c:=1 \\d, e:=<EXP>, \\f?g", RULE_START_PROCEDURE_ARGUMENTS},
        {"$CDNLST$", "num x; pos p #2#; <RCP>", RULE_START_RECORD_COMPONENTS},
        {"$ALTLST$", "num a | PERS num b | <ALT>", RULE_START_ALTERNATIVE_LIST},
        {"$CEXPLST$", "1, 2 + 3, <EXP>", RULE_START_CONSTANT_EXPRESSION_LIST},
        {"$EXPLST$", "a, b * (c - 1)", RULE_START_EXPRESSION_LIST},
        {"$EXP$", "NOT a AND b OR c XOR f(1, \\x:=2)", RULE_START_EXPRESSION},
        {"$LEXP$", "[1, -2, \"s\", TRUE]", RULE_START_CONSTANT_VALUE},
        {"$DRF$", "a{1, i}.b.c", RULE_START_DATA_REFERENCE},
        {"$DIM$", "*, *", RULE_START_OPEN_DIMENSIONS},
        {"$SSMT$", "MoveL p1, v100, z10, tool0;", RULE_START_SIMPLE_STATEMENT},
        {"$MODULE$", "MODULE m (NOVIEW) ENDMODULE", RULE_START_MODULE},
        {"$TASK$", "MODULE m ENDMODULE MODULE <ID> ENDMODULE", RULE_START_TASK},
    };
    for (const SampleCase& c : fragments) {
        SCOPED_TRACE(c.startToken);
        const auto outcome = parse_text(c.startToken, c.text, 1, false, true);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.log, std::vector<std::string>{});
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // reduced.
        ASSERT_FALSE(outcome.rules.empty());
        EXPECT_EQ(outcome.rules.back(), c.startRule);
    }
}

TEST(Parser, HeaderPassesEndAfterTheHeader)
{
    const std::string file = read_fixture("task_with_header.prg");
    const auto task = parse_text("$TASKHDR$", file, 1, true);
    EXPECT_EQ(task.log, std::vector<std::string>{});
    // The list ends with the start rule for the header and holds no reduction from the modules
    // behind it. Within it the inner parts come first: version entry, language, language entry,
    // then the header made of them.
    EXPECT_EQ(task.rules, (std::vector<int>{RULE_VERSION_ENTRY, RULE_ENGLISH, RULE_LANGUAGE_ENTRY, RULE_TASK_HEADER,
                                             RULE_START_TASK_HEADER}));

    // Without a header the parser reduces the empty rule in its place, so a header pass succeeds
    // on a plain module too.
    const auto module = parse_text("$MODHDR$", "MODULE m\nENDMODULE\n", 1, true);
    EXPECT_EQ(module.log, std::vector<std::string>{});
    EXPECT_EQ(module.rules, (std::vector<int>{RULE_EMPTY, RULE_NO_MODULE_HEADER, RULE_START_MODULE_HEADER}));
}

struct FileCase {
    const char* fixture;
    int language;
};

TEST(Parser, ParsesProgramFilesInEachKeywordLanguage)
{
    const FileCase files[] = {
        {"task_with_header.prg", 1},
        {"german_module.mod", 3},
        {"swedish_module.mod", 2},
        {"french_module.mod", 4},
    };
    for (const FileCase& c : files) {
        SCOPED_TRACE(c.fixture);
        // The fixture for language 1 is a whole task; the others are single modules and need the
        // module start token.
        const std::string startToken = c.language == 1 ? "$TASK$" : "$MODULE$";
        const auto outcome = parse_text(startToken, read_fixture(c.fixture), c.language);
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.log, std::vector<std::string>{});
    }
}

TEST(Parser, AKeywordOfAnotherLanguageIsAnIdentifier)
{
    const auto outcome = parse_text("$MODULE$", read_fixture("german_module.mod"), 1);
    ASSERT_FALSE(outcome.log.empty());
    EXPECT_EQ(outcome.log[0], "E, line = 1, column = 1: Expected 'module'");
}

// Counts how often a rule was reduced, which for RULE_COMMENT is the number of comments that
// reached the parser.
int count_of(const std::vector<int>& rules, int rule)
{
    return static_cast<int>(std::count(rules.begin(), rules.end(), rule));
}

TEST(Parser, ReadsProgramFilesThroughTheProgramFileReader)
{
    const auto plain = parse_file("$TASK$", ::testing_support::BuildFolders::inSources(FRONTEND_TEST_DATA) + "/task_with_header.prg");
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.log, std::vector<std::string>{});
    EXPECT_EQ(plain.rules.back(), RULE_START_TASK);

    ::testing_support::TemporaryFolder folder;
    // A comment ends at its line break, so this also shows that a carriage return before the line
    // feed neither spoils the comment nor gets reported.
    const std::string crlf = folder.write("crlf.mod", "MODULE m\r\n  ! note\r\n  VAR num a;\r\nENDMODULE\r\n").string();
    const auto windowsLines = parse_file("$MODULE$", crlf);
    EXPECT_EQ(windowsLines.log, std::vector<std::string>{});
    EXPECT_EQ(count_of(windowsLines.rules, RULE_COMMENT), 1);

    // Nothing has been written under this name, so opening it fails and the status carries the
    // file error instead of 0.
    EXPECT_EQ(parse_file("$TASK$", folder.file("missing.prg").string()).status, PGM_TELL_FILNOTFND);
}

TEST(Parser, DropsTheCommentsOfANoviewModuleInAnEncodedFile)
{
    ::testing_support::TemporaryFolder folder;
    const std::string path = folder.file("hidden.prg").string();
    PGM_FSTREAM file;
    ASSERT_NE(pgm_file_open_write(path.c_str(), 1, &file), nullptr);
    // Both modules hold one comment and differ in the NOVIEW attribute. Only the comment of the
    // second may reach the parser, hence the count of 1 below.
    pgm_file_printf(nullptr, &file, "MODULE hidden(NOVIEW)\n  ! hidden\n  VAR num a;\nENDMODULE\n"
                                    "MODULE shown\n  ! shown\nENDMODULE\n");
    // Closing flushes the buffered text to disk; the parse below opens the file anew by its path.
    std::fclose(file.file);

    const auto outcome = parse_file("$TASK$", path);
    EXPECT_EQ(outcome.log, std::vector<std::string>{});
    EXPECT_EQ(count_of(outcome.rules, RULE_COMMENT), 1);
}

struct BrokenCase {
    const char* startToken;
    std::string text;
    std::vector<std::string> log;
};

TEST(Parser, ReportsBrokenInputsWithTheirLogLines)
{
    const BrokenCase cases[] = {
        {"$SMTLST$", "a := 1\nb := 2;", {"E, line = 2, column = 1: Expected ';'"}},
        {"$SMTLST$", "a := 1);", {"E, line = 1, column = 7: Unexpected ')'"}},
        {"$SMTLST$", "IF a THEN\n  b := 1;\nENDWHILE", {"E, line = 3, column = 1: Expected 'endif' but found 'endwhile'"}},
        {"$SMTLST$", "abcdefghijklmnopq := 1;", {"E, line = 1, column = 1: Identifier abcdefghijklmnopq too long"}},
        {"$SMTLST$", "a := 3.5E38;", {"E, line = 1, column = 6: Num literal 3.5E38 out of range"}},
        {"$SMTLST$", "s := \"" + std::string(81, 'x') + "\";",
         {"E, line = 1, column = 6: String '\"" + std::string(81, 'x') + "\"' too long"}},
        {"$SMTLST$", "a := 1 _;", {"F, line = 1, column = 8: Unexpected unknown token"}},
        {"$MODULE$", "MODULE m (NOVIEW, SYSMODULE) ENDMODULE", {"E, line = 1, column = 17: Unexpected ',' 'sysmodule'"}},
        {"$EXP$", "a < b < c", {"E, line = 1, column = 7: Expected 'and' but found '<'"}},
        {"$EXP$", "a OR NOT b", {"E, line = 1, column = 6: Unexpected 'not'"}},
        {"$RDNLST$", "FUNC num f() BACKWARD RETURN 1; ENDFUNC", {"E, line = 1, column = 14: Unexpected 'backward'"}},
        {"$SMTLST$", "#32768# a := 1;", {"E, line = 1, column = 1: Txid #32768# out of range",
                                          "E, line = 1, column = 1: Unexpected txid"}},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto outcome = parse_text(c.startToken, c.text, 1, false, true);
        // Repaired errors do not change the status; a caller has to look at the log or the message
        // count to learn of them.
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.log, c.log);
    }
}

TEST(Parser, GoesOnAfterAnErrorAndReportsLaterErrors)
{
    const auto outcome = parse_text("$MODULE$",
                                    "MODULE m\n"
                                    "  PROC p()\n"
                                    "    a := 1\n"
                                    "    b := 2;\n"
                                    "    IF a THEN c := 3; ENDWHILE\n"
                                    "  ENDPROC\n"
                                    "ENDMODULE\n");
    ASSERT_EQ(outcome.log.size(), 2u);
    EXPECT_EQ(outcome.log[0], "E, line = 4, column = 5: Expected ';'");
    EXPECT_EQ(outcome.log[1], "E, line = 5, column = 23: Expected 'endif' but found 'endwhile'");
    EXPECT_EQ(outcome.messageCount, 2);
}

TEST(Parser, NotesWhereParsingResumesAfterManyDeletions)
{
    // The five parentheses stand at columns 9 to 17 and are dropped; b at column 19 is where
    // normal parsing goes on. Only the last line is compared, not how the deletions themselves are
    // reported.
    const auto outcome = parse_text("$SMTLST$", "a := 1; ) ) ) ) ) b := 2;", 1, false, true);
    ASSERT_FALSE(outcome.log.empty());
    EXPECT_EQ(outcome.log.back(), "I, line = 1, column = 19: Parsing resumed");
}

TEST(Parser, SuppressesMessagesAfterNinetyNine)
{
    std::string statements;
    for (int i = 0; i < 150; ++i)
        statements += "a := 1\n";
    const auto outcome = parse_text("$SMTLST$", statements + "a := 1;", 1, false, true);
    ASSERT_EQ(outcome.log.size(), 100u);
    EXPECT_EQ(outcome.log[98], "E, line = 100, column = 1: Expected ';'");
    EXPECT_EQ(outcome.log[99], "E, line = 101, column = 1: Further messages suppressed");
    // The count goes on after the log has stopped growing, so it gives the true number of errors.
    EXPECT_EQ(outcome.messageCount, 150);
}

TEST(Parser, RecoveryEndsOnAnyTokenSoup)
{
    // The list mixes keywords, operators, placeholders, comments and characters without a valid
    // token, so that nearly all samples are broken and repair has to work from many different
    // states.
    const char* const words[] = {
        "MODULE", "ENDMODULE", "PROC", "ENDPROC", "FUNC", "ENDFUNC", "TRAP", "ENDTRAP", "IF", "THEN", "ELSE",
        "ELSEIF", "ENDIF", "FOR", "FROM", "TO", "DO", "ENDFOR", "WHILE", "ENDWHILE", "TEST", "CASE", "DEFAULT",
        "ENDTEST", "VAR", "CONST", "PERS", "LOCAL", "RECORD", "ENDRECORD", "ALIAS", "a", "num", "1", "\"s\"", ";",
        ",", ":", ":=", "(", ")", "{", "}", "[", "]", "\\", "|", "+", "-", "*", "<", "=", "<>", "NOT", "AND",
        "OR", "<SMT>", "<EXP>", "<ID>", "<*1>", "#3#", "! note\n", "AGGDEF", "ENDAGGDEF", "%", "?", ".", "RETURN",
        "GOTO", "_", "BACKWARD", "ERROR", "CONNECT", "WITH", "%%%", "VERSION",
    };
    const char* const startTokens[] = {"$TASK$", "$MODULE$", "$SMTLST$", "$EXP$", "$RDNLST$", "$DDNLST$",
                                       "$PARLST$", "$ARGLST$", "$LEXP$", "$DRF$", "$CSELST$", "$TDNLST$"};
    // The fixed seed gives the same samples on each run, so a failure can be repeated. The trace
    // below shows the start token and the text.
    std::mt19937 random(1234);
    for (int sample = 0; sample < 300; ++sample) {
        std::string text;
        // Gives 0 to 79 words, so an empty text can occur as well.
        const int length = static_cast<int>(random() % 80);
        for (int i = 0; i < length; ++i)
            text += std::string(words[random() % std::size(words)]) + " ";
        const char* startToken = startTokens[random() % std::size(startTokens)];
        SCOPED_TRACE(std::string(startToken) + " " + text);
        // What matters most is that the call returns at all: a repair that inserts tokens without
        // ever moving on would hang here.
        EXPECT_EQ(parse_text(startToken, text).status, 0);
    }
}

TEST(Parser, EndsAParseThatNestsTooDeeply)
{
    // The opening parentheses fill columns 1 to 60, so the stack runs full at the 52nd of them,
    // before the a is reached.
    const std::string nested = std::string(60, '(') + "a" + std::string(60, ')');
    const auto outcome = parse_text("$EXP$", nested, 1, false, true);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.log, std::vector<std::string>{"E, line = 1, column = 52: Parser stack full"});
    // The message count is 2 although the log holds one line, so the two numbers cannot be used in
    // place of each other.
    EXPECT_EQ(outcome.messageCount, 2);
}

} // namespace
} // namespace vq7
