// The checker's front end on a generated module of 100,000 lines: the lexer alone, and lex and parse together,
// beside two floors from the same run: the same text's tokens read by a plain scanner that only finds where each
// token ends (no keywords, no values, no positions, no log), and that scanner feeding a plain LR loop over the same
// parse tables (each token's terminal found in a map, a stack of states only: no values, no positions, no
// recovery, no log), the plainest front end of equal token count.
// Then the whole check: CheckSyntax of a generated program of ten modules and 100,000 lines written to a file,
// beside that file's text tokenised by the same lexer in the same run, with the common heap's peak use.
// Then CheckSyntax of painting programs of 10,000 to 1,000,000 lines written by bench/generate_program.py, each
// beside the lexer's pass over the same text in the same iteration.
// Then the module of 100,000 lines loaded into a task and written back from its internal form, beside the written
// text's lines put to a file with fputs in the same run.
// Last the interpreter: a loop of 1,000,000 iterations of an assignment and an IF run through pgm_task_execute, one
// call per statement boundary, beside the same loop in C++ in the same run.

#include "Platform/Testing/BuildFolders.h"
#include "SyntaxChecker/frontend/pgmcpllex.h"
#include "SyntaxChecker/frontend/pgmcplparse.h"
#include "SyntaxChecker/frontend/pgmcpltab.h"
#include "SyntaxChecker/pgmcomtt.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmbtn.h"
#include "SyntaxChecker/pgmcpllog.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmttline.h"
#include "SyntaxChecker/sdb.h"
#include "SyntaxChecker/tx.h"
#include "SyntaxChecker/tests/SingleTaskConfig.h"
#include "bench/GeneratedProgram.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <utility>
#include <string_view>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

using namespace vq7;

const int kProgramLines = kelvane_bench::CaseSize(100000, 10000);
constexpr int kRoutineLines = 24;

// One routine of the kind integrators write, numbered so that names and values vary.
std::string routine(int n)
{
    const std::string id = std::to_string(n);
    return "  PROC r" + id + "(num n, robtarget p)\n"
           "    ! Paint side " + id + " of the part\n"
           "    VAR num i;\n"
           "    MoveL Offs(p, 0, 0, 10), v800, z0, tool0 \\WObj:=wobj1;\n"
           "    MoveL p" + id + ", v100, fine, tool0;\n"
           "    FOR i FROM 1 TO n STEP 1 DO\n"
           "      counter := counter + i * 2 DIV 1 MOD 7;\n"
           "    ENDFOR\n"
           "    IF NOT counter > 100 AND n <> 0 THEN\n"
           "      TPWrite \"Counter: \" + NumToStr(counter, 0);\n"
           "    ELSEIF counter <> " + id + " THEN\n"
           "      counter := 0;\n"
           "    ELSE\n"
           "      WHILE counter >= 0 DO\n"
           "        counter := counter - 1.5E-1;\n"
           "      ENDWHILE\n"
           "    ENDIF\n"
           "    TEST n\n"
           "    CASE 1, 2:\n"
           "      SetDO do1, 1;\n"
           "    DEFAULT:\n"
           "      WaitTime 0.5;\n"
           "    ENDTEST\n"
           "  ENDPROC\n";
}

// A module of about kProgramLines lines: a robtarget per routine, then the routines.
const std::string& program()
{
    static const std::string text = [] {
        const int routines = kProgramLines / (kRoutineLines + 1);
        std::string module = "MODULE BenchModule\n  VAR num counter := 0;\n";
        for (int n = 0; n < routines; ++n) {
            module += "  CONST robtarget p" + std::to_string(n) + " := [[" + std::to_string(n) +
                      ".5, -20, 300.25], [1, 0, 0, 0], [0, 0, 0, 0], [9E9, 9E9, 9E9, 9E9, 9E9, 9E9]];\n";
        }
        for (int n = 0; n < routines; ++n)
            module += routine(n);
        return module + "ENDMODULE\n";
    }();
    return text;
}

constexpr int kModules = 10;

// A program of kModules modules of about kProgramLines lines in all, each with its own robtargets and routines.
const std::string& ten_module_program()
{
    static const std::string text = [] {
        const int routinesPerModule = kProgramLines / kModules / (kRoutineLines + 1);
        std::string task;
        for (int m = 0; m < kModules; ++m) {
            task += "MODULE Bench" + std::to_string(m) + "\n  LOCAL VAR num counter := 0;\n";
            const int first = m * routinesPerModule;
            for (int n = first; n < first + routinesPerModule; ++n) {
                task += "  CONST robtarget p" + std::to_string(n) + " := [[" + std::to_string(n) +
                        ".5, -20, 300.25], [1, 0, 0, 0], [0, 0, 0, 0], [9E9, 9E9, 9E9, 9E9, 9E9, 9E9]];\n";
            }
            for (int n = first; n < first + routinesPerModule; ++n)
                task += routine(n);
            task += "ENDMODULE\n";
        }
        return task;
    }();
    return text;
}

// The floor: where each token of the text ends, and nothing more.
bool name_character(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c >= 0xC0;
}

bool digit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

size_t plain_token_end(std::string_view text, size_t at)
{
    const unsigned char c = text[at];
    size_t end = at + 1;
    if (name_character(c) && !digit(c)) {
        while (end < text.size() && name_character(text[end]))
            ++end;
    } else if (digit(c) || (c == '.' && end < text.size() && digit(text[end]))) {
        while (end < text.size() && (digit(text[end]) || text[end] == '.' || text[end] == 'E' ||
                                     text[end] == 'e' || ((text[end] == '-' || text[end] == '+') &&
                                                          (text[end - 1] == 'E' || text[end - 1] == 'e'))))
            ++end;
    } else if (c == '"') {
        end = text.find('"', end) + 1;
    } else if (c == '!') {
        end = text.find('\n', end) + 1;
    } else if ((c == ':' || c == '<' || c == '>') && end < text.size() &&
               (text[end] == '=' || (c == '<' && text[end] == '>'))) {
        ++end;
    }
    return end;
}

bool white_space(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

size_t plain_token_count(std::string_view text)
{
    size_t tokens = 0;
    for (size_t at = 0; at < text.size();) {
        if (white_space(text[at])) {
            ++at;
            continue;
        }
        at = plain_token_end(text, at);
        ++tokens;
    }
    return tokens;
}

// The terminal of every keyword and fixed token, by its upper-case English text, from the token table's names.
class TerminalMap {
public:
    TerminalMap()
    {
        for (int terminal = 1; terminal <= PGMCPL_TERMINAL_COUNT; ++terminal) {
            const std::string_view name = pgmcpl_token_table[terminal].name;
            if (name.size() < 3 || name.front() != '\'')
                continue;
            std::string& text = m_texts.emplace_back(name.substr(1, name.size() - 2));
            for (char& c : text)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        int index = 0;
        for (int terminal = 1; terminal <= PGMCPL_TERMINAL_COUNT; ++terminal) {
            const std::string_view name = pgmcpl_token_table[terminal].name;
            if (name.size() >= 3 && name.front() == '\'')
                m_terminals.emplace(m_texts[index++], terminal);
        }
    }

    // The token's terminal: a number, string or comment by its first character, else a keyword or fixed token
    // by its upper-case text, else an identifier.
    int of(std::string_view token) const
    {
        const unsigned char c = token[0];
        if (digit(c) || (c == '.' && token.size() > 1))
            return 4;
        if (c == '"')
            return 5;
        if (c == '!')
            return 6;
        char upper[32];
        if (token.size() > sizeof upper)
            return 2;
        for (size_t i = 0; i < token.size(); ++i)
            upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(token[i])));
        const auto found = m_terminals.find(std::string_view(upper, token.size()));
        return found != m_terminals.end() ? found->second : 2;
    }

private:
    std::deque<std::string> m_texts;
    std::unordered_map<std::string_view, int> m_terminals;
};

enum class PlainStep { Shifted, Accepted, Refused };

// Shifts a terminal with the plain LR loop, reducing as the tables say.
PlainStep plain_shift(std::vector<int>* states, int terminal)
{
    for (;;) {
        const int word = pgmcpl_action(states->back(), terminal);
        const int kind = pgmcpl_word_kind(word);
        int rule = pgmcpl_word_target(word);
        if (kind == PGMCPL_SHIFT) {
            states->push_back(rule);
            return PlainStep::Shifted;
        }
        if (kind == PGMCPL_ACCEPT)
            return PlainStep::Accepted;
        if (kind == PGMCPL_SHIFT_REDUCE)
            states->push_back(states->back());
        else if (kind != PGMCPL_REDUCE)
            return PlainStep::Refused;
        for (;;) {
            states->resize(states->size() - pgmcpl_rule_length[rule]);
            const int gotoWord = pgmcpl_goto(states->back(), pgmcpl_rule_lhs[rule]);
            states->push_back(states->back());
            if (pgmcpl_word_kind(gotoWord) == PGMCPL_GOTO_STATE) {
                states->back() = pgmcpl_word_target(gotoWord);
                break;
            }
            rule = pgmcpl_word_target(gotoWord);
        }
        if (kind == PGMCPL_SHIFT_REDUCE)
            return PlainStep::Shifted;
    }
}

// The plain front end: the tokens of the start token and the text, shifted; true when the text is accepted.
bool plain_parse(std::string_view startToken, std::string_view text, const TerminalMap& terminals)
{
    std::vector<int> states{PGMCPL_START_STATE};
    states.reserve(PGMCPL_STACK_ENTRIES + 1);
    if (plain_shift(&states, terminals.of(startToken)) != PlainStep::Shifted)
        return false;
    for (size_t at = 0; at < text.size();) {
        if (white_space(text[at])) {
            ++at;
            continue;
        }
        const size_t end = plain_token_end(text, at);
        if (plain_shift(&states, terminals.of(text.substr(at, end - at))) != PlainStep::Shifted)
            return false;
        at = end;
    }
    return plain_shift(&states, PGMCPL_END_OF_TEXT) == PlainStep::Accepted;
}

// A task whose compile log goes to a folder of its own.
struct BenchTask {
    PGM_TASK task{};
    std::filesystem::path folder;

    BenchTask()
    {
        folder = std::filesystem::temp_directory_path() / ("Vq7SynChkBench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        task.taskNumber = 1;
        task.workFolder = folder.string();
    }
    ~BenchTask() { std::filesystem::remove_all(folder); }
};

void set_counters(benchmark::State& state, const std::string& text)
{
    state.counters["tokens"] = static_cast<double>(plain_token_count(text));
    state.counters["lines"] = kProgramLines;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Each benchmark takes the program before its timed loop: the first one builds it.
void PlainScanner(benchmark::State& state)
{
    const std::string& text = program();
    for (auto _ : state)
        benchmark::DoNotOptimize(plain_token_count(text));
    set_counters(state, text);
}

void PlainScannerAndParser(benchmark::State& state)
{
    const std::string& text = program();
    const TerminalMap terminals;
    for (auto _ : state) {
        if (!plain_parse("$MODULE$", text, terminals)) {
            state.SkipWithError("the plain parser does not accept the generated program");
            break;
        }
    }
    set_counters(state, text);
}

void Lex(benchmark::State& state)
{
    const std::string& text = program();
    BenchTask bench;
    for (auto _ : state) {
        PGMCPL_STREAM stream;
        stream.task = &bench.task;
        pgmcpl_log_open(&bench.task, &stream.log);
        pgmcpl_stream_open_text(&stream, text, nullptr, false, true);
        PGM_TOKEN token;
        do
            pgmcpl_lex(&stream, &token);
        while (token.code != PGMCPL_END_OF_TEXT_CODE);
        pgmcpl_stream_close(&stream);
        pgmcpl_log_close(&bench.task, &stream.log);
    }
    set_counters(state, text);
}

void LexAndParse(benchmark::State& state)
{
    const std::string& text = program();
    BenchTask bench;
    for (auto _ : state) {
        PGMCPL_STREAM stream;
        stream.task = &bench.task;
        pgmcpl_log_open(&bench.task, &stream.log);
        pgmcpl_stream_open_text(&stream, text, "$MODULE$", false, true);
        const int status = pgmcpl_parse(&stream);
        pgmcpl_stream_close(&stream);
        pgmcpl_log_close(&bench.task, &stream.log);
        if (status != 0 || stream.log.messageCount != 0) {
            state.SkipWithError("the generated program does not parse cleanly");
            break;
        }
    }
    set_counters(state, text);
}

// A program path with the message files and a Temp folder.
struct ProgramFolder {
    std::filesystem::path folder;

    ProgramFolder()
    {
        folder = std::filesystem::temp_directory_path() / ("Vq7SynChkBench-check-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Temp");
        for (const char* name : {"pgmbtn.eng", "rlb.eng"})
            std::filesystem::create_symlink(std::filesystem::path(::testing_support::BuildFolders::programFolder()) / name, folder / name);
    }
    ~ProgramFolder() { std::filesystem::remove_all(folder); }
};

// The program path with the ten-module program written into it.
struct CheckFolder : ProgramFolder {
    std::string file;

    CheckFolder()
    {
        file = (folder / "bench.prg").string();
        FILE* out = std::fopen(file.c_str(), "wb");
        std::fwrite(ten_module_program().data(), 1, ten_module_program().size(), out);
        std::fclose(out);
    }
};

// Seconds per iteration of the ten-module program's tokenising, the floor of the check.
double tenModuleLexSeconds = 0;

// The tokens of modules' text read by the lexer, one by one to the end.
void lex_modules(BenchTask& bench, const std::string& text)
{
    PGMCPL_STREAM stream;
    stream.task = &bench.task;
    pgmcpl_log_open(&bench.task, &stream.log);
    pgmcpl_stream_open_text(&stream, text, nullptr, false, false);
    PGM_TOKEN token;
    do
        pgmcpl_lex(&stream, &token);
    while (token.code != PGMCPL_END_OF_TEXT_CODE);
    pgmcpl_stream_close(&stream);
    pgmcpl_log_close(&bench.task, &stream.log);
}

void LexTenModules(benchmark::State& state)
{
    const std::string& text = ten_module_program();
    BenchTask bench;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        lex_modules(bench, text);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    tenModuleLexSeconds = elapsed.count() / static_cast<double>(state.iterations());
    set_counters(state, text);
}

void CheckSyntaxTenModules(benchmark::State& state)
{
    const CheckFolder check;
    SetProgramPath(check.folder.string().c_str());
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::fflush(stdout);
        if (CheckSyntax(check.file.c_str()) != 0) {
            state.SkipWithError("the ten-module program does not check cleanly");
            break;
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double seconds = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["heap_peak_bytes"] = static_cast<double>(pgmtt_last_heap_peak());
    if (tenModuleLexSeconds > 0)
        state.counters["x_lex"] = seconds / tenModuleLexSeconds;
    set_counters(state, ten_module_program());
}

// Seconds of one lexer pass over the modules of a program file (its text after the header).
double lex_seconds(const std::string& text)
{
    const std::string modules = text.substr(std::min(text.find("MODULE"), text.size()));
    BenchTask bench;
    const auto start = std::chrono::steady_clock::now();
    lex_modules(bench, modules);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

// The whole check of a generated painting program of modules of 1,000 lines, beside the lexer's pass over the
// same text in the same iteration: "x_lex" is the check over the lexer, "us_per_line" shows how the check grows.
// Each starts from a trimmed heap: otherwise the lexer's copy of a text of some megabytes reused the pages the
// check had just freed, where the check took fresh ones, and the pass over 100,000 lines measured a third cheaper.
void CheckSyntaxOfGeneratedProgram(benchmark::State& state)
{
    const auto lines = static_cast<int>(state.range(0));
    const std::filesystem::path file = bench_program::Programs().File(lines);
    const std::string text = bench_program::ReadText(file);
    const ProgramFolder check;
    SetProgramPath(check.folder.string().c_str());
    double checkSeconds = 0;
    double lexSeconds = 0;
    for (auto _ : state) {
        std::fflush(stdout);
        malloc_trim(0);
        const auto start = std::chrono::steady_clock::now();
        const int errors = CheckSyntax(file.c_str());
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (errors != 0) {
            state.SkipWithError("the generated program does not check cleanly");
            break;
        }
        state.SetIterationTime(elapsed.count());
        checkSeconds += elapsed.count();
        malloc_trim(0);
        lexSeconds += lex_seconds(text);
    }
    const auto iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["lex_ms"] = lexSeconds * 1000.0 / iterations;
    state.counters["x_lex"] = lexSeconds > 0 ? checkSeconds / lexSeconds : 0.0;
    state.counters["us_per_line"] = checkSeconds * 1e6 / iterations / lines;
}

// A small program still needs room for the built-ins: the heap is 32 times at least this.
constexpr size_t kSmallestHeapShare = 65536;

// The generated module loaded into a task configured as a check configures it, on a heap of 32 times its size.
struct LoadedModule {
    std::filesystem::path folder;
    std::vector<char> texts = std::vector<char>(200000);
    std::vector<char> data = std::vector<char>(300000);
    void* heapBlock = nullptr;
    PGM_HEAP* heap = nullptr;
    SEM_ID heapSemaphore = nullptr;
    SEM_ID taskSemaphore = nullptr;
    PGM_TASK* task = nullptr;
    int status = -1;

    LoadedModule(const std::string& text, const std::string& tag, int32_t stackBytes = 0)
    {
        folder = std::filesystem::temp_directory_path() / ("Vq7SynChkBench-" + tag + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "Temp");
        const std::string file = (folder / "bench.mod").string();
        FILE* out = std::fopen(file.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
        tx_init(0, texts.data(), static_cast<uint32_t>(texts.size()), 2, 5003);
        tx_load((::testing_support::BuildFolders::programFolder() + "/pgmbtn.eng").c_str(), 0);
        sdb_init(0, data.data(), static_cast<int32_t>(data.size()), 1);
        const int sdbid = sdb_new("PGMTT", 1, 100, 20);
        sdb_open(nullptr, 1);
        const auto heapBytes = static_cast<uint32_t>(32 * std::max(text.size(), kSmallestHeapShare));
        heapBlock = std::calloc(heapBytes, 1);
        heapSemaphore = os_semb_create(0, 1, OS_SEMID_HEAP);
        taskSemaphore = os_semb_create(0, 1, OS_SEMID_TASK);
        pgm_init_zeroed(heapBlock, heapBytes, heapSemaphore, &heap);
        const std::string work = (folder / "Temp").string();
        PGM_CONFIG config = vq7::testing_support::SingleTaskConfig(heap, taskSemaphore, sdbid, work.c_str());
        config.stackSize = stackBytes;
        status = pgm_config(&config, &task);
        if (status == OK)
            status = pgm_task_load(task, file.c_str(), 0);
    }
    ~LoadedModule()
    {
        if (task != nullptr)
            pgm_free(task, 0);
        sdb_release();
        tx_release();
        os_sem_delete(taskSemaphore);
        os_sem_delete(heapSemaphore);
        std::free(heapBlock);
        std::filesystem::remove_all(folder);
    }
    const PGM_INFNODE* module() const { return pgm_task_record(task)->taskNode->word[1].list->item; }
    std::string output() const { return (folder / "out.mod").string(); }
};

LoadedModule& loaded_module()
{
    static LoadedModule loaded(program(), "write");
    return loaded;
}

// Seconds per iteration of putting the written module's lines to a file with fputs, the floor of the write.
double fputsSeconds = 0;

std::vector<std::string> written_lines()
{
    LoadedModule& loaded = loaded_module();
    PGM_FSTREAM stream{};
    pgm_file_open_write(loaded.output().c_str(), 0, &stream);
    pgmtt_write_module(loaded.task, loaded.module(), 1, 0, &stream, "out.mod", 0, nullptr);
    std::fclose(stream.file);
    std::vector<std::string> lines;
    FILE* in = std::fopen(loaded.output().c_str(), "rb");
    std::string line;
    for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    std::fclose(in);
    return lines;
}

void FputsModuleLines(benchmark::State& state)
{
    if (loaded_module().status != OK) {
        state.SkipWithError("the generated module does not load");
        return;
    }
    const std::vector<std::string> lines = written_lines();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        FILE* out = std::fopen(loaded_module().output().c_str(), "wb");
        for (const std::string& line : lines) {
            std::fputs(line.c_str(), out);
            std::fputs("\n", out);
        }
        std::fclose(out);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    fputsSeconds = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["lines"] = static_cast<double>(lines.size());
}

void WriteBackModule(benchmark::State& state)
{
    LoadedModule& loaded = loaded_module();
    if (loaded.status != OK) {
        state.SkipWithError("the generated module does not load");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        PGM_FSTREAM stream{};
        pgm_file_open_write(loaded.output().c_str(), 0, &stream);
        const int status = pgmtt_write_module(loaded.task, loaded.module(), 1, 0, &stream, "out.mod", 0, nullptr);
        std::fclose(stream.file);
        if (status != OK) {
            state.SkipWithError("the module is not written back cleanly");
            break;
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (fputsSeconds > 0)
        state.counters["x_fputs"] = elapsed.count() / static_cast<double>(state.iterations()) / fputsSeconds;
}

const int kLoopIterations = kelvane_bench::CaseSize(1000000, 10000);

// The loop of the interpreter benchmark; main sets its variables first, so every start runs it whole.
std::string loop_program()
{
    return "MODULE BenchLoop\n  VAR num i;\n  VAR num x;\n  PROC main()\n    i := 0;\n    x := 0;\n"
           "    WHILE i < " + std::to_string(kLoopIterations) + " DO\n      i := i + 1;\n      IF x < i THEN\n"
           "        x := x + 2;\n      ENDIF\n    ENDWHILE\n  ENDPROC\nENDMODULE\n";
}

// Seconds per iteration of the loop in C++, the floor of the interpreter.
double loopSeconds = 0;

void LoopInCpp(benchmark::State& state)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        float i = 0;
        float x = 0;
        // Each value is handed on read-only: handed on for writing, a float is kept where gcc's sanitizer build
        // never sees it change, and the loop never ends.
        while (i < kLoopIterations) {
            i = i + 1;
            benchmark::DoNotOptimize(std::as_const(i));
            if (x < i)
                x = x + 2;
            benchmark::DoNotOptimize(std::as_const(x));
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    loopSeconds = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["iterations"] = kLoopIterations;
}

// A task that runs programs keeps its evaluation stack in an area of its own, as the controller configures it.
constexpr int32_t kLoopStackBytes = 16384;

// The task stopped with its program pointer on main; each start runs main from its first statement.
struct LoopTask : LoadedModule {
    LoopTask()
        : LoadedModule(loop_program(), "loop", kLoopStackBytes)
    {
        if (status == OK)
            status = pgm_task_link(task, 0, nullptr);
        if (status == OK)
            status = pgm_task_init(task, nullptr);
        const PGM_TASKSETREQ onMain{PGM_TASKSET_PC, PGM_PCDEST_MAINRTN, "main"};
        if (status == OK)
            status = pgm_task_set(task, &onMain);
    }
};

LoopTask& loop_task()
{
    static LoopTask loaded;
    return loaded;
}

void InterpretLoop(benchmark::State& state)
{
    LoopTask& loaded = loop_task();
    if (loaded.status != OK) {
        state.SkipWithError("the loop program does not load");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        int result = pgm_task_start(loaded.task);
        while (result == OK || result == PGM_SUCC_POLL)
            result = pgm_task_execute(loaded.task);
        if (result != PGM_SUCC_EOMAIN) {
            state.SkipWithError("the loop does not run to its end");
            break;
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (loopSeconds > 0)
        state.counters["x_cpp"] = elapsed.count() / static_cast<double>(state.iterations()) / loopSeconds;
    state.counters["iterations"] = kLoopIterations;
}

} // namespace

BENCHMARK(PlainScanner)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainScannerAndParser)->Unit(benchmark::kMillisecond);
BENCHMARK(Lex)->Unit(benchmark::kMillisecond);
BENCHMARK(LexAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(LexTenModules)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckSyntaxTenModules)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckSyntaxOfGeneratedProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
        kelvane_bench::Sizes(benchmark, {10'000, 100'000, 1'000'000});
    });
BENCHMARK(FputsModuleLines)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteBackModule)->Unit(benchmark::kMillisecond);
BENCHMARK(LoopInCpp)->Unit(benchmark::kMillisecond);
BENCHMARK(InterpretLoop)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
