#include "Platform/Registry/HiveWriter.h"

#include "Platform/Registry/Registry.h"
#include "Platform/Registry/ValueData.h"
#include "Platform/Text/CodePage.h"

#include <cstdio>

namespace platform::registry {

namespace {

const char* const headerLine = "Windows Registry Editor Version 5.00\n";
// regedit wraps long hex lists so that no line passes 80 columns.
constexpr std::size_t lineWidth = 80;

// A whole hive is written on every change of it, so its text is appended in place, without a string per piece.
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

// The text of a REG_SZ that the quoted form keeps exactly: one terminating null, no other null, no line
// break, valid UTF-16. Anything else is written as hex(1) so that no byte is lost.
bool plainText(const RegistryValue& value, std::string* text)
{
    std::u16string units = ValueData::toUtf16(value.data);
    if (value.data.size() % 2 != 0 || units.empty() || units.back() != 0)
        return false;
    units.pop_back();
    if (units.find_first_of(std::u16string_view(u"\0\r\n", 3)) != std::u16string::npos
        || !CodePage::isWellFormedUtf16(units))
        return false;
    *text = CodePage::utf16ToUtf8(units);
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
    std::string text = headerLine;
    std::string path(rootName);
    writeKey(text, root, path, !root.values().empty());
    return text;
}

// path is the key's own path; it is lengthened for each subkey and given back as it came.
void HiveWriter::writeKey(std::string& text, const RegistryKey& key, std::string& path, bool withHeader)
{
    if (withHeader) {
        text.append("\n[").append(path).append("]\n");
        for (const RegistryValue& value : key.values())
            writeValue(text, value);
    }
    const std::size_t length = path.size();
    for (const RegistryKey* subkey : key.subkeys()) {
        path.append("\\").append(subkey->name());
        writeKey(text, *subkey, path, true);
        path.resize(length);
    }
}

void HiveWriter::writeValue(std::string& text, const RegistryValue& value)
{
    const std::size_t lineStart = text.size();
    if (value.name.empty())
        text += '@';
    else
        appendInQuotes(text, value.name);
    std::string plain;
    if (value.type == REG_SZ && plainText(value, &plain)) {
        text += '=';
        appendInQuotes(text, plain);
        text += '\n';
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        const DWORD number = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16)
                             | (static_cast<DWORD>(value.data[3]) << 24);
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", number);
        text.append("=dword:").append(digits).append("\n");
    } else if (value.type == REG_BINARY) {
        writeHex(text, lineStart, "=hex:", value.data);
    } else {
        char kind[16];
        std::snprintf(kind, sizeof kind, "=hex(%x):", value.type);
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
