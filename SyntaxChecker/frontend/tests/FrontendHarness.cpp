/*
 * Runs the lexer and parser on a text or file and gathers what they produce into plain outcome
 * values that tests can compare. Each run builds a task and stream over a temporary folder, opens
 * the log, then the source, and drives the lexer or parser to the end. Both are closed before the
 * log file is read back.
 */
#include "SyntaxChecker/frontend/tests/FrontendHarness.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "SyntaxChecker/frontend/pgmcpllex.h"
#include "SyntaxChecker/frontend/pgmcplparse.h"
#include "SyntaxChecker/pgmstatus.h"

#include <fstream>
#include <iterator>

namespace vq7::testing_frontend {
namespace {

// Appends the rule to the vector passed as context. The parser skips rules that only pass on a
// value, so those are absent from the recorded list.
void record_rule(void* context, int rule, int, PGM_TOKEN*)
{
    static_cast<std::vector<int>*>(context)->push_back(rule);
}

// Gives an empty list when the file cannot be opened; line ends are stripped.
std::vector<std::string> read_lines(const std::string& path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// Task 1 with its work folder, and its main compile stream whose reductions are recorded.
struct CompileRun {
    ::testing_support::TemporaryFolder folder;
    // The folder above is declared first, so its path is ready for the constructor and it is
    // destroyed after the task and stream.
    PGM_TASK task{};
    PGMCPL_STREAM stream;

    CompileRun(int language, std::vector<int>* rules)
    {
        task.taskNumber = 1;
        task.workFolder = folder.path().string();
        stream.task = &task;
        stream.language = language;
        if (rules != nullptr) {
            stream.reduce = record_rule;
            stream.reduceContext = rules;
        }
        pgmcpl_log_open(&task, &stream.log);
    }

    // Closes the source and the log and gives the log's lines.
    std::vector<std::string> finish()
    {
        // The source is closed while the log is still open, and the log is closed before its file
        // is read.
        pgmcpl_stream_close(&stream);
        pgmcpl_log_close(&task, &stream.log);
        return read_lines(folder.file("pgmcpl1.log").string());
    }

    void parse_into(ParseOutcome* outcome)
    {
        outcome->status = pgmcpl_parse(&stream);
        outcome->log = finish();
        outcome->messageCount = stream.log.messageCount;
    }
};

// The tokens of the stream to its end of text.
std::vector<PGM_TOKEN> lex_to_end(PGMCPL_STREAM* stream)
{
    std::vector<PGM_TOKEN> tokens;
    for (;;) {
        PGM_TOKEN token;
        pgmcpl_lex(stream, &token);
        // Stored before the check, so the list ends with the end-of-text token and is never empty,
        // even for empty source.
        tokens.push_back(token);
        if (token.code == PGMCPL_END_OF_TEXT_CODE)
            return tokens;
    }
}

} // namespace

ParseOutcome parse_text(const std::string& startToken, const std::string& text, int language, bool headerOnly,
                        bool isText)
{
    ParseOutcome outcome;
    // The run keeps a pointer to outcome.rules, so the outcome is declared first and outlives it.
    CompileRun run(language, &outcome.rules);
    pgmcpl_stream_open_text(&run.stream, text, startToken.c_str(), headerOnly, isText);
    run.parse_into(&outcome);
    return outcome;
}

ParseOutcome parse_file(const std::string& startToken, const std::string& path, int language)
{
    ParseOutcome outcome;
    CompileRun run(language, &outcome.rules);
    if (!pgmcpl_stream_open_file(&run.stream, path, startToken.c_str(), false)) {
        // Still closes the log that the constructor opened; its lines are dropped, so the outcome
        // carries only the status.
        run.finish();
        outcome.status = PGM_TELL_FILNOTFND;
        return outcome;
    }
    run.parse_into(&outcome);
    return outcome;
}

LexOutcome lex_text(const std::string& text, int language, int warnLanguage, bool dropComments, PGM_HEAP* heap)
{
    LexOutcome outcome;
    CompileRun run(language, nullptr);
    run.task.heap = heap;
    run.stream.warnLanguage = warnLanguage;
    run.stream.dropComments = dropComments;
    // No start token is given, since the tokens go straight to the caller and no parser has to
    // choose a grammar entry.
    pgmcpl_stream_open_text(&run.stream, text, nullptr, false, true);
    outcome.tokens = lex_to_end(&run.stream);
    outcome.log = run.finish();
    outcome.memoryFull = run.stream.memoryFull;
    return outcome;
}

LexOutcome lex_fixture_file(const std::string& name, const std::string& startToken,
                            const std::string& reopeningStartToken)
{
    LexOutcome outcome;
    CompileRun run(1, nullptr);
    const std::string path = ::testing_support::BuildFolders::inSources(FRONTEND_TEST_DATA) + "/" + name;
    // A non-empty second start token asks for two passes: header only, then the whole file.
    const bool reopened = !reopeningStartToken.empty();
    if (!pgmcpl_stream_open_file(&run.stream, path, startToken.c_str(), reopened))
        return outcome;
    outcome.tokens = lex_to_end(&run.stream);
    if (reopened) {
        pgmcpl_stream_reopen(&run.stream, reopeningStartToken.c_str(), false);
        // Replaces the header pass's tokens, while the log, closed only once below, spans both
        // passes.
        outcome.tokens = lex_to_end(&run.stream);
    }
    outcome.log = run.finish();
    return outcome;
}

std::string read_fixture(const std::string& name)
{
    // Binary mode keeps the bytes and line ends as stored; an unreadable file yields an empty
    // string.
    std::ifstream file(::testing_support::BuildFolders::inSources(FRONTEND_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace vq7::testing_frontend
