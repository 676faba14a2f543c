#pragma once
// The lines of a text file as the programs under test read them: CR LF or LF ended, the ends taken off.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

class TextFileLines {
public:
    static std::vector<std::string> read(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
};

} // namespace testing_support
