#pragma once
// Two texts of one scene compared word by word: nodes, names and texts alike, numbers to a float's precision.
// A rotation's four numbers are numbers alike only: Coin reads a rotation into a quaternion and writes its axis
// again, which for a small angle moves the axis by far more than a float's precision. Coin writes a node it
// reaches more than once under its name with "+" and a number, which its reader leaves off again.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace kelvanefuzz {

inline bool isNumber(const std::string& token, double& value)
{
    char* end = nullptr;
    value = std::strtod(token.c_str(), &end);
    return !token.empty() && end == token.c_str() + token.size();
}

inline std::string withoutWriterNumber(const std::string& token)
{
    const std::size_t plus = token.rfind('+');
    const bool numbered = plus != std::string::npos && plus > 0 && plus + 1 < token.size() &&
                          token.find_first_not_of("0123456789", plus + 1) == std::string::npos;
    return numbered ? token.substr(0, plus) : token;
}

inline bool isRotationField(const std::string& token)
{
    const auto endsWith = [&token](const std::string& end) {
        return token.size() >= end.size() && token.compare(token.size() - end.size(), end.size(), end) == 0;
    };
    return endsWith("rotation") || endsWith("Rotation") || endsWith("orientation") || endsWith("Orientation");
}

// Alike words; rotationNumbers counts down the numbers of a rotation field being read.
inline bool sameToken(const std::string& one, const std::string& other, int& rotationNumbers)
{
    double first = 0;
    double second = 0;
    if (!isNumber(one, first) || !isNumber(other, second)) {
        rotationNumbers = isRotationField(one) ? 4 : 0;
        return withoutWriterNumber(one) == withoutWriterNumber(other);
    }
    if (rotationNumbers > 0) {
        --rotationNumbers;
        return true;
    }
    // A word that reads as infinity or as not-a-number (a label's "InF") is alike only in its own spelling.
    return one == other || std::fabs(first - second) <= 1e-6 * std::max({1.0, std::fabs(first), std::fabs(second)});
}

inline bool sameSceneText(const std::string& one, const std::string& other)
{
    std::istringstream first(one);
    std::istringstream second(other);
    std::string left;
    std::string right;
    int rotationNumbers = 0;
    for (;;) {
        const bool moreLeft = static_cast<bool>(first >> left);
        const bool moreRight = static_cast<bool>(second >> right);
        if (moreLeft != moreRight)
            return false;
        if (!moreLeft)
            return true;
        if (!sameToken(left, right, rotationNumbers))
            return false;
    }
}

} // namespace kelvanefuzz
