/*
 * Parses the text of a registry export into a tree of keys and values. read() checks the header
 * and then calls readLine() until the text is used up; the first character of a line decides
 * whether it is a key header, a value, a comment or blank. The parsing functions share m_position
 * and m_line and move them as they consume text, while m_current is the key that values go to. A
 * function that cannot go on returns false through fail(), and read() then skips to the next line,
 * so one bad line does not cost the rest of the file.
 */
#include "Platform/Registry/HiveReader.h"

#include "Platform/Files/NameCase.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Registry/ValueData.h"
#include "Platform/Text/CodePage.h"

#include <cctype>

namespace platform::registry {

namespace {

const std::string_view fileHeader = "Windows Registry Editor Version 5.00";
const std::string_view byteOrderMark = "\xEF\xBB\xBF";
// A DWORD, and so a dword: value or a hex(...) kind, holds at most eight hexadecimal digits.
constexpr std::size_t dwordDigits = 8;

// Gives 0 to 15, or -1 for any other character, so callers also use it as a test. The cast to
// unsigned char is needed because tolower() is undefined for negative values, which bytes above
// 127 can be.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

} // namespace

HiveReader::HiveReader(std::string_view text, std::string_view rootName)
    : m_text(text), m_rootName(rootName), m_root(std::make_unique<RegistryKey>(std::string(rootName)))
{
}

// Moves the tree out, so it can be called once. With a bad header no line is parsed and the result
// is an empty root, with the fault set.
std::unique_ptr<RegistryKey> HiveReader::read()
{
    if (readHeader()) {
        while (m_position < m_text.size()) {
            if (!readLine())
                skipFaultyLine();
        }
    }
    // Files are written whole and end with a line break; one that stops inside a line was cut short.
    if (!m_fault && (m_text.empty() || m_text.back() != '\n'))
        fail("the file ends inside a line (truncated)");
    return std::move(m_root);
}

// The byte order mark is optional, but the header text must match exactly; blanks may follow it
// before the line end.
bool HiveReader::readHeader()
{
    if (startsWith(byteOrderMark))
        m_position += byteOrderMark.size();
    if (!startsWith(fileHeader))
        return fail("not a registry file: the first line is not \"" + std::string(fileHeader) + "\"");
    m_position += fileHeader.size();
    skipBlanks();
    return skipLineEnd() || fail("unexpected text after the file header");
}

// A line that does not parse (typed by hand, or half of a broken edit) is skipped: the keys after it are
// still read. Values after a key header that did not parse belong to no key and are skipped too.
void HiveReader::skipFaultyLine()
{
    // readSection() may have left m_current on the previous key or partway down the new path, and
    // values must not land there. After a faulty value line the key stays current, so the values
    // below it are still read.
    if (m_faultyLineIsSection)
        m_current = nullptr;
    // The search starts where parsing stopped, which for a hex list continued over several lines
    // can be well below the line it began on.
    const std::size_t lineEnd = m_text.find('\n', m_position);
    m_position = lineEnd == std::string_view::npos ? m_text.size() : lineEnd + 1;
    ++m_line;
}

bool HiveReader::readLine()
{
    skipBlanks();
    if (m_position >= m_text.size())
        return true;
    // Noted before parsing, since m_position may have moved by the time skipFaultyLine() needs to
    // know.
    m_faultyLineIsSection = m_text[m_position] == '[';
    switch (m_text[m_position]) {
    case '\r':
    case '\n':
        // skipLineEnd() is false here just for a carriage return with other text after it.
        return skipLineEnd() || fail("a carriage return outside a line end");
    case ';':
        while (m_position < m_text.size() && m_text[m_position] != '\n')
            ++m_position;
        return skipLineEnd();
    case '[':
        return readSection();
    case '"':
    case '@':
        return readValue();
    default:
        return fail("unexpected text; a line holds a [key], a \"value\"=..., or a ; comment");
    }
}

bool HiveReader::readSection()
{
    // find() gives npos, the largest size, when there is no further line break, so min() turns
    // that into the end of the text.
    const std::size_t lineEnd = std::min(m_text.find('\n', m_position), m_text.size());
    std::string_view header = m_text.substr(m_position + 1, lineEnd - m_position - 1);
    while (!header.empty() && (header.back() == '\r' || header.back() == ' ' || header.back() == '\t'))
        header.remove_suffix(1);
    if (header.empty() || header.back() != ']')
        return fail("the key header has no closing ]");
    // One ] is removed, the last, so a key name may itself contain that character.
    header.remove_suffix(1);

    const std::size_t rootEnd = std::min(header.find('\\'), header.size());
    if (!NameCase::equal(header.substr(0, rootEnd), m_rootName))
        return fail("the key is not in " + std::string(m_rootName));
    m_current = m_root.get();
    // Here start is on the backslash before a name. For ROOT\A\B it is 4, which gives A, then 6,
    // which gives B. A header with just the root name skips the loop and selects the root. A
    // doubled or trailing backslash gives an empty name and fails, though the keys before it have
    // been created by then.
    for (std::size_t start = rootEnd; start < header.size();) {
        const std::size_t end = std::min(header.find('\\', start + 1), header.size());
        const std::string_view name = header.substr(start + 1, end - start - 1);
        if (name.empty())
            return fail("the key path has an empty name");
        m_current = &m_current->ensureSubkey(name);
        start = end;
    }
    m_position = lineEnd;
    return skipLineEnd();
}

bool HiveReader::readValue()
{
    if (!m_current)
        return fail("a value before the first [key]");
    std::string name;
    if (!readName(&name))
        return false;
    skipBlanks();
    if (m_position >= m_text.size() || m_text[m_position] != '=')
        return fail("the value name is not followed by =");
    ++m_position;
    skipBlanks();
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
    if (!readData(&type, &data))
        return false;
    // Checked before setValue(), so a line with text left over after its data stores nothing.
    if (!atLineEnd())
        return fail("unexpected text after the value");
    m_current->setValue(name, type, std::move(data));
    return skipLineEnd();
}

bool HiveReader::readName(std::string* name)
{
    // The @ stands for the key's default value, which is kept under the empty name.
    if (m_text[m_position] == '@') {
        ++m_position;
        name->clear();
        return true;
    }
    return readQuoted(name);
}

// Expects m_position on the opening quote and leaves it behind the closing one. Quoted text may
// contain line breaks, so m_line is counted here as well.
bool HiveReader::readQuoted(std::string* text)
{
    const int firstLine = m_line;
    for (++m_position; m_position < m_text.size(); ++m_position) {
        char c = m_text[m_position];
        if (c == '"') {
            ++m_position;
            return true;
        }
        if (c == '\n')
            ++m_line;
        // Only \\ and \" are escapes; a backslash before anything else stands for itself, as in a path
        // written by hand.
        if (c == '\\' && m_position + 1 < m_text.size()
            && (m_text[m_position + 1] == '\\' || m_text[m_position + 1] == '"'))
            c = m_text[++m_position];
        text->push_back(c);
    }
    // The loop has run to the end of the text; the fault should name the line where the quote was
    // opened.
    m_line = firstLine;
    return fail("the quoted text has no closing \"");
}

bool HiveReader::readData(DWORD* type, std::vector<BYTE>* data)
{
    if (startsWith("\"")) {
        // The file holds the text without a terminator, so a zero is added after the conversion to
        // UTF-16.
        std::string text;
        if (!readQuoted(&text))
            return false;
        *type = REG_SZ;
        *data = ValueData::fromUtf16(CodePage::utf8ToUtf16(text) + u'\0');
        return true;
    }
    if (startsWith("dword:")) {
        m_position += 6;
        *type = REG_DWORD;
        return readDword(data);
    }
    if (startsWith("hex:")) {
        m_position += 4;
        *type = REG_BINARY;
        return readHex(data);
    }
    if (startsWith("hex(")) {
        m_position += 4;
        // The number in parentheses is hexadecimal as well, so hex(b): means kind 11.
        const std::size_t digitCount = readHexDigits(type);
        if (digitCount == 0 || digitCount > dwordDigits || !startsWith("):"))
            return fail("the value kind hex(...) is malformed");
        m_position += 2;
        return readHex(data);
    }
    return fail("unknown value data; expected \"text\", dword:, hex: or hex(n):");
}

// Returns how many digits were read and sets no limit itself. Beyond eight digits the upper ones
// are shifted out of the number, so callers have to reject such a count.
std::size_t HiveReader::readHexDigits(DWORD* number)
{
    *number = 0;
    std::size_t digitCount = 0;
    for (; m_position < m_text.size() && hexDigit(m_text[m_position]) >= 0; ++m_position, ++digitCount)
        *number = *number * 16 + static_cast<DWORD>(hexDigit(m_text[m_position]));
    return digitCount;
}

// Stores the lowest byte first: dword:00000102 becomes 02 01 00 00. Shorter numbers are allowed,
// so dword:1f becomes 1f 00 00 00.
bool HiveReader::readDword(std::vector<BYTE>* data)
{
    DWORD number = 0;
    const std::size_t digitCount = readHexDigits(&number);
    if (digitCount == 0 || digitCount > dwordDigits)
        return fail("dword: needs 1 to 8 hexadecimal digits");
    *data = {static_cast<BYTE>(number), static_cast<BYTE>(number >> 8), static_cast<BYTE>(number >> 16),
             static_cast<BYTE>(number >> 24)};
    return true;
}

// Reads bytes until a line ends without a backslash: "0a,ff,\" followed by a line with "10" gives
// 0a ff 10. An empty list is valid and gives no bytes.
bool HiveReader::readHex(std::vector<BYTE>* data)
{
    for (;;) {
        skipBlanks();
        if (startsWith("\\")) {
            ++m_position;
            skipBlanks();
            if (!skipLineEnd())
                return fail("a \\ in a hex list must end its line");
            // skipLineEnd() also succeeds at the end of the text, so a list cut off right after
            // its backslash has to be caught here.
            if (m_position >= m_text.size())
                return fail("the file ends inside a line (truncated)");
            continue;
        }
        if (atLineEnd())
            return true;
        if (m_position + 1 >= m_text.size() || hexDigit(m_text[m_position]) < 0
            || hexDigit(m_text[m_position + 1]) < 0)
            return fail("a hex list holds two-digit hexadecimal bytes separated by commas");
        data->push_back(static_cast<BYTE>(hexDigit(m_text[m_position]) * 16 + hexDigit(m_text[m_position + 1])));
        m_position += 2;
        skipBlanks();
        if (startsWith(","))
            ++m_position;
        else if (!atLineEnd() && !startsWith("\\"))
            return fail("a hex list holds two-digit hexadecimal bytes separated by commas");
    }
}

// Moves past blanks as well as testing, so callers need not skip them first. The end of the text
// counts as a line end; a carriage return counts just when a line feed follows.
bool HiveReader::atLineEnd()
{
    skipBlanks();
    return m_position >= m_text.size() || m_text[m_position] == '\n' || startsWith("\r\n");
}

void HiveReader::skipBlanks()
{
    while (m_position < m_text.size() && (m_text[m_position] == ' ' || m_text[m_position] == '\t'))
        ++m_position;
}

// Accepts \n, \r\n and the end of the text. On false a carriage return may already have been
// consumed. A last line without a line break passes here and is reported by read().
bool HiveReader::skipLineEnd()
{
    if (startsWith("\r"))
        ++m_position;
    if (m_position >= m_text.size())
        return true;
    if (m_text[m_position] != '\n')
        return false;
    ++m_position;
    ++m_line;
    return true;
}

// m_position may equal the text's size but not exceed it, or substr() throws. A prefix longer than
// what is left does not match.
bool HiveReader::startsWith(std::string_view prefix) const
{
    return m_text.substr(m_position).substr(0, prefix.size()) == prefix;
}

// Keeps the first fault, as later ones are often its consequences, such as values under a key
// header that did not parse. Returning false lets callers report and leave in one statement.
bool HiveReader::fail(std::string message)
{
    if (!m_fault)
        m_fault = HiveFault{m_line, std::move(message)};
    return false;
}

} // namespace platform::registry
