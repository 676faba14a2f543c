#pragma once
// The literal form shared by the composite values: "[", the components separated by ",", "]",
// without blanks; blanks and line breaks may stand between any two tokens when it is read.

#include <string>
#include <vector>

namespace kelvane {

class CLomarDataType;
class CLomarText;

class CLomarRecord {
public:
    static std::string Format(const std::vector<const CLomarDataType*>& components);
    // Reads every component in place; the position moves behind the "]" only when all were read.
    static bool Read(const CLomarText& text, int& line, int& column,
                     const std::vector<CLomarDataType*>& components);
    // The next token must begin with the character, which is then consumed.
    static bool Expect(const CLomarText& text, int& line, int& column, char expected);
};

} // namespace kelvane
