/*
 * Cuts out the text between two markers and returns it as text or as a number. The three public
 * readers share textBetween, and the two for numbers add a parse step that falls back to the
 * default.
 */
#include "Shared/ColourChangeModel/MarkerReaders.h"

#include "Platform/Text/NumberText.h"
#include "Shared/ColourChangeModel/LineText.h"

#include <optional>

namespace kvcolourchange {

namespace {

std::optional<std::u16string_view> textBetween(std::u16string_view text, std::u16string_view start,
                                               std::u16string_view end)
{
    const std::size_t startAt = text.find(start);
    if (startAt == std::u16string_view::npos)
        return std::nullopt;
    const std::size_t endAt = text.find(end, startAt);
    const std::size_t valueAt = startAt + start.size();
    // The end marker is searched from where the start marker begins, so it can overlap it. With
    // start "a=" and end "=", the text "a=5=" finds the end at 1, before the value at 2, and gives
    // nothing.
    if (endAt == std::u16string_view::npos || endAt < valueAt)
        return std::nullopt;
    return text.substr(valueAt, endAt - valueAt);
}

// Number is deduced from both defaultValue and parse, so the two must agree on the type.
template <typename Number>
Number readNumberBetween(std::u16string_view text, std::u16string_view start, std::u16string_view end,
                         Number defaultValue, bool (*parse)(std::string_view, Number&))
{
    Number value = defaultValue;
    const auto between = textBetween(text, start, end);
    if (!between || !parse(LineText::numberText(*between), value))
        return defaultValue;
    return value;
}

} // namespace

double ReadDoubleBetweenMarkers(std::u16string_view text, std::u16string_view start, std::u16string_view end,
                                double defaultValue)
{
    return readNumberBetween(text, start, end, defaultValue, &platform::NumberText::parseDouble);
}

int ReadIntBetweenMarkers(std::u16string_view text, std::u16string_view start, std::u16string_view end,
                          int defaultValue)
{
    return readNumberBetween(text, start, end, defaultValue, &platform::NumberText::parseInt);
}

std::u16string ReadTextBetweenMarkers(std::u16string_view text, std::u16string_view start, std::u16string_view end,
                                      std::u16string_view defaultValue)
{
    const auto between = textBetween(text, start, end);
    // Markers that touch give an empty text, not the default.
    return std::u16string(between ? *between : defaultValue);
}

} // namespace kvcolourchange
