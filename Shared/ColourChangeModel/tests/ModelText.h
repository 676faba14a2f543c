#pragma once
// The model written as plain text, one item a line, so that two models compare as strings and a failing test
// shows both.

#include <string>
#include <vector>

namespace kvcolourchange {
class CLomar_Program;
}

namespace kvcolourchange_testing {

// "MODULE CC 0 5", "  PROC main 1 4", "    SetTMSignal 2 doA=1 500ms" ...
std::string DescribeModel(const kvcolourchange::CLomar_Program& program);
std::string Utf8(const std::u16string& text);
// The lines of a file of tests/data, read in the system's code page.
std::vector<std::u16string> ReadFixture(const std::string& name);

} // namespace kvcolourchange_testing
