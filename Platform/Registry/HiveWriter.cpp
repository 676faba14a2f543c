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

std::string escapedInQuotes(std::string_view text)
{
    std::string result = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"')
            result += '\\';
        result += c;
    }
    return result + "\"";
}

// The text of a REG_SZ that the quoted form keeps exactly: one terminating null, no other null, no line
// break, valid UTF-16. Anything else is written as hex(1) so that no byte is lost.
bool plainText(const RegistryValue& value, std::string* text)
{
    std::u16string units = ValueData::toUtf16(value.data);
    if (value.data.size() % 2 != 0 || units.empty() || units.back() != 0)
        return false;
    units.pop_back();
    if (units.find_first_of(std::u16string_view(u"\0\r\n", 3)) != std::u16string::npos)
        return false;
    *text = CodePage::utf16ToUtf8(units);
    return CodePage::utf8ToUtf16(*text) == units;
}

std::string hexByte(unsigned value)
{
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", value);
    return digits;
}

} // namespace

std::string HiveWriter::write(const RegistryKey& root, std::string_view rootName)
{
    std::string text = headerLine;
    writeKey(text, root, std::string(rootName), !root.values().empty());
    return text;
}

void HiveWriter::writeKey(std::string& text, const RegistryKey& key, const std::string& path, bool withHeader)
{
    if (withHeader) {
        text += "\n[" + path + "]\n";
        for (const RegistryValue& value : key.values())
            writeValue(text, value);
    }
    for (const RegistryKey* subkey : key.subkeys())
        writeKey(text, *subkey, path + "\\" + subkey->name(), true);
}

void HiveWriter::writeValue(std::string& text, const RegistryValue& value)
{
    const std::string name = value.name.empty() ? "@" : escapedInQuotes(value.name);
    std::string plain;
    if (value.type == REG_SZ && plainText(value, &plain)) {
        text += name + "=" + escapedInQuotes(plain) + "\n";
    } else if (value.type == REG_DWORD && value.data.size() == 4) {
        const DWORD number = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16)
                             | (static_cast<DWORD>(value.data[3]) << 24);
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", number);
        text += name + "=dword:" + digits + "\n";
    } else if (value.type == REG_BINARY) {
        writeHex(text, name + "=hex:", value.data);
    } else {
        char kind[16];
        std::snprintf(kind, sizeof kind, "=hex(%x):", value.type);
        writeHex(text, name + kind, value.data);
    }
}

void HiveWriter::writeHex(std::string& text, std::string_view prefix, const std::vector<BYTE>& data)
{
    std::string line(prefix);
    for (std::size_t index = 0; index < data.size(); ++index) {
        const bool last = index + 1 == data.size();
        line += hexByte(data[index]) + (last ? "" : ",");
        if (!last && line.size() + 3 > lineWidth - 1) {
            text += line + "\\\n";
            line = "  ";
        }
    }
    text += line + "\n";
}

} // namespace platform::registry
