#pragma once
// The generated program of the benchmarks written once per run as a file with CR LF line ends, and the floor
// that loading it is measured against: reading its lines into a std::vector<std::string>. Beside it the bad
// input a user may open by mistake, each with the normal program of about its size.

#include "Platform/Testing/BuildFolders.h"
#include "Shared/Testing/BenchProgram.h"
#include "bench/GeneratedProgram.h"
#include "bench/SmokeRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kelvane_bench {

// The files of the run, removed at its end.
struct WrittenFiles {
    ~WrittenFiles()
    {
        std::error_code ignored;
        for (const auto& [lineCount, file] : files)
            std::filesystem::remove(file, ignored);
    }
    std::map<int, std::filesystem::path> files;
};

// The control is found in the build's registry store; Qt runs without a display.
inline const std::filesystem::path& ProgramFile(int lineCount)
{
    static WrittenFiles written;
    auto& file = written.files[lineCount];
    if (file.empty()) {
        setenv("KELVANE_REGISTRY", testing_support::BuildFolders::inBuild(KELVANE_BUILD_REGISTRY).c_str(), 0);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        file = std::filesystem::temp_directory_path() /
               ("kelvane-bench-" + std::to_string(getpid()) + "-" + std::to_string(lineCount) + ".prg");
        std::ofstream out(file, std::ios::binary);
        for (const std::string& line : bench_program::Lines(lineCount))
            out << line << "\r\n";
    }
    return file;
}

enum class BadInput { crOnlyLineEnds, oneLongLine, binary };

inline const int badInputProgramLines = CaseSize(1'000'000, 10'000);
inline const int longLineBytes = CaseSize(10 * 1024 * 1024, 100 * 1024);

// The bytes of the kind and the normal program of about their size: the million lines with CR-only line ends,
// a module around one comment line of 10 MB, and random bytes as long as the million lines.
inline std::pair<std::string, std::filesystem::path> BadInputBytes(BadInput kind)
{
    const std::filesystem::path& millionLines = ProgramFile(badInputProgramLines);
    std::string bytes;
    switch (kind) {
    case BadInput::crOnlyLineEnds:
        bytes = bench_program::ReadText(millionLines);
        std::erase(bytes, '\n');
        return {bytes, millionLines};
    case BadInput::oneLongLine: {
        bytes = "MODULE Long\r\n  ! " + std::string(static_cast<std::size_t>(longLineBytes), 'x') + "\r\nENDMODULE\r\n";
        const auto averageLine = static_cast<int>(std::filesystem::file_size(millionLines) / badInputProgramLines);
        return {bytes, ProgramFile(longLineBytes / averageLine)};
    }
    case BadInput::binary: {
        std::mt19937 random(7);
        bytes.resize(static_cast<std::size_t>(std::filesystem::file_size(millionLines)));
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        return {bytes, millionLines};
    }
    }
    return {};
}

// The bad file of the kind, written once per run, and the normal program of about its size.
inline std::pair<std::filesystem::path, std::filesystem::path> BadInputAndNormalProgram(BadInput kind)
{
    static WrittenFiles written;
    static std::map<BadInput, std::filesystem::path> normalPrograms;
    auto& file = written.files[static_cast<int>(kind)];
    if (file.empty()) {
        auto [bytes, normalProgram] = BadInputBytes(kind);
        file = std::filesystem::temp_directory_path() /
               ("kelvane-bench-" + std::to_string(getpid()) + "-bad-" + std::to_string(static_cast<int>(kind)) + ".prg");
        std::ofstream(file, std::ios::binary) << bytes;
        normalPrograms[kind] = normalProgram;
    }
    return {file, normalPrograms[kind]};
}

using bench_program::ReadLines;

} // namespace kelvane_bench
