// Whatever the first read of a hive file keeps of any bytes, a write and a second read keep exactly: the same
// keys with their names in their case and order, the same values with their names, kinds and bytes. The tree
// is compared as it stands, not through the writer, so that what the writer drops is seen too; the written
// file reads without fault and writes again to the same bytes.

#include "fuzz/FuzzCheck.h"

#include "Platform/Registry/HiveReader.h"
#include "Platform/Registry/HiveWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace platform::registry;
    constexpr std::string_view root = "HKEY_CURRENT_USER";
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto kept = HiveReader(text, root).read();
    const std::string written = HiveWriter::write(*kept, root);
    HiveReader again(written, root);
    const auto reread = again.read();
    kelvanefuzz::require(!again.fault().has_value(), "a written hive reads without fault",
                         written + "\n-- fault: " + (again.fault() ? again.fault()->message : std::string()));
    const std::string first = treeOf(*kept);
    const std::string second = treeOf(*reread);
    kelvanefuzz::require(second == first, "a written hive reads back what the first read kept",
                         "-- first read:\n" + first + "-- written:\n" + written + "-- read back:\n" + second);
    kelvanefuzz::require(HiveWriter::write(*reread, root) == written, "a written hive writes the same bytes again",
                         written);
    return 0;
}
