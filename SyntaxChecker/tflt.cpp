/*
 * Filters module files line by line, in two ways. tflt_add_type_info fetches the present
 * components of the process types and writes them behind the first line that contains "MODULE", as
 * bracketed text cut into comment lines. tflt_migrate reads such text back into TypeNode trees,
 * and its Migrator uses them to take apart the values of later declarations and to rebuild them in
 * the present component order. A declaration that cannot be fitted is copied as it stands. Both
 * read the whole input first and write as their last step, so an earlier error leaves the output
 * file alone.
 */
#include "SyntaxChecker/tflt.h"

#include "Platform/Files/SafeSave.h"
#include "SyntaxChecker/elog.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmsda.h"
#include "SyntaxChecker/pgmstatus.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace vq7 {

namespace {

constexpr const char* kModule = "tflt";
constexpr const char* kTypeInfoPrefix = "!T! ";
// Must equal the length of kTypeInfoPrefix, because Migrator cuts this many characters off a line
// to get at the type text.
constexpr size_t kTypeInfoPrefixLength = 4;
constexpr size_t kReadBlockBytes = 512;
// A rest of the type text shorter than this is the last piece of its type-information lines.
constexpr size_t kLastPieceBelow = 63;
// One less than kLastPieceBelow, so cutting off a piece leaves at least one character for the last
// line. With the prefix and the backslash a full line has 4 + 62 + 1 = 67 characters.
constexpr size_t kPieceLength = 62;
constexpr size_t kFirstCommaPosition = 6;
// Type texts that nest deeper than this are passed over, so that reading them stays shallow.
constexpr int kMaxNesting = 32;
constexpr int kMaxDimensions = 3;

// The type information is written in this order. Migration does not consult the list; it goes by
// the types that the file itself describes.
const char* const kProcessTypes[] = {
    "seamdata",  "seamdata1",  "seamdata2",  "welddata",  "welddata1", "welddata2", "weavedata",
    "weavedata1", "weavedata2", "brushdata", "brushdata1", "brushdata2", "eventdata", "eventdata1",
    "eventdata2", "spotdata",   "gundata",   "trackdata", "trackdata1", "trackdata2"};

// A leaf carries a name and, once read_value has filled it, a value; any other node carries
// children instead. Trees built by current_structure are one level deep, while those read from a
// file may nest.
struct TypeNode {
    std::string name;
    bool leaf = false;
    bool hasValue = false;
    std::string value;
    std::vector<TypeNode> children;
};

void set_ref(PGM_SYMREF* ref, const char* name)
{
    // A name too long for the field is cut, and the field still ends with a null character.
    snprintf(ref->name, sizeof ref->name, "%s", name);
    ref->member = 0;
}

// The components of a record type of the system scopes, one leaf each, named by their configuration link.
int current_structure(PGM_TASK* task, const std::string& typeName, TypeNode* type)
{
    if (!pgm_heap_ok(task))
        return PGM_TELL_MEMFULL;
    type->name = typeName;
    // Numbers start at 1 and the first component that cannot be fetched ends the list, so a type
    // without components still returns OK, with no children. The bound stops the counter before
    // int16_t would overflow.
    for (int16_t number = 1; number < INT16_MAX; ++number) {
        PGM_SYMRCPGET component{};
        set_ref(&component.recnam, typeName.c_str());
        component.comnum = number;
        if (pgmsda_get_rcp(task, &component) != 0)
            break;
        PGM_SYMDATAGET data{};
        data.heap = 1;
        data.path.block = PGM_BLOCK_SYSREC;
        data.path.recnam = component.recnam;
        data.symnam = component.component;
        // A failure here leaves out this one component and goes on with the next number, whereas
        // the failure above ends the list.
        if (pgmsda_get_data(task, &data) != 0)
            continue;
        TypeNode leaf;
        leaf.leaf = true;
        // Old and present structures are matched by this name. If it were chosen differently from
        // when the file was written, migration would find no old value and write 0.
        leaf.name = data.data.component.cfglnk[0] != '\0' ? data.data.component.cfglnk : component.component.name;
        type->children.push_back(std::move(leaf));
    }
    return OK;
}

int current_structures(PGM_TASK* task, std::vector<TypeNode>* types)
{
    for (const char* name : kProcessTypes) {
        TypeNode type;
        if (int status = current_structure(task, name, &type); status != OK)
            return status;
        types->push_back(std::move(type));
    }
    return OK;
}

// Puts a comma after the last child too: type x with the components a and b becomes "x[a,b,]".
// read_children depends on that comma, since it is the comma that turns a name into a leaf.
void append_type_text(const TypeNode& node, std::string* text)
{
    *text += node.name;
    *text += '[';
    for (const TypeNode& child : node.children) {
        if (child.leaf)
            *text += child.name;
        else
            append_type_text(child, text);
        *text += ',';
    }
    *text += ']';
}

int type_text(const TypeNode& type, std::string* text)
{
    // Even a type without children takes its name and two brackets, so a name over 510 characters
    // fails before any text is built.
    if (type.name.size() + 2 > TFLT_TYPETEXT_MAX) {
        elog_writef(kModule, __LINE__, "Not enough space in string.");
        return ERROR;
    }
    append_type_text(type, text);
    if (text->size() > TFLT_TYPETEXT_MAX) {
        elog_writef(kModule, __LINE__, "End of string reached.");
        return ERROR;
    }
    return OK;
}

// A piece ends after its last comma at position 6 to 62, or after 62 characters when there is none.
size_t piece_length(const std::string& rest)
{
    // Positions count from 1, so a comma at index 57 gives a piece of 58 characters that ends with
    // it. The caller passes at least 63 characters, which keeps the index in range, and the lower
    // bound stops the unsigned counter well above zero.
    for (size_t position = kPieceLength; position >= kFirstCommaPosition; --position) {
        if (rest[position - 1] == ',')
            return position;
    }
    return kPieceLength;
}

// The backslash says that the text goes on in the next line; collectTypeInfo takes it off and
// joins the pieces again. A text of 100 characters whose last comma within reach is at position 58
// becomes two lines, with 58 and 42 characters of text.
void append_type_info_lines(const std::string& text, std::vector<std::string>* lines)
{
    std::string rest = text;
    while (rest.size() >= kLastPieceBelow) {
        const size_t length = piece_length(rest);
        lines->push_back(kTypeInfoPrefix + rest.substr(0, length) + "\\");
        rest.erase(0, length);
    }
    lines->push_back(kTypeInfoPrefix + rest);
}

// The controller's device names, in the form this platform opens.
void replace_first(char* path, const char* device, const char* replacement)
{
    char* found = strstr(path, device);
    if (found == nullptr)
        return;
    const size_t deviceLength = strlen(device);
    const size_t replacementLength = strlen(replacement);
    // The tail moves first, with its terminating null, and the two ranges may overlap. The
    // replacement must not be longer than the device name, or the path could outgrow the caller's
    // buffer. "ram1disk:a.mod" becomes "./a.mod".
    memmove(found + replacementLength, found + deviceLength, strlen(found + deviceLength) + 1);
    memcpy(found, replacement, replacementLength);
}

void strip_devices(char* path)
{
    replace_first(path, "ram1disk:", "./");
    replace_first(path, "flp1:", "A:");
}

// A line ends at a line feed, a carriage return, or either followed by the other; an empty last piece ends the
// file.
std::vector<std::string> split_lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r') {
            line += c;
            continue;
        }
        const char other = c == '\n' ? '\r' : '\n';
        // Passing the partner keeps a pair from counting as two line ends: "a\r\n\r\nb" gives "a",
        // an empty line and "b".
        if (i + 1 < bytes.size() && bytes[i + 1] == other)
            ++i;
        lines.push_back(std::move(line));
        // A moved-from string has unspecified contents, so it is emptied before the next line is
        // collected.
        line.clear();
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

int read_input(const char* path, std::vector<std::string>* lines)
{
    // Binary mode keeps the C library from converting line ends, which split_lines sorts out
    // itself.
    FILE* file = fopen(path, "rb");
    if (file == nullptr) {
        elog_writef(kModule, __LINE__, "Can't open infile '%s'.", path);
        return ERROR;
    }
    std::string bytes;
    char block[kReadBlockBytes];
    size_t got = 0;
    while ((got = fread(block, 1, sizeof block, file)) > 0)
        bytes.append(block, got);
    // fread returns 0 both at the end of the file and on an error, so the error flag has to
    // decide, and it must be read before the stream is closed.
    const bool failed = ferror(file) != 0;
    fclose(file);
    if (failed) {
        elog_writef(kModule, __LINE__, "Can't open infile '%s'.", path);
        return ERROR;
    }
    *lines = split_lines(bytes);
    return OK;
}

// The output replaces its file only when the whole filter succeeded, so a failure leaves it as it was (and an
// output named like the input does not lose the input).
int write_output(const char* path, const std::vector<std::string>& lines)
{
    std::string bytes;
    // Each line gets a carriage return and a line feed, whatever ended it in the input, and so
    // does a last line that had no line end.
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    std::string reason;
    if (!platform::SafeSave::write(path, bytes, &reason)) {
        elog_writef(kModule, __LINE__, "Can't open outfile '%s'.", path);
        return ERROR;
    }
    return OK;
}

// The position may equal the length of the text, where a non-empty prefix simply does not match; a
// position beyond it makes compare throw std::out_of_range. skip_blanks stops at the length, so
// its result can be passed on.
bool begins_with(const std::string& text, size_t at, const char* prefix)
{
    return text.compare(at, strlen(prefix), prefix) == 0;
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

size_t skip_blanks(const std::string& text, size_t at)
{
    while (at < text.size() && is_blank(text[at]))
        ++at;
    return at;
}

// The keyword must be in capitals, be the first word of the line and have a space right after it.
bool starts_declaration(const std::string& line)
{
    const size_t first = skip_blanks(line, 0);
    return begins_with(line, first, "PERS ") || begins_with(line, first, "CONST ");
}

// Reads the children of a node up to its closing bracket; false when the text nests too deep.
bool read_children(const std::string& text, size_t* at, TypeNode* node, int depth)
{
    while (*at < text.size()) {
        // The next delimiter decides what the name before it is. In "a,b[c,],]" the comma makes a
        // leaf of a, the bracket opens the child b with its leaf c, the comma behind b is passed,
        // and the last bracket closes the node.
        const size_t end = text.find_first_of(",[]", *at);
        const std::string name = text.substr(*at, end == std::string::npos ? std::string::npos : end - *at);
        if (end == std::string::npos) {
            *at = text.size();
            return true;
        }
        *at = end + 1;
        if (text[end] == ']')
            return true;
        if (text[end] == ',') {
            if (!name.empty()) {
                TypeNode leaf;
                leaf.leaf = true;
                leaf.name = name;
                node->children.push_back(std::move(leaf));
            }
            continue;
        }
        // The outermost bracket has depth 1, so 32 levels are read and a 33rd gives up the whole
        // text.
        if (depth >= kMaxNesting)
            return false;
        TypeNode child;
        child.name = name;
        if (!read_children(text, at, &child, depth + 1))
            return false;
        node->children.push_back(std::move(child));
        if (*at < text.size() && text[*at] == ',')
            ++*at;
    }
    return true;
}

// Gathers the types in a local list and hands them over at the end, so a text that nests too deep
// adds none of its types, not even those read before the deep one.
void read_structures(const std::string& text, std::vector<TypeNode>* types)
{
    std::vector<TypeNode> read;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('[', at);
        if (open == std::string::npos)
            break;
        TypeNode type;
        type.name = text.substr(at, open - at);
        at = open + 1;
        if (!read_children(text, &at, &type, 1)) {
            elog_writef(kModule, __LINE__, "Type information nested too deep.");
            return;
        }
        read.push_back(std::move(type));
        if (at < text.size() && text[at] == ',')
            ++at;
    }
    for (TypeNode& type : read)
        types->push_back(std::move(type));
}

// The first match wins, so an earlier description in a file prevails over a later one of the same
// name. The pointer refers into the vector and must not be kept while types are added.
const TypeNode* find_type(const std::vector<TypeNode>& types, const std::string& name)
{
    for (const TypeNode& type : types) {
        if (type.name == name)
            return &type;
    }
    return nullptr;
}

// Walks an old value along the old structure: a node reads its children after the next "[", a leaf takes the
// text up to the next "," or "]", and the brackets and commas after it are passed.
bool read_value(const std::string& value, size_t* at, TypeNode* node)
{
    // With the structure "x[a,b[c,d,],e,]" and the value "[1,[2,3],4]", a takes 1, the next "["
    // leads into b, c and d take 2 and 3, and e takes 4.
    const size_t open = value.find('[', *at);
    if (open == std::string::npos)
        return false;
    *at = open + 1;
    for (TypeNode& child : node->children) {
        if (!child.leaf) {
            if (!read_value(value, at, &child))
                return false;
            continue;
        }
        // The value ended before the structure did. The failure passes up through migrate_element,
        // and the declaration is copied unchanged.
        if (*at >= value.size())
            return false;
        const size_t end = std::min(value.find_first_of(",]", *at), value.size());
        child.value = value.substr(*at, end - *at);
        child.hasValue = true;
        *at = end;
        // This also passes the closing brackets of enclosing records and array levels, which is
        // why migrate_declaration has to look for opening brackets only.
        while (*at < value.size() && (value[*at] == ']' || value[*at] == ','))
            ++*at;
    }
    return true;
}

// Searches depth first, so a component that used to sit in a nested record is found for its place
// in the present flat one. If a name occurs more than once, the first in text order supplies the
// value.
const TypeNode* find_valued_leaf(const TypeNode& node, const std::string& name)
{
    for (const TypeNode& child : node.children) {
        if (child.leaf && child.hasValue && child.name == name)
            return &child;
        if (!child.leaf) {
            if (const TypeNode* found = find_valued_leaf(child, name))
                return found;
        }
    }
    return nullptr;
}

// Commas stand between the values here, with none after the last, unlike in append_type_text.
void append_values(const TypeNode& node, std::string* text)
{
    *text += '[';
    bool first = true;
    for (const TypeNode& child : node.children) {
        if (!first)
            *text += ',';
        first = false;
        if (child.leaf)
            *text += child.value;
        else
            append_values(child, text);
    }
    *text += ']';
}

// One element in the current structure: components that still exist keep their old value, new ones get 0.
bool migrate_element(const TypeNode& oldType, const TypeNode& currentType, const std::string& value, size_t* at,
                     std::string* text)
{
    // The copy takes the values of this element alone, and the file's type description stays
    // without values. With the old components a and b, the value "[5,7]" and the present
    // components b and c, the result is "[7,0]".
    TypeNode old = oldType;
    if (!read_value(value, at, &old))
        return false;
    TypeNode current = currentType;
    // current_structure yields leaves only, so one pass over the children reaches every component.
    for (TypeNode& leaf : current.children) {
        const TypeNode* kept = find_valued_leaf(old, leaf.name);
        leaf.value = kept != nullptr ? kept->value : "0";
    }
    append_values(current, text);
    return true;
}

struct Declaration {
    std::string keyword;
    std::string type;
    std::string name;
    std::vector<int64_t> dimensions;
    std::string value;
};

bool read_dimensions(const std::string& text, size_t* at, std::vector<int64_t>* dimensions)
{
    const size_t close = text.find('}', *at);
    if (close == std::string::npos)
        return false;
    const std::string list = text.substr(*at, close - *at);
    *at = close + 1;
    size_t start = 0;
    // The "<=" gives one more round after a trailing comma, so "{2,}" is refused for its empty
    // last number, and "{}" likewise. Blanks around a number are accepted; zero, negative sizes
    // and a fourth dimension are not.
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string number = list.substr(start, comma - start);
        char* end = nullptr;
        const long long size = strtoll(number.c_str(), &end, 10);
        if (number.empty() || std::string(end).find_first_not_of(" \t") != std::string::npos || size <= 0 ||
            dimensions->size() == static_cast<size_t>(kMaxDimensions))
            return false;
        dimensions->push_back(size);
        start = comma + 1;
    }
    return true;
}

// Keyword, type, name, dimensions and the value after the first ":=" without blanks, line ends and ";"; false for
// a declaration without a value or with dimensions that cannot be read.
bool parse_declaration(const std::string& text, Declaration* declaration)
{
    size_t at = skip_blanks(text, 0);
    // starts_declaration has already admitted the text, so what is not PERS must be CONST.
    declaration->keyword = begins_with(text, at, "PERS ") ? "PERS" : "CONST";
    at = skip_blanks(text, at + declaration->keyword.size());
    const size_t typeEnd = std::min(text.find_first_of(" \t", at), text.size());
    declaration->type = text.substr(at, typeEnd - at);
    at = skip_blanks(text, typeEnd);
    const size_t nameEnd = std::min(text.find_first_of(" \t:{", at), text.size());
    declaration->name = text.substr(at, nameEnd - at);
    at = skip_blanks(text, nameEnd);
    if (at < text.size() && text[at] == '{') {
        ++at;
        if (!read_dimensions(text, &at, &declaration->dimensions))
            return false;
    }
    const size_t assign = text.find(":=", at);
    if (assign == std::string::npos)
        return false;
    for (char c : text.substr(assign + 2)) {
        if (!is_blank(c) && c != '\r' && c != '\n' && c != ';')
            declaration->value += c;
    }
    return true;
}

// Writes the head anew with single blanks, for example "PERS welddata w{2,3}:=". It ends in "=",
// so the first element appended to it gets no comma in front.
std::string declaration_head(const Declaration& declaration)
{
    std::string head = declaration.keyword + " " + declaration.type + " " + declaration.name;
    if (!declaration.dimensions.empty()) {
        head += '{';
        for (size_t i = 0; i < declaration.dimensions.size(); ++i)
            head += (i > 0 ? "," : "") + std::to_string(declaration.dimensions[i]);
        head += '}';
    }
    return head + ":=";
}

// Elements in one bracket of each array level: the product of the dimensions from that level inwards.
std::vector<int64_t> level_sizes(const std::vector<int64_t>& dimensions)
{
    std::vector<int64_t> sizes(dimensions.size());
    int64_t size = 1;
    // Works from the innermost level outwards: {2,3} gives 6 and 3. Without dimensions the result
    // is empty, which the caller takes as a single element without array brackets.
    for (size_t level = dimensions.size(); level-- > 0;) {
        size *= dimensions[level];
        sizes[level] = size;
    }
    return sizes;
}

enum class Migration { Kept, Migrated };

// The migrated text of a complete declaration, or Kept when it is to be copied as it was.
int migrate_declaration(PGM_TASK* task, const std::string& text, const std::vector<TypeNode>& fileTypes,
                        std::string* migrated, Migration* result)
{
    *result = Migration::Kept;
    Declaration declaration;
    if (!parse_declaration(text, &declaration))
        return OK;
    // Types that the file does not describe have no old structure to read the value by, so their
    // declarations stay as they are.
    const TypeNode* oldType = find_type(fileTypes, declaration.type);
    if (oldType == nullptr)
        return OK;
    TypeNode currentType;
    if (int status = current_structure(task, declaration.type, &currentType); status != OK)
        return status;
    // A type that no longer has components has no value to fit the old one into.
    if (currentType.children.empty())
        return OK;
    const std::vector<int64_t> sizes = level_sizes(declaration.dimensions);
    const int64_t elements = sizes.empty() ? 1 : sizes.front();
    std::string out = declaration_head(declaration);
    size_t at = 0;
    // The remainder of k tells where an array level begins or ends. For {2,3}, with sizes 6 and 3,
    // element 0 opens both levels, element 2 closes the inner one, element 3 opens it again and
    // element 5 closes both.
    for (int64_t k = 0; k < elements; ++k) {
        // A closing bracket at the end means that an element or a row came before, so a comma is
        // due.
        if (out.back() == ']')
            out += ',';
        for (int64_t size : sizes) {
            if (k % size != 0)
                continue;
            const size_t open = declaration.value.find('[', at);
            // The old value has fewer elements than the dimensions ask for. The text built so far
            // is dropped, and the caller copies the original lines.
            if (open == std::string::npos)
                return OK;
            at = open + 1;
            out += '[';
        }
        if (!migrate_element(*oldType, currentType, declaration.value, &at, &out))
            return OK;
        for (size_t level = sizes.size(); level-- > 0;) {
            if ((k + 1) % sizes[level] == 0)
                out += ']';
        }
        // Tested after each element, so an array that is too long stops the loop early instead of
        // being built to its end.
        if (out.size() > TFLT_DECLARATION_MAX)
            return OK;
    }
    *migrated = out + ";";
    *result = Migration::Migrated;
    return OK;
}

// Takes the lines in file order and gathers the output. Type information serves the declarations
// completed after it, so it has to come first in the file. An open declaration is recognized by
// m_declaration not being empty.
class Migrator {
public:
    explicit Migrator(PGM_TASK* task)
        : m_task(task)
    {
    }

    int line(const std::string& line)
    {
        // An open declaration takes every line up to its ";", even one that looks like type
        // information.
        if (!m_declaration.empty())
            return continueDeclaration(line);
        // These lines are used up here and do not reach the output.
        if (begins_with(line, 0, kTypeInfoPrefix)) {
            collectTypeInfo(line.substr(kTypeInfoPrefixLength));
            return OK;
        }
        if (starts_declaration(line))
            return continueDeclaration(line);
        m_output.push_back(line);
        return OK;
    }

    // A declaration still open at the end of the file is copied as it was.
    std::vector<std::string>& finish()
    {
        m_output.insert(m_output.end(), m_declaration.begin(), m_declaration.end());
        m_declaration.clear();
        return m_output;
    }

private:
    void collectTypeInfo(const std::string& piece)
    {
        m_typeInfo += piece;
        m_typeInfoTooLong = m_typeInfoTooLong || m_typeInfo.size() > TFLT_FILE_TYPETEXT_MAX;
        // Must be tested before the text is cleared below, because it looks at the last character
        // of the piece just added.
        const bool continues = !m_typeInfo.empty() && m_typeInfo.back() == '\\';
        if (continues)
            m_typeInfo.pop_back();
        // Dropping the text keeps it from growing, while the flag stays set until the last line of
        // this run, so that the remainder is not read as a type of its own.
        if (m_typeInfoTooLong)
            m_typeInfo.clear();
        if (continues)
            return;
        if (m_typeInfoTooLong)
            elog_writef(kModule, __LINE__, "Type information too long.");
        else
            read_structures(m_typeInfo, &m_fileTypes);
        m_typeInfo.clear();
        m_typeInfoTooLong = false;
    }

    int continueDeclaration(const std::string& line)
    {
        // The lines are kept singly to be copied back unchanged, and joined for parsing. A
        // migrated declaration comes out as one line.
        m_declaration.push_back(line);
        m_declarationText += line;
        if (line.find(';') == std::string::npos)
            return OK;
        std::string migrated;
        Migration result = Migration::Kept;
        const int status = m_declarationText.size() > TFLT_DECLARATION_MAX
                               ? OK
                               : migrate_declaration(m_task, m_declarationText, m_fileTypes, &migrated, &result);
        if (result == Migration::Migrated)
            m_output.push_back(migrated);
        else
            m_output.insert(m_output.end(), m_declaration.begin(), m_declaration.end());
        // Both forms are emptied even when the status is an error, so the next line starts afresh.
        m_declaration.clear();
        m_declarationText.clear();
        return status;
    }

    PGM_TASK* m_task;
    std::vector<TypeNode> m_fileTypes;
    std::string m_typeInfo;
    bool m_typeInfoTooLong = false;
    std::vector<std::string> m_declaration;
    std::string m_declarationText;
    std::vector<std::string> m_output;
};

} // namespace

int tflt_add_type_info(PGM_TASK* task, char* inputPath, char* outputPath)
{
    strip_devices(inputPath);
    strip_devices(outputPath);
    std::vector<std::string> input;
    if (int status = read_input(inputPath, &input); status != OK)
        return status;
    std::vector<TypeNode> types;
    if (int status = current_structures(task, &types); status != OK)
        return status;
    std::vector<std::string> block;
    for (const TypeNode& type : types) {
        std::string text;
        if (int status = type_text(type, &text); status != OK)
            return status;
        append_type_info_lines(text, &block);
    }
    std::vector<std::string> output;
    bool written = false;
    for (const std::string& line : input) {
        // Type information already in the file is dropped, so running the filter again replaces
        // the block instead of adding a second one.
        if (begins_with(line, 0, kTypeInfoPrefix))
            continue;
        output.push_back(line);
        // The flag keeps later matches, such as "ENDMODULE", from getting the block again. A file
        // without a matching line is written without type information.
        if (!written && line.find("MODULE") != std::string::npos) {
            output.insert(output.end(), block.begin(), block.end());
            written = true;
        }
    }
    return write_output(outputPath, output);
}

int tflt_migrate(PGM_TASK* task, char* inputPath, char* outputPath)
{
    strip_devices(inputPath);
    strip_devices(outputPath);
    std::vector<std::string> input;
    if (int status = read_input(inputPath, &input); status != OK)
        return status;
    Migrator migrator(task);
    for (const std::string& line : input) {
        // An error ends the run before write_output, so the lines gathered so far are discarded.
        if (int status = migrator.line(line); status != OK)
            return status;
    }
    return write_output(outputPath, migrator.finish());
}

} // namespace vq7
