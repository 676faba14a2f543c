/*
 * Splits two dotted addresses into four numbers each and compares the numbers, so leading zeros
 * make no difference.
 */
#include "Shared/ControllerAccess/ControllerAddress.h"

#include <array>
#include <charconv>
#include <optional>

namespace kvshared {

namespace {

std::optional<std::array<unsigned, 4>> addressParts(std::string_view address)
{
    std::array<unsigned, 4> parts{};
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const std::size_t dot = address.find('.');
        // A dot must follow the first three parts and not the fourth: "1.2.3" fails at index 2,
        // "1.2.3.4.5" at index 3.
        if ((dot == std::string_view::npos) != (index == parts.size() - 1))
            return std::nullopt;
        const std::string_view part = address.substr(0, dot);
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), parts[index]);
        // The number must fill the whole part, which refuses "1a"; "010" is read as decimal 10.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || parts[index] > 255)
            return std::nullopt;
        address.remove_prefix(dot == std::string_view::npos ? address.size() : dot + 1);
    }
    return parts;
}

} // namespace

bool ControllerAddress::same(std::string_view left, std::string_view right)
{
    const auto leftParts = addressParts(left);
    // Two empty optionals compare equal, so without the first test two unreadable addresses would
    // count as the same.
    return leftParts && leftParts == addressParts(right);
}

} // namespace kvshared
