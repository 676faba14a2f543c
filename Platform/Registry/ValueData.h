#pragma once
// Value data as the registry keeps it and as the ...A calls see it: string kinds are stored in UTF-16LE
// (terminators included, as the caller gave them) and appear as Windows-1252 bytes to the ...A calls.

#include "Platform/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

class ValueData {
public:
    static bool isText(DWORD type);
    static std::vector<BYTE> fromUtf16(std::u16string_view text);
    // An odd last byte has no unit and is left out.
    static std::u16string toUtf16(const std::vector<BYTE>& data);
    static std::vector<BYTE> fromAnsi(DWORD type, const BYTE* data, DWORD size);
    static std::vector<BYTE> toAnsi(DWORD type, const std::vector<BYTE>& data);
};

} // namespace platform::registry
