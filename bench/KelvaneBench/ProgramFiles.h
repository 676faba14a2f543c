#pragma once
// The generated program of the benchmarks written once per run as a file with CR LF line ends, and the floor
// that loading it is measured against: reading its lines into a std::vector<std::string>.

#include "Platform/Testing/BuildFolders.h"
#include "bench/BenchProgram.h"
#include "bench/GeneratedProgram.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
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

using bench_program::ReadLines;

} // namespace kelvane_bench
