#pragma once
// The benchmarks' programs of several modules, written by bench/generate_program.py into a folder of the run and
// removed at its end; and the floor most of them are measured against, reading a file's lines into a vector.

#include "Platform/Testing/BuildFolders.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace bench_program {

class GeneratedPrograms {
public:
    GeneratedPrograms()
        : m_folder(std::filesystem::temp_directory_path() / ("kelvane-bench-programs-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_folder);
    }
    ~GeneratedPrograms()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    GeneratedPrograms(const GeneratedPrograms&) = delete;
    GeneratedPrograms& operator=(const GeneratedPrograms&) = delete;

    // The program of lineCount lines in modules of about 1,000 lines each, written on first use.
    const std::filesystem::path& File(int lineCount)
    {
        auto& file = m_files[lineCount];
        if (!file.empty())
            return file;
        const std::filesystem::path path = m_folder / ("program-" + std::to_string(lineCount) + ".prg");
        const int modules = std::max(1, lineCount / 1000);
        const std::string script = testing_support::BuildFolders::inSources(KELVANE_BENCH_FOLDER "/generate_program.py");
        const std::string lines = std::to_string(lineCount);
        const std::string moduleCount = std::to_string(modules);
        const pid_t child = fork();
        if (child == 0) {
            execlp("python3", "python3", script.c_str(), lines.c_str(), moduleCount.c_str(), path.c_str(),
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("bench/generate_program.py did not write " + path.string());
        file = path;
        return file;
    }

private:
    std::filesystem::path m_folder;
    std::map<int, std::filesystem::path> m_files;
};

inline GeneratedPrograms& Programs()
{
    static GeneratedPrograms programs;
    return programs;
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        lines.push_back(std::move(line));
    return lines;
}

inline std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace bench_program
