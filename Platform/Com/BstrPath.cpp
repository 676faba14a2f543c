#include "Platform/Com/BstrPath.h"

#include "Platform/Text/CodePage.h"

namespace com {

namespace {

using platform::CodePage;

// A byte that is no part of a UTF-8 character crosses as the lone surrogate U+DC00 + byte (U+DC80..U+DCFF), which
// no UTF-8 text yields: a file name need not be UTF-8, and its path comes back byte for byte.
constexpr char16_t escapedByteBase = 0xDC00;

bool isEscapedByte(char16_t unit)
{
    return unit >= escapedByteBase + 0x80 && unit <= escapedByteBase + 0xFF;
}

bool isSurrogatePair(char16_t first, char16_t second)
{
    return first >= 0xD800 && first <= 0xDBFF && second >= 0xDC00 && second <= 0xDFFF;
}

} // namespace

BSTR fromPath(const std::filesystem::path& path)
{
    std::string_view bytes = path.native();
    std::u16string text;
    while (!bytes.empty()) {
        const std::size_t length = CodePage::utf8CharacterLength(bytes);
        if (length == 0)
            text += static_cast<char16_t>(escapedByteBase + static_cast<unsigned char>(bytes.front()));
        else
            text += CodePage::utf8ToUtf16(bytes.substr(0, length));
        bytes.remove_prefix(length == 0 ? 1 : length);
    }
    return BSTR(text);
}

std::filesystem::path toPath(const BSTR& path)
{
    const std::u16string_view text = path.view();
    std::string bytes;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const bool pair = index + 1 < text.size() && isSurrogatePair(text[index], text[index + 1]);
        if (!pair && isEscapedByte(text[index])) {
            bytes += static_cast<char>(text[index] - escapedByteBase);
            continue;
        }
        const std::size_t units = pair ? 2 : 1;
        bytes += CodePage::utf16ToUtf8(text.substr(index, units));
        index += units - 1;
    }
    return std::filesystem::path(bytes);
}

} // namespace com
