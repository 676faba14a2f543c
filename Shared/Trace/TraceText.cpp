/*
 * Formats trace lines into at most 511 characters. The narrow form leaves the work to vsnprintf.
 * The wide form walks the UTF-16 format itself: readConversion parses what follows a "%",
 * converted fetches the matching argument, and numbers go through the narrow snprintf with a
 * rebuilt specification. All the wide helpers share one position and one va_list by reference, so
 * each step continues where the previous one stopped.
 */
#include "Shared/Trace/TraceText.h"

#include <cstdio>
#include <string_view>

namespace kvshared {

namespace {

// One conversion of a wide format: "%" flags width precision length conversion.
struct Conversion {
    std::string flags;
    // Here and for the precision, -1 means not given; 0 is a real value, as in "%.0f".
    int width = -1;
    int precision = -1;
    std::string length;
    char16_t kind = 0;
};

bool isFlag(char16_t c) { return c == u'-' || c == u'+' || c == u' ' || c == u'#' || c == u'0'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isLength(char16_t c) { return c == u'h' || c == u'l' || c == u'L' || c == u'z' || c == u'j' || c == u't'; }

// Reads a width or precision, either digits or a "*" that takes the next int argument. Without
// digits the result is 0, so "%.f" has precision 0 as in printf.
int readNumber(std::u16string_view format, std::size_t& position, va_list& arguments)
{
    if (position < format.size() && format[position] == u'*') {
        ++position;
        return va_arg(arguments, int);
    }
    int number = 0;
    while (position < format.size() && isDigit(format[position]))
        number = number * 10 + (format[position++] - u'0');
    return number;
}

// The parts are read in the fixed printf order, with position left behind the conversion
// character. In "%08x" the 0 is taken as a flag and 8 as the width. A format that ends early
// leaves kind at 0, which converted() turns into no text.
Conversion readConversion(std::u16string_view format, std::size_t& position, va_list& arguments)
{
    Conversion conversion;
    while (position < format.size() && isFlag(format[position]))
        conversion.flags += static_cast<char>(format[position++]);
    if (position < format.size() && (isDigit(format[position]) || format[position] == u'*'))
        conversion.width = readNumber(format, position, arguments);
    if (position < format.size() && format[position] == u'.') {
        ++position;
        conversion.precision = readNumber(format, position, arguments);
    }
    while (position < format.size() && isLength(format[position]))
        conversion.length += static_cast<char>(format[position++]);
    if (position < format.size())
        conversion.kind = format[position++];
    return conversion;
}

std::u16string padded(std::u16string text, const Conversion& conversion)
{
    // The width is a minimum and never cuts: "ab" with width 6 gets four spaces in front, or
    // behind it with the "-" flag.
    if (conversion.width < 0 || text.size() >= static_cast<std::size_t>(conversion.width))
        return text;
    const std::u16string padding(static_cast<std::size_t>(conversion.width) - text.size(), u' ');
    return conversion.flags.find('-') != std::string::npos ? text + padding : padding + text;
}

// A numeric conversion is done by the narrow printf, whose output is plain ASCII.
template <typename T>
std::u16string number(const Conversion& conversion, T value)
{
    // Builds the specification anew with any "*" already replaced by its number: flags "0", width
    // 8 and kind x give "%08x", which prints 0xBEEF as "0000beef".
    std::string specification = "%" + conversion.flags;
    if (conversion.width >= 0)
        specification += std::to_string(conversion.width);
    if (conversion.precision >= 0)
        specification += "." + std::to_string(conversion.precision);
    specification += conversion.length + static_cast<char>(conversion.kind);
    char text[128];
    const int length = std::snprintf(text, sizeof text, specification.c_str(), value);
    // snprintf returns the length it would have needed, so the view is limited to the 127
    // characters that fit; a negative result gives an empty text.
    const std::string_view written(text, length < 0 ? 0 : std::min<std::size_t>(length, sizeof text - 1));
    return std::u16string(written.begin(), written.end());
}

std::u16string signedNumber(const Conversion& conversion, va_list& arguments)
{
    // The type named in va_arg must match what the caller passed, or this argument and those after
    // it are misread. Types shorter than int arrive promoted, so "h" and "hh" read an int.
    if (conversion.length == "ll" || conversion.length == "j")
        return number(conversion, va_arg(arguments, long long));
    if (conversion.length == "l" || conversion.length == "z" || conversion.length == "t")
        return number(conversion, va_arg(arguments, long));
    return number(conversion, va_arg(arguments, int));
}

std::u16string unsignedNumber(const Conversion& conversion, va_list& arguments)
{
    if (conversion.length == "ll" || conversion.length == "j")
        return number(conversion, va_arg(arguments, unsigned long long));
    if (conversion.length == "l" || conversion.length == "z" || conversion.length == "t")
        return number(conversion, va_arg(arguments, unsigned long));
    return number(conversion, va_arg(arguments, unsigned));
}

std::u16string converted(const Conversion& conversion, va_list& arguments)
{
    switch (conversion.kind) {
    case u'%':
        return u"%";
    case u's': {
        const char16_t* text = va_arg(arguments, const char16_t*);
        // The text must end with a null even when a precision is given, because its whole length
        // is measured before it is cut.
        std::u16string_view view = text ? std::u16string_view(text) : std::u16string_view(u"(null)");
        if (conversion.precision >= 0)
            view = view.substr(0, static_cast<std::size_t>(conversion.precision));
        return padded(std::u16string(view), conversion);
    }
    case u'c':
        return padded(std::u16string(1, static_cast<char16_t>(va_arg(arguments, int))), conversion);
    case u'd':
    case u'i':
        return signedNumber(conversion, arguments);
    case u'u':
    case u'x':
    case u'X':
    case u'o':
        return unsignedNumber(conversion, arguments);
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G':
    case u'a':
    case u'A':
        if (conversion.length == "L")
            return number(conversion, va_arg(arguments, long double));
        // The length is dropped because "%lf" and "%f" both take a double; only "L" changes the
        // argument's type.
        return number(Conversion{conversion.flags, conversion.width, conversion.precision, "", conversion.kind},
                      va_arg(arguments, double));
    case u'p':
        return number(Conversion{conversion.flags, conversion.width, -1, "", u'p'}, va_arg(arguments, void*));
    case u'n':
        // Writing through an argument has no place in a trace line: the pointer is passed over.
        va_arg(arguments, void*);
        return u"";
    default:
        return u"";
    }
}

} // namespace

std::string TraceText::format(const char* format, va_list arguments)
{
    char text[bufferCharacters];
    const int length = std::vsnprintf(text, sizeof text, format ? format : "", arguments);
    // vsnprintf has already cut the text to 511 characters and ended it with a null; an error or
    // an empty result gives an empty string.
    return length <= 0 ? std::string() : std::string(text);
}

std::u16string TraceText::format(const char16_t* format, va_list arguments)
{
    const std::u16string_view pattern = format ? std::u16string_view(format) : std::u16string_view();
    va_list remaining;
    // A copy is walked because a va_list parameter may have decayed to a pointer, which could not
    // be passed on as va_list&.
    va_copy(remaining, arguments);
    std::u16string text;
    // Stops once 512 characters are there, since later ones would be cut anyway; the arguments of
    // the remaining conversions are then not read.
    for (std::size_t position = 0; position < pattern.size() && text.size() < bufferCharacters;) {
        const char16_t character = pattern[position++];
        if (character != u'%') {
            text += character;
            continue;
        }
        // The conversion is read completely before converted() runs, so the arguments of "*" are
        // consumed before the value, in the order printf expects.
        text += converted(readConversion(pattern, position, remaining), remaining);
    }
    va_end(remaining);
    std::size_t length = std::min(text.size(), bufferCharacters - 1);
    // The cut keeps a surrogate pair whole.
    if (length < text.size() && length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF)
        --length;
    text.resize(length);
    return text;
}

} // namespace kvshared
