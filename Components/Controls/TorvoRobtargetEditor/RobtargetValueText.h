#pragma once
// The value of a robtarget declaration ([[x,y,z],[q1,q2,q3,q4],[cf1,cf4,cf6,cfx],[e1,...,e6]]) seen as the
// editor's twenty columns: translation, orientation as angles about x, y and z in degrees, the quaternion, the
// robot configuration and the external axes. A change rewrites only the numbers it changes, so the rest of the
// text stays as the programmer wrote it.

#include <optional>
#include <string>
#include <vector>

namespace robtargeteditor {

inline constexpr int columnCount = 20;

class RobtargetValueText {
public:
    explicit RobtargetValueText(std::string text);

    // True when the text holds the seventeen numbers of a robtarget.
    bool IsValid() const { return m_tokens.size() == numberCount; }
    // Nothing for an invalid text or a column outside 0 to 19.
    std::optional<double> Column(int column) const;
    // False, the text unchanged, for an invalid text, a column outside 0 to 19 or a value that is not finite or
    // beyond the range of the language's num.
    bool SetColumn(int column, double value);
    const std::string& Text() const { return m_text; }
    // Whether a num of the language can hold the value: finite and within single precision's range.
    static bool IsNum(double value);

private:
    static constexpr std::size_t numberCount = 17;
    struct Token {
        std::size_t start;
        std::size_t length;
        double value;
    };

    void scan();
    void replaceToken(std::size_t index, double value);
    double quaternionAngle(int axis) const;
    bool setQuaternionAngle(int axis, double degrees);

    std::string m_text;
    std::vector<Token> m_tokens;
};

} // namespace robtargeteditor
