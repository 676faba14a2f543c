#pragma once
// The model written as plain text, one item a line, so that two models compare as strings and a failing test
// shows both.

#include <string>

namespace kvcolourchange {
class CLomar_Program;
}

namespace kvcolourchange_testing {

// "MODULE CC 0 5", "  PROC main 1 4", "    SetTMSignal 2 doA=1 500ms" ...
std::string DescribeModel(const kvcolourchange::CLomar_Program& program);
std::string Utf8(const std::u16string& text);

} // namespace kvcolourchange_testing
