/*
 * Reduces a reported application text to its last path component. Blanks go before quotes, because
 * a quote counts only at the very end of the text.
 */
#include "Components/Trace/TorvoTraceWnd/TraceApplicationText.h"

namespace torvotracewnd {

namespace {

constexpr std::u16string_view whiteSpace = u" \t\n\v\f\r";

} // namespace

std::u16string TraceApplicationText::normalise(std::u16string text)
{
    const std::size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::u16string::npos)
        return {};
    text = text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
    if (!text.empty() && text.front() == u'"')
        text.erase(0, 1);
    // Tested again because a text of one quote is already empty here.
    if (!text.empty() && text.back() == u'"')
        text.pop_back();
    return StripPath(text);
}

std::u16string TraceApplicationText::StripPath(const std::u16string& text)
{
    const std::size_t separator = text.rfind(u'\\');
    return separator == std::u16string::npos ? text : text.substr(separator + 1);
}

} // namespace torvotracewnd
