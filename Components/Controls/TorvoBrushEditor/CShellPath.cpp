/*
 * Converts the path to UTF-8 for LongPathName and the answer back to UTF-16; an empty answer
 * becomes the error text, returned like an ordinary path.
 */
#include "Components/Controls/TorvoBrushEditor/CShellPath.h"

#include "Platform/Files/LongPathName.h"
#include "Platform/Text/CodePage.h"

namespace torvobrush {

std::u16string CShellPath::GetLongPath(const std::u16string& path) const
{
    if (path.empty())
        return std::u16string();
    const std::string longPath = platform::LongPathName(platform::CodePage::utf16ToUtf8(path));
    if (longPath.empty())
        return u"Error: Path not found!";
    return platform::CodePage::utf8ToUtf16(longPath);
}

} // namespace torvobrush
