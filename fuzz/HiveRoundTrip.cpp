// Whatever the first read of a hive file keeps of any bytes, a write and a second read keep exactly: the same
// keys with their names in their case and order, the same values with their names, kinds and bytes. The tree
// is compared as it stands, not through the writer, so that what the writer drops is seen too; the written
// file reads without fault and writes again to the same bytes. A file the first read takes without fault keeps
// every value it holds on lines of the writer's form (one value a line, a hex list wrapped onto the lines after):
// each such line, read alone under its key's header, gives one value, and the first read holds the last of
// those of each key and name.
// The same input also generates a tree and writes it with every freedom a file edited by hand takes that the
// writer does not (line ends, blank and comment lines, blanks, the case of names and of hexadecimal digits, a
// single backslash in a quoted text where it starts no escape, as in a path written "C:\Robots\R1"); the read
// must give that tree back, without fault. A reader that lost or changed such values would read its own
// writer's files alike and pass the round trip above.

#include "fuzz/FuzzCheck.h"

#include "Platform/Registry/HiveReader.h"
#include "Platform/Registry/HiveWriter.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Registry/ValueData.h"
#include "Platform/Text/CodePage.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::registry::RegistryKey;

// Every byte of a name or of data, so that two trees print alike only when they are alike.
std::string printed(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
        text += digits;
    }
    return text;
}

void printTree(const RegistryKey& key, const std::string& path, std::string& text)
{
    text += "key " + path + "\n";
    for (const auto& value : key.values()) {
        text += "  value " + printed(value.name) + " kind " + std::to_string(value.type) + " data " +
                printed(std::string_view(reinterpret_cast<const char*>(value.data.data()), value.data.size())) +
                "\n";
    }
    for (const RegistryKey* subkey : key.subkeys())
        printTree(*subkey, path + "/" + printed(subkey->name()), text);
}

std::string treeOf(const RegistryKey& root)
{
    std::string text;
    printTree(root, printed(root.name()), text);
    return text;
}

constexpr std::string_view rootName = "HKEY_CURRENT_USER";

// Each line with its line end.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size() - 1);
        lines.push_back(text.substr(start, end + 1 - start));
        start = end + 1;
    }
    return lines;
}

char firstNonBlank(std::string_view line)
{
    const std::size_t at = line.find_first_not_of(" \t");
    return at == std::string_view::npos ? '\0' : line[at];
}

// A hex list goes on to the next line after a "\\" that ends its line.
bool continuesOnNextLine(std::string_view line)
{
    const std::size_t last = line.find_last_not_of(" \t\r\n");
    return last != std::string_view::npos && line[last] == '\\';
}

// The key a value line read alone under its header went to, as the names of its path from the root.
struct ValueOfLine {
    std::vector<std::string> keyPath;
    platform::registry::RegistryValue value;
};

// The one value of a line read alone under its key's header; nothing when the line does not read alone, as a
// quoted text that runs on over its line end does not.
std::optional<ValueOfLine> readAlone(std::string_view header, const std::string& valueLines)
{
    using namespace platform::registry;
    const std::string alone = std::string(HiveWriter::firstLine) + std::string(header) + valueLines;
    HiveReader reader(alone, rootName);
    const auto tree = reader.read();
    if (reader.fault())
        return std::nullopt;
    ValueOfLine read;
    const RegistryKey* key = tree.get();
    for (; key->hasSubkeys(); key = key->subkeys().front())
        read.keyPath.push_back(key->subkeys().front()->name());
    kelvanefuzz::require(key->values().size() == 1, "a value line read alone gives one value", alone);
    read.value = key->values().front();
    return read;
}

// The values of the lines in the writer's form, in the order of the lines; nothing when a line that starts as
// a value does not read alone.
std::optional<std::vector<ValueOfLine>> valuesOfLines(std::string_view text)
{
    std::vector<ValueOfLine> values;
    const std::vector<std::string_view> lines = linesOf(text);
    std::string_view header;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const char first = firstNonBlank(lines[index]);
        if (first == '[')
            header = lines[index];
        if (first != '"' && first != '@')
            continue;
        std::string valueLines(lines[index]);
        while (continuesOnNextLine(lines[index]) && index + 1 < lines.size())
            valueLines += lines[++index];
        auto value = readAlone(header, valueLines);
        if (!value)
            return std::nullopt;
        values.push_back(std::move(*value));
    }
    return values;
}

void requireEveryValueKept(std::string_view text, const platform::registry::RegistryKey& kept)
{
    using platform::registry::RegistryKey;
    const auto values = valuesOfLines(text);
    if (!values)
        return;
    // A later line of the same key and name sets the value again: the last one is what the tree holds.
    std::set<const platform::registry::RegistryValue*> seen;
    for (auto line = values->rbegin(); line != values->rend(); ++line) {
        const RegistryKey* key = &kept;
        for (const std::string& name : line->keyPath)
            key = key ? key->subkey(name) : nullptr;
        const auto* value = key ? key->value(line->value.name) : nullptr;
        kelvanefuzz::require(value != nullptr, "the first read keeps every value of the file",
                             std::string(text) + "\n-- lost: " + printed(line->value.name) + "\n-- kept:\n" +
                                 treeOf(kept));
        if (seen.insert(value).second)
            kelvanefuzz::require(value->type == line->value.type && value->data == line->value.data,
                                 "the first read keeps each value as the file gives it",
                                 std::string(text) + "\n-- changed: " + printed(line->value.name) +
                                     "\n-- kept:\n" + treeOf(kept));
    }
}

// Each statement takes one value of the input at most: the operands of one expression are evaluated in the order
// the compiler chooses, and a seed must write the same file in the fuzzing build (clang) as in the tests' (gcc).

// The pieces generated names and texts are made of: the characters a file quotes or escapes, those its lines are
// told apart by, and letters of more than one byte. Line ends stay out: a name or text holding one spans lines.
constexpr std::array<std::string_view, 18> namePieces = {"a", "B", "z", "0", "9", " ", "_", "\"", "\\",
                                                        "[", "]", "=", "@", ";", ",", "\t", "\xc3\xa9", "\xc3\x9f"};

std::string generatedText(FuzzedDataProvider& input, std::size_t maxPieces)
{
    std::string text;
    for (std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, maxPieces); count > 0; --count)
        text += namePieces[input.ConsumeIntegralInRange<std::size_t>(0, namePieces.size() - 1)];
    return text;
}

// A key's name is a step of a path: not empty, no backslash, and not ending in a blank, which a header loses.
std::string generatedKeyName(FuzzedDataProvider& input)
{
    std::string name = generatedText(input, 6);
    name.erase(std::remove(name.begin(), name.end(), '\\'), name.end());
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.pop_back();
    return name.empty() ? "k" : name;
}

std::vector<BYTE> generatedBytes(FuzzedDataProvider& input, std::size_t maxBytes)
{
    return input.ConsumeBytes<BYTE>(input.ConsumeIntegralInRange<std::size_t>(0, maxBytes));
}

void addGeneratedValue(FuzzedDataProvider& input, RegistryKey& key)
{
    using namespace platform::registry;
    const std::string name = input.ConsumeBool() ? std::string() : generatedText(input, 6);
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        key.setValue(name, REG_SZ,
                     ValueData::fromUtf16(platform::CodePage::utf8ToUtf16(generatedText(input, 12)) + u'\0'));
        break;
    case 1: {
        std::vector<BYTE> number(4);
        for (BYTE& byte : number)
            byte = input.ConsumeIntegral<BYTE>();
        key.setValue(name, REG_DWORD, number);
        break;
    }
    case 2:
        key.setValue(name, REG_BINARY, generatedBytes(input, 64));
        break;
    default: {
        const DWORD type = input.ConsumeIntegral<DWORD>();
        key.setValue(name, type, generatedBytes(input, 64));
        break;
    }
    }
}

void addGeneratedKey(FuzzedDataProvider& input, RegistryKey& key, int depth)
{
    for (int count = input.ConsumeIntegralInRange(0, 3); count > 0; --count)
        addGeneratedValue(input, key);
    if (depth == 3)
        return;
    for (int count = input.ConsumeIntegralInRange(0, 3); count > 0; --count)
        addGeneratedKey(input, key.ensureSubkey(generatedKeyName(input)), depth + 1);
}

// Blanks a line may start or end with, or hold around its "=" and between the bytes of a hex list.
std::string blanks(FuzzedDataProvider& input)
{
    constexpr std::string_view choices[] = {"", "", "", " ", "\t", "  \t "};
    return std::string(input.PickValueInArray(choices));
}

// The letters of a name in the case the input chooses: ASCII letters and the Latin-1 é (É), which the store
// compares without regard to case.
std::string inAnyCase(FuzzedDataProvider& input, std::string_view name)
{
    std::string text;
    for (std::size_t index = 0; index < name.size(); ++index) {
        const char c = name[index];
        const bool asciiLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool latinE =
            c == '\xc3' && index + 1 < name.size() && (name[index + 1] == '\xa9' || name[index + 1] == '\x89');
        if (latinE) {
            text += c;
            text += input.ConsumeBool() ? static_cast<char>(name[++index] ^ 0x20) : name[++index];
            continue;
        }
        text += asciiLetter && input.ConsumeBool() ? static_cast<char>(c ^ 0x20) : c;
    }
    return text;
}

// A key header with blanks around it and its root and its parents' names in any case. Its own last name keeps
// the writer's case: it is the key's first mention, the one whose case the store keeps.
std::string headerWithFreedoms(FuzzedDataProvider& input, std::string_view header)
{
    std::string_view path = header.substr(1, header.size() - 2);
    const std::size_t ownName = path.rfind('\\');
    std::string text = blanks(input) + "[";
    if (ownName == std::string_view::npos)
        text += inAnyCase(input, path);
    else
        text += inAnyCase(input, path.substr(0, ownName)) + std::string(path.substr(ownName));
    return text + "]" + blanks(input);
}

bool isHexLetter(char c)
{
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The bytes of a hex list in either case, with blanks before and after each comma and before the "\" that
// carries the list on to the next line.
std::string hexListWithFreedoms(FuzzedDataProvider& input, std::string_view list)
{
    std::string text;
    for (const char c : list) {
        if (c == ',' || c == '\\')
            text += blanks(input);
        text += isHexLetter(c) && input.ConsumeBool() ? static_cast<char>(c ^ 0x20) : c;
        if (c == ',')
            text += blanks(input);
    }
    return text;
}

// A number of the writer's lowercase hexadecimal digits, written again in as many digits as the input chooses,
// from the fewest that hold it up to eight, in lower or upper case.
std::string hexNumberWithFreedoms(FuzzedDataProvider& input, std::string_view digits)
{
    constexpr int mostDigits = 8;
    const auto number = static_cast<DWORD>(std::stoul(std::string(digits), nullptr, 16));
    char fewest[mostDigits + 1];
    const int fewestDigits = std::snprintf(fewest, sizeof fewest, "%x", number);
    const int width = input.ConsumeIntegralInRange(fewestDigits, mostDigits);
    char rewritten[mostDigits + 1];
    std::snprintf(rewritten, sizeof rewritten, input.ConsumeBool() ? "%0*X" : "%0*x", width, number);
    return rewritten;
}

// A quoted text of the writer's as a path is written by hand: a backslash that is the text's own written once
// where a single one starts no escape, as only "\\" and "\"" are escapes and a backslash before anything else
// stands for itself. Before a backslash or a quote of the text, or before the closing quote, it stays doubled.
std::string quotedAsByHand(FuzzedDataProvider& input, std::string_view quoted)
{
    const std::size_t closingQuote = quoted.size() - 1;
    std::string text(1, '"');
    for (std::size_t at = 1; at < closingQuote;) {
        if (quoted[at] != '\\') {
            text += quoted[at++];
            continue;
        }
        const std::size_t next = at + 2;
        const bool startsNoEscape = quoted[at + 1] == '\\' && next < closingQuote && quoted[next] != '\\';
        text += startsNoEscape && input.ConsumeBool() ? std::string_view("\\") : quoted.substr(at, 2);
        at = next;
    }
    return text + '"';
}

// The data after a value's "=": a DWORD's or a hex kind's number in other digits, a hex list's bytes with
// blanks and in either case; a quoted text with its backslashes as written by hand.
std::string dataWithFreedoms(FuzzedDataProvider& input, std::string_view data)
{
    constexpr std::string_view dword = "dword:";
    constexpr std::string_view hexKind = "hex(";
    if (data.substr(0, dword.size()) == dword)
        return std::string(dword) + hexNumberWithFreedoms(input, data.substr(dword.size()));
    if (data.substr(0, hexKind.size()) == hexKind) {
        const std::size_t kindEnd = data.find(')');
        const std::string_view kindDigits = data.substr(hexKind.size(), kindEnd - hexKind.size());
        const std::string kind = std::string(hexKind) + hexNumberWithFreedoms(input, kindDigits) + "):";
        return kind + hexListWithFreedoms(input, data.substr(kindEnd + 2));
    }
    if (data.front() == '"')
        return quotedAsByHand(input, data);
    const std::size_t listStart = data.find(':') + 1;
    return std::string(data.substr(0, listStart)) + hexListWithFreedoms(input, data.substr(listStart));
}

// Where the writer's quoted or default name of a value line ends.
std::size_t valueNameEnd(std::string_view line)
{
    if (line.front() == '@')
        return 1;
    std::size_t at = 1;
    while (line[at] != '"')
        at += line[at] == '\\' ? 2 : 1;
    return at + 1;
}

std::string valueLineWithFreedoms(FuzzedDataProvider& input, std::string_view line)
{
    const std::size_t nameEnd = valueNameEnd(line);
    const std::string_view name = line.substr(0, nameEnd);
    std::string text = blanks(input);
    text += name == "@" ? std::string(name) : quotedAsByHand(input, name);
    text += blanks(input) + "=";
    text += blanks(input);
    text += dataWithFreedoms(input, line.substr(nameEnd + 1));
    return text + blanks(input);
}

// Between two lines, where the input chooses: a blank line or a comment line, as a file edited by hand holds.
std::string insertedLine(FuzzedDataProvider& input)
{
    switch (input.ConsumeIntegralInRange(0, 5)) {
    case 0:
        return blanks(input) + "\n";
    case 1: {
        std::string comment = blanks(input) + ";";
        comment += generatedText(input, 8);
        return comment + (input.ConsumeBool() ? "\r\n" : "\n");
    }
    default:
        return {};
    }
}

// The writer's text with every freedom a file takes that the reader accepts: a byte-order mark, each line's
// end, blank and comment lines between lines, blanks around lines, around "=" and in hex lists, names of the
// root and of keys already met in any case, the digits of numbers in any case and count, and single backslashes
// in quoted names and texts.
std::string withFreedoms(FuzzedDataProvider& input, std::string_view written)
{
    std::string text = input.ConsumeBool() ? "\xEF\xBB\xBF" : "";
    bool continues = false;
    bool fileHeader = true;
    for (std::string_view line : linesOf(written)) {
        line.remove_suffix(1);
        if (!continues && !fileHeader)
            text += insertedLine(input);
        if (fileHeader || line.empty()) {
            text += std::string(line) + blanks(input);
        } else if (continues) {
            text += blanks(input);
            text += hexListWithFreedoms(input, line);
            text += blanks(input);
        } else if (line.front() == '[') {
            text += headerWithFreedoms(input, line);
        } else {
            text += valueLineWithFreedoms(input, line);
        }
        text += input.ConsumeBool() ? "\r\n" : "\n";
        continues = continuesOnNextLine(line);
        fileHeader = false;
    }
    return text;
}

void requireGeneratedTreeReadBack(const std::uint8_t* data, std::size_t size)
{
    using namespace platform::registry;
    FuzzedDataProvider input(data, size);
    RegistryKey generated{std::string(rootName)};
    addGeneratedKey(input, generated, 0);
    const std::string text = withFreedoms(input, HiveWriter::write(generated, rootName));
    HiveReader reader(text, rootName);
    const auto read = reader.read();
    kelvanefuzz::require(!reader.fault(), "a generated hive reads without fault",
                         text + "\n-- fault: " + (reader.fault() ? reader.fault()->message : std::string()));
    const std::string expected = treeOf(generated);
    const std::string got = treeOf(*read);
    kelvanefuzz::require(got == expected, "a generated hive reads back as the tree it was made from",
                         "-- text:\n" + text + "-- tree:\n" + expected + "-- read:\n" + got);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace platform::registry;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    HiveReader reader(text, rootName);
    const auto kept = reader.read();
    if (!reader.fault())
        requireEveryValueKept(text, *kept);
    const std::string written = HiveWriter::write(*kept, rootName);
    HiveReader again(written, rootName);
    const auto reread = again.read();
    kelvanefuzz::require(!again.fault().has_value(), "a written hive reads without fault",
                         written + "\n-- fault: " + (again.fault() ? again.fault()->message : std::string()));
    const std::string first = treeOf(*kept);
    const std::string second = treeOf(*reread);
    kelvanefuzz::require(second == first, "a written hive reads back what the first read kept",
                         "-- first read:\n" + first + "-- written:\n" + written + "-- read back:\n" + second);
    kelvanefuzz::require(HiveWriter::write(*reread, rootName) == written,
                         "a written hive writes the same bytes again", written);
    requireGeneratedTreeReadBack(data, size);
    return 0;
}
