#pragma once
// Two Inventor texts of one scene compared word by word: nodes, names and texts alike, numbers to a float's
// precision, as Coin renormalises a rotation's axis on each read, which may move its last digit. Coin writes a
// node it reaches more than once under its name with "+" and a number, which its reader leaves off again.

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

inline bool sameToken(const std::string& one, const std::string& other)
{
    double first = 0;
    double second = 0;
    if (!isNumber(one, first) || !isNumber(other, second))
        return withoutWriterNumber(one) == withoutWriterNumber(other);
    return std::fabs(first - second) <= 1e-6 * std::max({1.0, std::fabs(first), std::fabs(second)});
}

inline bool sameSceneText(const std::string& one, const std::string& other)
{
    std::istringstream first(one);
    std::istringstream second(other);
    std::string left;
    std::string right;
    for (;;) {
        const bool moreLeft = static_cast<bool>(first >> left);
        const bool moreRight = static_cast<bool>(second >> right);
        if (moreLeft != moreRight)
            return false;
        if (!moreLeft)
            return true;
        if (!sameToken(left, right))
            return false;
    }
}

} // namespace kelvanefuzz
