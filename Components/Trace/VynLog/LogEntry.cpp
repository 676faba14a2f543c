#include "Components/Trace/VynLog/LogEntry.h"

#include "Platform/Text/CodePage.h"
#include "Platform/Text/NumberText.h"

#include <vector>

namespace vynlog {

namespace {

// A piece that is appended whole or not at all: one character (a surrogate pair is one), an escape, or an
// escaped delimiter.
struct Piece {
    std::u16string text;
    std::size_t characters;
};

bool isPairAt(std::u16string_view text, std::size_t i)
{
    return text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
           text[i + 1] <= 0xDFFF;
}

std::size_t characterCount(std::u16string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += isPairAt(text, i) ? 2 : 1)
        ++count;
    return count;
}

void addCharacters(std::vector<Piece>& pieces, std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t width = isPairAt(text, i) ? 2 : 1;
        pieces.push_back({std::u16string(text.substr(i, width)), 1});
        i += width;
    }
}

std::u16string_view escapeOf(char16_t c)
{
    switch (c) {
    case u'\\':
        return u"\\\\";
    case u'\r':
        return u"\\r";
    case u'\n':
        return u"\\n";
    default:
        return {};
    }
}

void addEscapedField(std::vector<Piece>& pieces, std::u16string_view field, std::u16string_view delimiter)
{
    const std::size_t delimiterCharacters = characterCount(delimiter);
    for (std::size_t i = 0; i < field.size();) {
        if (!delimiter.empty() && field.substr(i).starts_with(delimiter)) {
            pieces.push_back({u"\\" + std::u16string(delimiter), delimiterCharacters + 1});
            i += delimiter.size();
        } else if (const std::u16string_view escape = escapeOf(field[i]); !escape.empty()) {
            pieces.push_back({std::u16string(escape), 2});
            ++i;
        } else {
            const std::size_t width = isPairAt(field, i) ? 2 : 1;
            pieces.push_back({std::u16string(field.substr(i, width)), 1});
            i += width;
        }
    }
}

std::u16string timestamp(std::time_t time)
{
    std::tm date{};
    localtime_r(&time, &date);
    const std::string text = platform::NumberText::format("%d-%02d-%02d %02d:%02d", date.tm_year + 1900,
                                                          date.tm_mon + 1, date.tm_mday, date.tm_hour, date.tm_min);
    return std::u16string(text.begin(), text.end());
}

} // namespace

std::string LogEntry::format(std::time_t time, std::u16string_view delimiter,
                             const std::array<std::u16string_view, 5>& fields)
{
    std::vector<Piece> pieces;
    addCharacters(pieces, timestamp(time));
    for (const std::u16string_view field : fields) {
        addCharacters(pieces, delimiter);
        addEscapedField(pieces, field, delimiter);
    }
    std::u16string line;
    std::size_t characters = 0;
    for (const Piece& piece : pieces) {
        if (characters + piece.characters > maximumCharacters)
            break;
        characters += piece.characters;
        line += piece.text;
    }
    return platform::CodePage::utf16ToUtf8(line);
}

} // namespace vynlog
