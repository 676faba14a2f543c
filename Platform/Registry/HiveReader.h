#pragma once
// Reads a hive file in the format of a Windows registry export (UTF-8). Lines that do not parse are
// skipped; the first of them is reported with what is wrong there.

#include "Platform/Registry/RegistryKey.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::registry {

struct HiveFault {
    int line = 0;
    std::string message;
};

class HiveReader {
public:
    HiveReader(std::string_view text, std::string_view rootName);

    // The keys read: all but those of the lines that did not parse.
    std::unique_ptr<RegistryKey> read();
    const std::optional<HiveFault>& fault() const { return m_fault; }

private:
    bool readHeader();
    bool readLine();
    void skipFaultyLine();
    bool readSection();
    bool readValue();
    bool readName(std::string* name);
    bool readQuoted(std::string* text);
    bool readData(DWORD* type, std::vector<BYTE>* data);
    bool readDword(std::vector<BYTE>* data);
    // The hexadecimal digits at the position, as a number; how many there were.
    std::size_t readHexDigits(DWORD* number);
    bool readHex(std::vector<BYTE>* data);
    bool atLineEnd();
    void skipBlanks();
    bool skipLineEnd();
    bool startsWith(std::string_view prefix) const;
    bool fail(std::string message);

    std::string_view m_text;
    std::string_view m_rootName;
    std::size_t m_position = 0;
    int m_line = 1;
    std::unique_ptr<RegistryKey> m_root;
    RegistryKey* m_current = nullptr;
    bool m_faultyLineIsSection = false;
    std::optional<HiveFault> m_fault;
};

} // namespace platform::registry
