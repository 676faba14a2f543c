#pragma once
// The literal form shared by the composite values: "[", the components separated by ",", "]",
// without blanks; blanks and line breaks may stand between any two tokens when it is read.

#include <initializer_list>
#include <span>
#include <string>

namespace kelvane {

class CLomarDataType;
class CLomarText;

class CLomarRecord {
public:
    static std::string Format(std::span<const CLomarDataType* const> components);
    static std::string Format(std::initializer_list<const CLomarDataType*> components)
    {
        return Format(std::span(components.begin(), components.size()));
    }
    static void Append(std::string& text, std::span<const CLomarDataType* const> components);
    static void Append(std::string& text, std::initializer_list<const CLomarDataType*> components)
    {
        Append(text, std::span(components.begin(), components.size()));
    }
    // Reads every component in place; the position moves behind the "]" only when all were read.
    static bool Read(const CLomarText& text, int& line, int& column, std::span<CLomarDataType* const> components);
    static bool Read(const CLomarText& text, int& line, int& column,
                     std::initializer_list<CLomarDataType*> components)
    {
        return Read(text, line, column, std::span(components.begin(), components.size()));
    }
    // The same for a record of nums kept as plain numbers; on a failed read the numbers may be partly changed.
    static void AppendNumbers(std::string& text, std::span<const double> numbers);
    static bool ReadNumbers(const CLomarText& text, int& line, int& column, std::span<double> numbers);
    // The next token must begin with the character, which is then consumed.
    static bool Expect(const CLomarText& text, int& line, int& column, char expected);
};

} // namespace kelvane
