/*
 * Formats and scans numbers through the C library while the calling thread is switched to the C
 * locale, so the decimal separator is a point. Each formatting call ends in formatList and each
 * parsing call in scan, and these two hold the locale switch for their own duration. The
 * three-digit form is made afterwards by rewriting the finished text.
 */
#include "Platform/Text/NumberText.h"

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace platform {

namespace {

locale_t cLocale()
{
    // Created on first use and kept for the life of the process, so a scope never refers to a
    // freed locale.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

// Switches this thread to the C locale for the lifetime of the object, leaving other threads alone.
class CLocaleScope {
public:
    CLocaleScope() : m_previous(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    // A copy would restore the previous locale a second time, possibly after another scope had
    // begun.
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};

// The cast matters because std::isdigit is undefined for negative values other than EOF, which a
// signed char can hold.
bool isDigit(char character) { return std::isdigit(static_cast<unsigned char>(character)) != 0; }

// Accepts exactly two digits after the sign: in "1E-05" the marker is 1 and the text ends at
// marker + 4. "1E+100" fails on its third digit, and a letter with no digit or point before it is
// taken as ordinary text.
bool startsTwoDigitExponent(const std::string& text, std::size_t marker)
{
    const bool afterMantissa = marker > 0 && (isDigit(text[marker - 1]) || text[marker - 1] == '.');
    return afterMantissa && (text[marker] == 'e' || text[marker] == 'E') && marker + 3 < text.size() &&
           (text[marker + 1] == '+' || text[marker + 1] == '-') &&
           isDigit(text[marker + 2]) && isDigit(text[marker + 3]) &&
           (marker + 4 == text.size() || !isDigit(text[marker + 4]));
}

// "1E-05" -> "1E-005": the three-digit exponent of the Windows C runtime.
std::string widenExponents(const std::string& text)
{
    std::string widened;
    widened.reserve(text.size() + 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        widened += text[i];
        if (startsTwoDigitExponent(text, i)) {
            widened += text[i + 1];
            widened += '0';
            // The sign has already been copied, so it is skipped; the two digits follow in the
            // next rounds.
            ++i;
        }
    }
    return widened;
}

} // namespace

std::string NumberText::formatList(const char* format, va_list arguments)
{
    CLocaleScope scope;
    va_list measuring;
    // The measuring pass uses up its argument list, so it works on a copy and leaves the original
    // for the writing pass.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    // The size includes the terminator, which lands on the string's own closing null. "9E+09" has
    // length 5 and is written with a limit of 6.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

std::string NumberText::format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = formatList(format, arguments);
    va_end(arguments);
    return text;
}

std::string NumberText::formatThreeDigitExponent(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string text = formatList(format, arguments);
    va_end(arguments);
    // The whole text is searched, so literal parts of the format and inserted strings are widened
    // too if they look like an exponent.
    return widenExponents(text);
}

int NumberText::scan(const char* text, const char* format, ...)
{
    CLocaleScope scope;
    va_list arguments;
    va_start(arguments, format);
    const int converted = std::vsscanf(text, format, arguments);
    va_end(arguments);
    return converted;
}

bool NumberText::parseDouble(std::string_view text, double& value)
{
    // A string_view need not end in a null, which sscanf requires. When nothing converts, value
    // keeps what it held.
    const std::string terminated(text);
    return scan(terminated.c_str(), "%lf", &value) == 1;
}

bool NumberText::parseInt(std::string_view text, int& value)
{
    const std::string terminated(text);
    return scan(terminated.c_str(), "%i", &value) == 1;
}

} // namespace platform
