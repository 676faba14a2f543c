/*
 * Matches names that callers pass as text against member and parameter names, without regard to
 * case or locale. Both lookups compare through equalIgnoringCase, which folds one UTF-16 unit at a
 * time, so names of different length never match. Nothing here keeps state.
 */
#include "Platform/Com/DispatchNames.h"

namespace com {

namespace {

// 0xD7 stays as it is because it is the multiplication sign, not a letter; 0xC9 becomes 0xE9.
char16_t folded(char16_t unit)
{
    if (unit >= u'A' && unit <= u'Z')
        return unit + (u'a' - u'A');
    // Latin-1 capitals, as the Western code page of the original folds them.
    if (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7)
        return unit + 0x20;
    return unit;
}

bool startsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix)
{
    // The text must be longer than the prefix, so a bare "get_" is no accessor.
    return text.size() > prefix.size() && DispatchNames::equalIgnoringCase(text.substr(0, prefix.size()), prefix);
}

} // namespace

bool DispatchNames::equalIgnoringCase(std::u16string_view left, std::u16string_view right)
{
    if (left.size() != right.size())
        return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (folded(left[i]) != folded(right[i]))
            return false;
    }
    return true;
}

bool DispatchNames::namesMember(std::u16string_view requested, std::u16string_view memberName, WORD kind)
{
    if (equalIgnoringCase(requested, memberName))
        return true;
    struct AccessorPrefix {
        std::u16string_view prefix;
        WORD kind;
    };
    static constexpr AccessorPrefix prefixes[] = {
        {u"get_", DISPATCH_PROPERTYGET}, {u"put_", DISPATCH_PROPERTYPUT}, {u"putref_", DISPATCH_PROPERTYPUTREF}};
    for (const AccessorPrefix& accessor : prefixes) {
        // A prefix counts only with its own kind: "get_Name" names Name for DISPATCH_PROPERTYGET,
        // not for DISPATCH_PROPERTYPUT.
        if (kind == accessor.kind && startsWithIgnoringCase(requested, accessor.prefix))
            return equalIgnoringCase(requested.substr(accessor.prefix.size()), memberName);
    }
    return false;
}

int DispatchNames::parameterPosition(std::u16string_view requested, const char16_t* parameterNames)
{
    if (!parameterNames)
        return -1;
    std::u16string_view names(parameterNames);
    for (int position = 0; !names.empty(); ++position) {
        const std::size_t comma = names.find(u',');
        if (equalIgnoringCase(requested, names.substr(0, comma)))
            return position;
        // Blanks around commas are not trimmed. With "Index,Value", "value" gives 1.
        names = comma == std::u16string_view::npos ? std::u16string_view() : names.substr(comma + 1);
    }
    return -1;
}

} // namespace com
