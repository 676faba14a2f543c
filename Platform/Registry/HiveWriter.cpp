#include "Platform/Registry/HiveWriter.h"

#include "Platform/Registry/Registry.h"
#include "Platform/Text/CodePage.h"

#include <cstdio>

namespace platform::registry {

namespace {

// regedit wraps long hex lists so that no line passes 80 columns.
constexpr std::size_t lineWidth = 80;

// A save writes the lines of every key changed since the last one, so its text is appended in place, without a
// string per piece.
void appendInQuotes(std::string& text, std::string_view unquoted)
{
    text += '"';
    for (char c : unquoted) {
        if (c == '\\' || c == '"')
            text += '\\';
        text += c;
    }
    text += '"';
}

// The quoted text of a REG_SZ, when that form keeps it exactly: one terminating null, no other null, no line
// break, valid UTF-16. Anything else leaves text as it was, to be written as hex(1) so that no byte is lost.
// The text is made from the value's bytes as it goes: a save converts every text value of the hive.
bool appendPlainText(std::string& text, const std::vector<BYTE>& data)
{
    const std::size_t units = data.size() / 2;
    const auto unit = [&](std::size_t index) -> char32_t { return data[2 * index] | (data[2 * index + 1] << 8); };
    const auto isSurrogate = [](char32_t code, char32_t first) { return code >= first && code < first + 0x400; };
    if (data.size() % 2 != 0 || units == 0 || unit(units - 1) != 0)
        return false;
    const std::size_t start = text.size();
    text += '"';
    for (std::size_t index = 0; index + 1 < units; ++index) {
        char32_t code = unit(index);
        if (isSurrogate(code, 0xD800) && isSurrogate(unit(index + 1), 0xDC00)) {
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(index + 1) - 0xDC00);
            ++index;
        } else if (code == 0 || code == '\r' || code == '\n' || isSurrogate(code, 0xD800)
                   || isSurrogate(code, 0xDC00)) {
            text.resize(start);
            return false;
        }
        if (code == '\\' || code == '"')
            text += '\\';
        if (code < 0x80)
            text += static_cast<char>(code);
        else
            CodePage::appendUtf8(text, code);
    }
    text += '"';
    return true;
}

void appendHexByte(std::string& text, unsigned value)
{
    constexpr std::string_view digits = "0123456789abcdef";
    text += digits[value >> 4];
    text += digits[value & 0xF];
}

} // namespace

std::string HiveWriter::write(const RegistryKey& root, std::string_view rootName)
{
    std::string text(firstLine);
    std::string path(rootName);
    writeKey(text, root, path, true);
    return text;
}

void HiveWriter::writeOwnLines(std::string& text, const RegistryKey& key, std::string_view path, bool isRoot)
{
    if (isRoot && key.values().empty())
        return;
    text.append("\n[").append(path).append("]\n");
    for (const RegistryValue& value : key.values())
        writeValue(text, value);
}

// path is the key's own path; it is lengthened for each subkey and given back as it came.
void HiveWriter::writeKey(std::string& text, const RegistryKey& key, std::string& path, bool isRoot)
{
    writeOwnLines(text, key, path, isRoot);
    const std::size_t length = path.size();
    key.forEachSubkey([&](const RegistryKey& subkey) {
        path.append("\\").append(subkey.name());
        writeKey(text, subkey, path, false);
        path.resize(length);
    });
}

void HiveWriter::writeValue(std::string& text, const RegistryValue& value)
{
    const std::size_t lineStart = text.size();
    if (value.name.empty())
        text += '@';
    else
        appendInQuotes(text, value.name);
    text += '=';
    if (value.type == REG_SZ && appendPlainText(text, value.data)) {
        text += '\n';
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        const DWORD number = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16)
                             | (static_cast<DWORD>(value.data[3]) << 24);
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", number);
        text.append("dword:").append(digits).append("\n");
    } else if (value.type == REG_BINARY) {
        writeHex(text, lineStart, "hex:", value.data);
    } else {
        char kind[16];
        std::snprintf(kind, sizeof kind, "hex(%x):", value.type);
        writeHex(text, lineStart, kind, value.data);
    }
}

void HiveWriter::writeHex(std::string& text, std::size_t lineStart, std::string_view kind,
                          const std::vector<BYTE>& data)
{
    text += kind;
    for (std::size_t index = 0; index < data.size(); ++index) {
        const bool last = index + 1 == data.size();
        appendHexByte(text, data[index]);
        if (!last)
            text += ',';
        if (!last && text.size() - lineStart + 3 > lineWidth - 1) {
            text += "\\\n";
            lineStart = text.size();
            text += "  ";
        }
    }
    text += '\n';
}

} // namespace platform::registry
