#include "Components/Trace/VynLog/LogEntry.h"

#include "Platform/Text/CodePage.h"
#include "Platform/Text/NumberText.h"


namespace vynlog {

namespace {

// The line as its pieces are appended: a piece (one character, a surrogate pair being one, an escape, or an
// escaped delimiter) goes in whole or not at all, and the first that does not fit ends the line. The pieces
// are appended as they are made, so that a field of millions of characters costs no more than the line.
class Line {
public:
    void add(std::u16string_view text, std::size_t characters)
    {
        if (m_full || m_characters + characters > LogEntry::maximumCharacters) {
            m_full = true;
            return;
        }
        m_characters += characters;
        m_text += text;
    }
    bool full() const { return m_full; }
    const std::u16string& text() const { return m_text; }

private:
    std::u16string m_text;
    std::size_t m_characters = 0;
    bool m_full = false;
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

void addCharacters(Line& line, std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size() && !line.full();) {
        const std::size_t width = isPairAt(text, i) ? 2 : 1;
        line.add(text.substr(i, width), 1);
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

void addEscapedField(Line& line, std::u16string_view field, std::u16string_view delimiter)
{
    const std::size_t delimiterCharacters = characterCount(delimiter);
    for (std::size_t i = 0; i < field.size() && !line.full();) {
        if (!delimiter.empty() && field.substr(i).starts_with(delimiter)) {
            line.add(u"\\" + std::u16string(delimiter), delimiterCharacters + 1);
            i += delimiter.size();
        } else if (const std::u16string_view escape = escapeOf(field[i]); !escape.empty()) {
            line.add(escape, 2);
            ++i;
        } else {
            const std::size_t width = isPairAt(field, i) ? 2 : 1;
            line.add(field.substr(i, width), 1);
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
    Line line;
    addCharacters(line, timestamp(time));
    for (const std::u16string_view field : fields) {
        addCharacters(line, delimiter);
        addEscapedField(line, field, delimiter);
    }
    return platform::CodePage::utf16ToUtf8(line.text());
}

} // namespace vynlog
