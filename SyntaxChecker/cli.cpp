/*
 * Reads and writes option lines by a table of fields, each with a name, a type, storage and a
 * default text. Setting the defaults comes first: it puts kMandatoryMarker into fields without a
 * default. Reading a line stores the values and clears the marker of each mandatory field it
 * finds, and the mandatory check then looks for markers left over. The sprint functions turn the
 * fields back into lines the reader understands. The plain entry points work on CLI_FIELD_SAFE
 * copies whose value pointers still lead to the caller's storage, so only default texts have to be
 * copied back.
 */
#include "SyntaxChecker/cli.h"

#include "Platform/Text/NumberText.h"
#include "SyntaxChecker/os.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace vq7 {

namespace {

constexpr const char* kCliModuleName = "cli";
constexpr int kDefaultWidth = 80;
constexpr int kSoftLimit = 80;
// Room for the backslash, the line feed and the terminating null that end a continued line.
constexpr int kEndRoom = 3;
constexpr const char* kLineStart = "     ";

// The one empty text that marks a mandatory option not yet given.
const char kMandatoryMarker[] = "";

struct MinMax {
    const char* minimum;
    const char* maximum;
};

// Indexed directly by type code, as is kSizes: a new type needs an entry at the same place in
// both, and valid_type must hold before either is used.
const MinMax kMinMax[] = {{"-128", "127"},      {"", ""},         {"-32768", "32767"}, {"-2147483648", "2147483647"},
                          {"-3.4E38", "3.4E38"}, {"FALSE", "TRUE"}, {"0", "255"},      {"0", "65535"}};
const int kSizes[] = {1, 4, 2, 4, 4, 4, 1, 2};

bool valid_type(int type)
{
    return type >= CLI_TYPE_CHAR && type <= CLI_TYPE_USHORT;
}

bool is_number_type(int type)
{
    return type == CLI_TYPE_SHORT || type == CLI_TYPE_LONG || type == CLI_TYPE_FLOAT || type == CLI_TYPE_UCHAR ||
           type == CLI_TYPE_USHORT;
}

bool is_space_or_tab(char c)
{
    return c == ' ' || c == '\t';
}

bool is_line_end(char c)
{
    return c == '\r' || c == '\n';
}

int element_size(int type)
{
    return kSizes[type];
}

// The value with six significant digits, as "%G" prints it and reading it again gives.
float rounded(double value)
{
    // Read values and default texts both take this way, so equal texts give equal bytes, which
    // is_default relies on. 3.14159265 becomes 3.14159.
    double again = 0;
    platform::NumberText::parseDouble(platform::NumberText::format("%G", value), again);
    return static_cast<float>(again);
}

// None leaves both the value and the length untouched; OutOfRange sets the length but stores no
// value.
enum class Number { Read, None, OutOfRange };

// Reads one number of a number type at text; *length receives the characters it took.
Number read_number(const char* text, int type, void* value, int* length)
{
    if (type == CLI_TYPE_FLOAT) {
        double number = 0;
        int taken = 0;
        if (platform::NumberText::scan(text, "%lf%n", &number, &taken) != 1)
            return Number::None;
        *length = taken;
        if (number > FLT_MAX || number < -FLT_MAX)
            return Number::OutOfRange;
        const float stored = rounded(number);
        memcpy(value, &stored, sizeof stored);
        return Number::Read;
    }
    char* end = nullptr;
    // strtoll sets errno only on failure, so an old ERANGE has to be cleared first.
    errno = 0;
    // Base 0 accepts the C prefixes: "0x10" is 16 and "010" is 8.
    const long long number = strtoll(text, &end, 0);
    if (end == text)
        return Number::None;
    *length = static_cast<int>(end - text);
    // The minimum stays 0 for the unsigned types, so "-1" is out of range for them.
    long long minimum = 0;
    long long maximum = 0;
    switch (type) {
    case CLI_TYPE_SHORT: minimum = INT16_MIN; maximum = INT16_MAX; break;
    case CLI_TYPE_LONG: minimum = INT32_MIN; maximum = INT32_MAX; break;
    case CLI_TYPE_UCHAR: maximum = UINT8_MAX; break;
    default: maximum = UINT16_MAX; break;
    }
    if (errno == ERANGE || number < minimum || number > maximum)
        return Number::OutOfRange;
    switch (type) {
    case CLI_TYPE_SHORT: *static_cast<int16_t*>(value) = static_cast<int16_t>(number); break;
    case CLI_TYPE_LONG: *static_cast<int32_t*>(value) = static_cast<int32_t>(number); break;
    case CLI_TYPE_UCHAR: *static_cast<uint8_t*>(value) = static_cast<uint8_t>(number); break;
    default: *static_cast<uint16_t*>(value) = static_cast<uint16_t>(number); break;
    }
    return Number::Read;
}

void* element(const CLI_FIELD_SAFE& field, int index)
{
    return static_cast<char*>(field.value) + static_cast<ptrdiff_t>(index) * element_size(field.type);
}

// maxLength counts the terminating null: with 8, at most 7 characters are copied. Zero or less
// means no limit. A default that is too long is cut here, whereas LineReader::text refuses such a
// value.
void copy_text(char* target, const char* text, int maxLength)
{
    size_t length = strlen(text);
    if (maxLength > 0 && length >= static_cast<size_t>(maxLength))
        length = static_cast<size_t>(maxLength) - 1;
    memcpy(target, text, length);
    target[length] = '\0';
}

// Fills every element of a number field with the same default. A field of unknown type sets the
// returned status but does not stop the fields after it.
int default_set(CLI_FIELD_SAFE* table, int entries)
{
    int status = 0;
    for (int i = 0; i < entries; ++i) {
        CLI_FIELD_SAFE& field = table[i];
        // Comes before the checks below, so that a mandatory field is marked even when it has no
        // storage, and so that no null text reaches the switch.
        if (field.defaultText == nullptr)
            field.defaultText = kMandatoryMarker;
        if (!valid_type(field.type)) {
            status = CLI_ERR_TYPE;
            continue;
        }
        if (field.value == nullptr)
            continue;
        switch (field.type) {
        case CLI_TYPE_CHAR: *static_cast<char*>(field.value) = field.defaultText[0]; break;
        case CLI_TYPE_STRING: copy_text(static_cast<char*>(field.value), field.defaultText, field.maxLength); break;
        // Only the exact text "TRUE" sets the flag.
        case CLI_TYPE_BOOL: *static_cast<int32_t*>(field.value) = strcmp(field.defaultText, "TRUE") == 0; break;
        default:
            // A default that cannot be read as a number leaves the elements as they were.
            for (int n = 0; n < field.count; ++n)
                cli_string_convert(field.defaultText, field.type, element(field, n));
        }
    }
    return status;
}

// The line reader: the position moves over the line; failures leave the error position where they begin.
class LineReader {
public:
    LineReader(const char* line, CLI_FIELD_SAFE* table, int entries, int* errorPosition)
        : m_line(line)
        , m_table(table)
        , m_entries(entries)
        , m_errorPosition(errorPosition)
    {
    }

    // Tells the plain entry point that default texts changed in its copy and must be taken over
    // into the caller's table.
    bool markerCleared() const { return m_markerCleared; }

    // Returns 0 for a line that is read completely, has no dash, or starts with "#" after blanks.
    // What stands before the first dash is skipped unread. From there on only a dash or a
    // backslash may begin a part, so anything an option leaves over ends in CLI_ERR_CHARACTER.
    int read()
    {
        while (is_space_or_tab(m_line[m_at]))
            ++m_at;
        if (m_line[m_at] == '#')
            return 0;
        const char* dash = strchr(m_line + m_at, '-');
        if (dash == nullptr)
            return 0;
        m_at = static_cast<int>(dash - m_line);
        while (m_line[m_at] != '\0') {
            const char c = m_line[m_at];
            int status = 0;
            if (c == '-')
                status = options();
            else if (c == '\\')
                status = continuation();
            else
                status = fail(CLI_ERR_CHARACTER, m_at);
            if (status != 0)
                return status;
        }
        return 0;
    }

private:
    // The position is optional for the caller; the status is handed back so that a failure can be
    // returned in one statement.
    int fail(int status, int position)
    {
        if (m_errorPosition != nullptr)
            *m_errorPosition = position;
        return status;
    }

    // Behind the backslash only blanks and line ends may follow, up to the end of the line.
    int continuation()
    {
        for (++m_at; m_line[m_at] != '\0'; ++m_at) {
            if (!is_space_or_tab(m_line[m_at]) && !is_line_end(m_line[m_at]))
                return fail(CLI_ERR_CHARACTER, m_at);
        }
        return 0;
    }

    // Reads the options behind one dash. A single dash can carry several: in "-n 5 m 6" the m
    // begins a new option because a letter or digit follows the first value. The name may also
    // touch its value, as in "-n5".
    int options()
    {
        ++m_at;
        while (isalnum(static_cast<unsigned char>(m_line[m_at]))) {
            const int start = m_at;
            // Set before the option is examined, so after a line without errors it holds the start
            // of the last option.
            if (m_errorPosition != nullptr)
                *m_errorPosition = start;
            CLI_FIELD_SAFE* field = longest_match();
            if (field == nullptr)
                return fail(CLI_ERR_NAME, start);
            m_at += static_cast<int>(strlen(field->name));
            while (is_space_or_tab(m_line[m_at]))
                ++m_at;
            bool valueRead = false;
            if (int status = value(*field, &valueRead); status != 0)
                return fail(status, start);
            // Compared by address, not by content: an empty default text of the caller's own does
            // not make a field mandatory.
            const bool mandatory = field->defaultText == kMandatoryMarker;
            // An optional field may stand without a value and then keeps what it holds.
            if (!valueRead && mandatory)
                return fail(CLI_ERR_MANDATORY, start);
            if (valueRead && mandatory) {
                // A null default is no longer the marker, so the mandatory check passes; setting
                // the defaults again would make the field mandatory once more.
                field->defaultText = nullptr;
                m_markerCleared = true;
            }
            while (is_space_or_tab(m_line[m_at]) || is_line_end(m_line[m_at]))
                ++m_at;
        }
        return 0;
    }

    // With the names "f" and "file", the text "file x" selects "file", whatever their order in the
    // table. Of equal names the first wins, and a null or empty name never matches.
    CLI_FIELD_SAFE* longest_match()
    {
        CLI_FIELD_SAFE* best = nullptr;
        size_t bestLength = 0;
        for (int i = 0; i < m_entries; ++i) {
            const char* name = m_table[i].name;
            const size_t length = name != nullptr ? strlen(name) : 0;
            if (length > bestLength && strncmp(m_line + m_at, name, length) == 0) {
                best = &m_table[i];
                bestLength = length;
            }
        }
        return best;
    }

    int value(CLI_FIELD_SAFE& field, bool* read)
    {
        switch (field.type) {
        case CLI_TYPE_CHAR: return character(field, read);
        case CLI_TYPE_STRING: return text(field, read);
        case CLI_TYPE_BOOL:
            // Naming the option is its value; no characters are taken from the line.
            if (field.value != nullptr)
                *static_cast<int32_t*>(field.value) = 1;
            *read = true;
            return 0;
        default:
            if (!valid_type(field.type))
                return CLI_ERR_TYPE;
            return numbers(field, read);
        }
    }

    int character(CLI_FIELD_SAFE& field, bool* read)
    {
        const unsigned char c = static_cast<unsigned char>(m_line[m_at]);
        // These characters mean that no value was given; they stay in place for the caller to
        // handle.
        if (c == '-' || c == '\\' || iscntrl(c) || c == '\0')
            return 0;
        if (field.value != nullptr)
            *static_cast<char*>(field.value) = static_cast<char>(c);
        // Exactly one character is taken: in "-cxy" the x is the value of c, and y is looked up as
        // the next option.
        ++m_at;
        *read = true;
        return 0;
    }

    // A quoted text (a doubled double quote stands for one) or a word; one without its closing quote or longer than
    // its room is refused and stores nothing.
    int text(CLI_FIELD_SAFE& field, bool* read)
    {
        std::string text;
        if (m_line[m_at] == '"') {
            int at = m_at + 1;
            for (;; ++at) {
                if (m_line[at] == '\0')
                    return CLI_ERR_CHARACTER;
                if (m_line[at] == '"') {
                    // A quote not followed by another closes the text. Otherwise the first of the
                    // two is skipped and the second added, so "a""b" gives a"b.
                    if (m_line[at + 1] != '"')
                        break;
                    ++at;
                }
                text += m_line[at];
            }
            m_at = at + 1;
        } else {
            // An unquoted word also ends at a dash or a backslash, so a text such as a-b has to be
            // quoted to be read whole.
            while (m_line[m_at] != '\0' && strchr("-\\ \t\r\n", m_line[m_at]) == nullptr)
                text += m_line[m_at++];
            // An empty word counts as no value, while an empty quoted text counts as given.
            if (text.empty())
                return 0;
        }
        // The limit includes the terminating null: with maxLength 8, a text of 8 characters is
        // refused.
        if (field.maxLength > 0 && text.size() >= static_cast<size_t>(field.maxLength))
            return CLI_ERR_LENGTH;
        if (field.value != nullptr)
            memcpy(field.value, text.c_str(), text.size() + 1);
        *read = true;
        return 0;
    }

    // Reads up to count numbers separated by commas. Fewer are accepted, and the elements not
    // named keep their contents. m_at moves only behind a number that was read, so a comma without
    // a number after it stays in the line and read() refuses it.
    int numbers(CLI_FIELD_SAFE& field, bool* read)
    {
        for (int n = 0; n < field.count; ++n) {
            int at = m_at;
            if (n > 0) {
                if (m_line[at] != ',')
                    return 0;
                ++at;
            }
            while (is_space_or_tab(m_line[at]))
                ++at;
            int length = 0;
            // A field without storage still has its numbers read and checked; four bytes hold the
            // largest number type.
            char scratch[sizeof(int32_t)];
            void* target = field.value != nullptr ? element(field, n) : scratch;
            // A dash directly before digits is read as a sign here, so "-n -5" gives -5, while in
            // "-n -m" no number is found and the dash begins the next option.
            const Number number = read_number(m_line + at, field.type, target, &length);
            if (number == Number::None)
                return 0;
            // Elements stored before the failing one keep their new values.
            if (number == Number::OutOfRange)
                return CLI_ERR_LENGTH;
            m_at = at + length;
            *read = true;
        }
        return 0;
    }

    const char* m_line;
    CLI_FIELD_SAFE* m_table;
    int m_entries;
    int* m_errorPosition;
    int m_at = 0;
    bool m_markerCleared = false;
};

// Doubles each inner quote, the form LineReader::text turns back. maxLength also bounds how far
// the storage is read.
std::string quoted(const char* text, int maxLength)
{
    std::string result = "\"";
    for (int i = 0; text[i] != '\0' && (maxLength <= 0 || i < maxLength); ++i) {
        if (text[i] == '"')
            result += '"';
        result += text[i];
    }
    return result + "\"";
}

std::string number_text(const CLI_FIELD_SAFE& field, int index)
{
    const void* value = element(field, index);
    switch (field.type) {
    case CLI_TYPE_SHORT: return std::to_string(*static_cast<const int16_t*>(value));
    case CLI_TYPE_LONG: return std::to_string(*static_cast<const int32_t*>(value));
    case CLI_TYPE_FLOAT:
        return platform::NumberText::formatThreeDigitExponent("%G", *static_cast<const float*>(value));
    case CLI_TYPE_UCHAR: return std::to_string(*static_cast<const uint8_t*>(value));
    default: return std::to_string(*static_cast<const uint16_t*>(value));
    }
}

std::string option_text(const CLI_FIELD_SAFE& field)
{
    if (field.type == CLI_TYPE_BOOL) {
        // A flag is written only when it is exactly 1; otherwise the option is left out, since the
        // line has no way to say FALSE.
        const bool set = field.value != nullptr && *static_cast<const int32_t*>(field.value) == 1;
        return set ? std::string(" -") + field.name + " " : std::string();
    }
    std::string text = std::string(" -") + field.name + " ";
    if (field.value == nullptr)
        return text + "\"\"";
    switch (field.type) {
    case CLI_TYPE_CHAR: {
        const char c = *static_cast<const char*>(field.value);
        return c != '\0' ? text + c : text;
    }
    case CLI_TYPE_STRING: return text + quoted(static_cast<const char*>(field.value), field.maxLength);
    default:
        for (int n = 0; n < field.count; ++n)
            text += (n > 0 ? "," : "") + number_text(field, n);
        return text;
    }
}

bool is_default(const CLI_FIELD_SAFE& field)
{
    // A mandatory field that has been given has a null default and so never counts as default.
    if (field.defaultText == nullptr || field.value == nullptr || !valid_type(field.type))
        return false;
    switch (field.type) {
    case CLI_TYPE_CHAR: return *static_cast<const char*>(field.value) == field.defaultText[0];
    case CLI_TYPE_STRING: return strcmp(static_cast<const char*>(field.value), field.defaultText) == 0;
    case CLI_TYPE_BOOL:
        return (*static_cast<const int32_t*>(field.value) == 1) == (strcmp(field.defaultText, "TRUE") == 0);
    default: {
        // Eight bytes give room and alignment for each number type; the converted default starts
        // at the first byte, where memcmp looks.
        int64_t wanted = 0;
        if (cli_string_convert(field.defaultText, field.type, &wanted) != 1)
            return false;
        // All elements must equal the one default, just as default_set fills them.
        for (int n = 0; n < field.count; ++n) {
            if (memcmp(element(field, n), &wanted, static_cast<size_t>(element_size(field.type))) != 0)
                return false;
        }
        return true;
    }
    }
}

// Writes one line per call and moves *start to the field that opens the next one, so the caller
// repeats the call until *start is CLI_SPRINT_DONE. The buffer needs room for width characters,
// including the line end and the null. On an error neither the buffer nor *start is changed.
int sprint(CLI_FIELD_SAFE* table, int entries, char* buffer, int* start, int width, int onlyChanged)
{
    if (*start >= entries || *start < 0)
        return CLI_ERR_START;
    if (width < kDefaultWidth)
        return CLI_ERR_NARROW;
    // Several options share a line up to this limit, while a single long one may use the width
    // less three. Width 80 gives 77 for both; width 120 gives 80 and 117.
    const int softLimit = width - kSoftLimit < kEndRoom ? width - kEndRoom : kSoftLimit;
    std::string line = kLineStart;
    int next = *start;
    bool first = true;
    for (; next < entries; ++next) {
        if (onlyChanged == 1 && is_default(table[next]))
            continue;
        const std::string option = option_text(table[next]);
        const size_t length = line.size() + option.size();
        if (length > static_cast<size_t>(softLimit)) {
            // next is not advanced, so the option that did not fit opens the following line.
            if (!first)
                break;
            if (length > static_cast<size_t>(width - kEndRoom))
                return CLI_ERR_NARROW;
            line += option;
            // The break skips the loop's own increment, and without this step the option would be
            // written again.
            ++next;
            break;
        }
        line += option;
        first = false;
    }
    if (next >= entries) {
        line += "\n";
        *start = CLI_SPRINT_DONE;
    } else {
        line += "\\\n";
        *start = next;
    }
    memcpy(buffer, line.c_str(), line.size() + 1);
    return 0;
}

int sprint_variable(const CLI_FIELD_SAFE& field, char* buffer, int bufferLength)
{
    const std::string text = option_text(field);
    // The text and its terminating null must fit, or nothing is written.
    if (bufferLength <= 0 || text.size() >= static_cast<size_t>(bufferLength))
        return CLI_ERR_NARROW;
    memcpy(buffer, text.c_str(), text.size() + 1);
    return 0;
}

// The plain table has no text limit, so maxLength becomes 0 and the caller's storage must be large
// enough for the texts it receives.
CLI_FIELD_SAFE extended(const CLI_FIELD& field)
{
    return {field.name, field.type, field.value, field.count, field.defaultText, 0};
}

// The copy shares names, values and default texts with the caller's table by pointer; only a
// changed pointer has to be written back.
std::vector<CLI_FIELD_SAFE> extended_copy(const CLI_FIELD* table, int entries, const char* check)
{
    VQ7_CHECK(kCliModuleName, entries < CLI_TAB_MAX_RANGE, check);
    std::vector<CLI_FIELD_SAFE> copy;
    for (int i = 0; i < entries; ++i)
        copy.push_back(extended(table[i]));
    return copy;
}

} // namespace

const char* cli_version()
{
    // Built on the first call and kept, so the returned pointer stays valid.
    static const std::string line = os_version_line(kCliModuleName, "1.21");
    return line.c_str();
}

int cli_default_set(CLI_FIELD* table, int entries)
{
    return os_guard_entry([&] {
        std::vector<CLI_FIELD_SAFE> copy = extended_copy(table, entries, "tabsize < CLI_TAB_MAX_RANGE");
        const int status = default_set(copy.data(), entries);
        // Done whatever the status, because fields after one of unknown type were set as well.
        for (int i = 0; i < entries; ++i)
            table[i].defaultText = copy[i].defaultText;
        return status;
    });
}

int cli_default_set_safe(CLI_FIELD_SAFE* table, int entries)
{
    return os_guard_entry([&] {
        VQ7_CHECK(kCliModuleName, entries < CLI_TAB_MAX_RANGE, "tabsize < CLI_TAB_MAX_RANGE");
        return default_set(table, entries);
    });
}

int cli_translate_string(const char* line, CLI_FIELD* table, int entries, int* errorPosition)
{
    return os_guard_entry([&] {
        std::vector<CLI_FIELD_SAFE> copy = extended_copy(table, entries, "tabsize < CLI_TAB_MAX_RANGE");
        LineReader reader(line, copy.data(), entries, errorPosition);
        const int status = reader.read();
        // After an error the caller's default texts stay as they were, although values read before
        // it are already stored.
        if (status == 0 && reader.markerCleared()) {
            for (int i = 0; i < entries; ++i)
                table[i].defaultText = copy[i].defaultText;
        }
        return status;
    });
}

// Works on the caller's table itself, so a marker cleared before an error stays cleared, unlike in
// the plain form.
int cli_translate_string_safe(const char* line, CLI_FIELD_SAFE* table, int entries, int* errorPosition)
{
    LineReader reader(line, table, entries, errorPosition);
    return reader.read();
}

// Moves the caller's pointer along: on CLI_ERR_MANDATORY it points to the missing field, on
// success one past the last. The caller should therefore pass a copy of its table pointer.
int cli_mandatory_check(CLI_FIELD** table, int entries)
{
    for (int i = 0; i < entries; ++i, ++*table) {
        if ((*table)->defaultText == kMandatoryMarker)
            return CLI_ERR_MANDATORY;
    }
    return 0;
}

int cli_mandatory_check_safe(CLI_FIELD_SAFE** table, int entries)
{
    for (int i = 0; i < entries; ++i, ++*table) {
        if ((*table)->defaultText == kMandatoryMarker)
            return CLI_ERR_MANDATORY;
    }
    return 0;
}

int cli_sprint(CLI_FIELD* table, int entries, char* buffer, int* start, int onlyChanged)
{
    return os_guard_entry([&] {
        std::vector<CLI_FIELD_SAFE> copy = extended_copy(table, entries, "tab_size < CLI_TAB_MAX_RANGE");
        return sprint(copy.data(), entries, buffer, start, kDefaultWidth, onlyChanged);
    });
}

int cli_sprint_safe(CLI_FIELD_SAFE* table, int entries, char* buffer, int* start, int width, int onlyChanged)
{
    return sprint(table, entries, buffer, start, width, onlyChanged);
}

int cli_sprint_variable(const CLI_FIELD* field, char* buffer, int bufferLength)
{
    return sprint_variable(extended(*field), buffer, bufferLength);
}

int cli_sprint_variable_safe(const CLI_FIELD_SAFE* field, char* buffer, int bufferLength)
{
    return sprint_variable(*field, buffer, bufferLength);
}

int cli_is_default_value(const CLI_FIELD* field)
{
    return is_default(extended(*field)) ? 1 : 0;
}

int cli_is_default_value_safe(const CLI_FIELD_SAFE* field)
{
    return is_default(*field) ? 1 : 0;
}

// Converts the number at the start of the text and ignores what follows, so "12abc" gives 12. It
// returns 1 only when a value was stored; null, empty, unreadable or out-of-range text and types
// without numbers give 0.
int cli_string_convert(const char* text, int type, void* value)
{
    if (text == nullptr || text[0] == '\0' || !is_number_type(type))
        return 0;
    int length = 0;
    return read_number(text, type, value, &length) == Number::Read ? 1 : 0;
}

int cli_sizeof(int type)
{
    return valid_type(type) ? kSizes[type] : CLI_ERR_SIZEOF_TYPE;
}

// Asks for the minimum with 1 and for the maximum with any other number. The length excludes the
// terminating null, so a buffer for cli_strget_minmax_value needs one character more.
int cli_strlen_minmax_value(int type, int which)
{
    if (!valid_type(type))
        return CLI_ERR_SIZEOF_TYPE;
    return static_cast<int>(strlen(which == 1 ? kMinMax[type].minimum : kMinMax[type].maximum));
}

int cli_strget_minmax_value(int type, int which, char* buffer)
{
    if (!valid_type(type))
        return CLI_ERR_SIZEOF_TYPE;
    const char* text = which == 1 ? kMinMax[type].minimum : kMinMax[type].maximum;
    strcpy(buffer, text);
    return static_cast<int>(strlen(text));
}

// Returns 1 when only blanks or control characters follow the last backslash: a line ending in a
// backslash and a line feed continues, while "-p C:\dir" does not. A comment line never continues.
int cli_line_continue(const char* line)
{
    while (is_space_or_tab(*line))
        ++line;
    if (*line == '#')
        return 0;
    const char* backslash = strrchr(line, '\\');
    if (backslash == nullptr)
        return 0;
    for (const char* c = backslash + 1; *c != '\0'; ++c) {
        if (isalnum(static_cast<unsigned char>(*c)) || ispunct(static_cast<unsigned char>(*c)))
            return 0;
    }
    return 1;
}

} // namespace vq7
