#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vq7::terminal {

// A name of a conversion table and the value it stands for.
using NamedValue = std::pair<const char*, int32_t>;
using NameTable = std::vector<NamedValue>;

// The arguments of one command line, by name; an argument not given takes the command's default.
class TerminalArguments {
public:
    // Reads "name=value" words; a value in double quotes may hold blanks. False, with the reason, for a malformed
    // line.
    bool parse(const std::string& words, std::string* error);

    std::string text(const char* name, const char* fallback) const;
    int32_t integer(const char* name, int32_t fallback) const;
    // "TRUE", "T" and "1" are true; anything else given is false.
    bool truth(const char* name, bool fallback) const;
    // The value of a name of the table; a number is taken as it is; anything else is the fallback.
    int32_t named(const char* name, const NameTable& table, int32_t fallback) const;
    // Names given that the command does not know, for the shell's warning.
    std::vector<std::string> unknown(const std::vector<std::string>& known) const;

private:
    std::map<std::string, std::string> m_values;
};

} // namespace vq7::terminal
