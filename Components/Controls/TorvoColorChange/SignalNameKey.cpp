/*
 * Prepares signal names for comparison: Trimmed narrows the view and Of folds the letters to upper
 * case. Of does not trim, so " doA" and "doA" get different keys unless Trimmed is applied first.
 */
#include "Components/Controls/TorvoColorChange/SignalNameKey.h"

#include "Shared/ProgramText/AsciiText.h"

#include <QChar>

#include <algorithm>
#include <iterator>

namespace torvocolorchange {

std::u16string_view SignalNameKey::Trimmed(std::u16string_view name)
{
    const auto isSpace = [](char16_t unit) { return QChar::isSpace(unit); };
    const auto first = std::find_if_not(name.begin(), name.end(), isSpace);
    // The backward search stops at first, so a name of nothing but white space gives an empty
    // view.
    const auto last = std::find_if_not(name.rbegin(), std::make_reverse_iterator(first), isSpace).base();
    return {first, last};
}

void SignalNameKey::Of(std::u16string_view name, std::u16string& key)
{
    key.assign(name);
    std::transform(key.begin(), key.end(), key.begin(), [](char16_t unit) { return kvtext::AsciiText::Upper(unit); });
}

std::u16string SignalNameKey::Of(std::u16string_view name)
{
    std::u16string key;
    Of(name, key);
    return key;
}

} // namespace torvocolorchange
