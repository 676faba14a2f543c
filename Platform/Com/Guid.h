/*
 * Defines the identifier type and converts it from text, at compile time where the source spells
 * it out. The parser checks the length and the dashes first, then reads each group of digits
 * through readHex into its field. The guid function runs the same parser during compilation, so
 * identifiers in source and those read at run time follow one rule.
 */
#pragma once
// Class and interface identifiers, written as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".

#include "Platform/Com/HResult.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct GUID {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::array<std::uint8_t, 8> Data4{};

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
    // Orders by Data1, then Data2, Data3 and the bytes of Data4, so a GUID can be a key in sorted
    // containers.
    friend constexpr auto operator<=>(const GUID&, const GUID&) = default;
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};

constexpr bool IsEqualGUID(REFGUID left, REFGUID right) { return left == right; }
constexpr bool IsEqualIID(REFIID left, REFIID right) { return left == right; }
constexpr bool IsEqualCLSID(REFCLSID left, REFCLSID right) { return left == right; }

namespace com {

class GuidText {
public:
    // Reads "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", with or without braces; nothing for other text.
    template <typename Char>
    static constexpr std::optional<GUID> parse(std::basic_string_view<Char> text)
    {
        // Braces come off only as a pair; text with just one has 37 characters and fails the next
        // check.
        if (text.size() == 38 && text.front() == '{' && text.back() == '}')
            text = text.substr(1, 36);
        // The length is tested first, which keeps the indexes after it within the text.
        if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
            return std::nullopt;
        GUID guid;
        std::uint64_t field = 0;
        if (!readHex(text.substr(0, 8), field))
            return std::nullopt;
        // Eight hex digits fill at most 32 bits, so the cast loses nothing; the four-digit groups
        // fit 16 bits likewise.
        guid.Data1 = static_cast<std::uint32_t>(field);
        if (!readHex(text.substr(9, 4), field))
            return std::nullopt;
        guid.Data2 = static_cast<std::uint16_t>(field);
        if (!readHex(text.substr(14, 4), field))
            return std::nullopt;
        guid.Data3 = static_cast<std::uint16_t>(field);
        for (std::size_t i = 0; i < 8; ++i) {
            // The first two bytes stand at 19 and 21, the other six from 24 on, past the dash at
            // 23. For example, i = 2 gives 24 and i = 7 gives 34, the last pair.
            const std::size_t position = i < 2 ? 19 + 2 * i : 24 + 2 * (i - 2);
            if (!readHex(text.substr(position, 2), field))
                return std::nullopt;
            guid.Data4[i] = static_cast<std::uint8_t>(field);
        }
        return guid;
    }

    // The braced, upper-case form the registry holds.
    static std::u16string format(REFGUID guid);
    static std::string formatUtf8(REFGUID guid);

private:
    // Fails at the first character that is not a hex digit, leaving value partly built, so callers
    // use it only after true. The callers pass at most eight digits, far from overflowing 64 bits.
    template <typename Char>
    static constexpr bool readHex(std::basic_string_view<Char> digits, std::uint64_t& value)
    {
        value = 0;
        for (Char digit : digits) {
            int nibble = -1;
            if (digit >= '0' && digit <= '9')
                nibble = digit - '0';
            else if (digit >= 'a' && digit <= 'f')
                nibble = digit - 'a' + 10;
            else if (digit >= 'A' && digit <= 'F')
                nibble = digit - 'A' + 10;
            if (nibble < 0)
                return false;
            // For "1F" the value goes from 1 to 1 * 16 + 15 = 31.
            value = value * 16 + static_cast<std::uint64_t>(nibble);
        }
        return true;
    }
};

// An identifier written in source, checked when compiled: com::guid("729E38AE-69DE-4651-843D-6E926B878DBB").
consteval GUID guid(const char* text)
{
    const std::optional<GUID> parsed = GuidText::parse(std::string_view(text));
    // Reaching the throw while compiling is an error, so a mistyped identifier stops the build.
    if (!parsed)
        throw std::invalid_argument("not a GUID");
    return *parsed;
}

} // namespace com

// The text forms of the original platform. CLSIDFromString also takes a ProgID (see Activation.h).
HRESULT IIDFromString(LPCOLESTR text, IID* iid);
// Returns the characters written with the null, 39, or 0 when the buffer is null or too small.
int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int bufferLength);
