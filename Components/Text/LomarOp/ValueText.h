#pragma once
// Reading and writing the text form of a value: brackets and commas exactly where the form has
// them, white space allowed before each of them and before every number. Written back without
// blanks, doubles as "%g" and integers in decimal.

#include <string>
#include <string_view>

namespace lomarop {

class ValueText {
public:
    explicit ValueText(std::string_view text) : m_text(text) {}

    bool Open();
    bool Separator();
    bool Close();
    bool Number(double& value);
    bool Integer(int& value);
    // Reads "[v1,v2,...]" with exactly count doubles.
    bool Numbers(double* values, int count);

    static std::string Format(double value);
    static std::string Format(const double* values, int count);

private:
    bool Expect(char character);
    void SkipWhiteSpace();

    std::string_view m_text;
    std::size_t m_position = 0;
};

} // namespace lomarop
