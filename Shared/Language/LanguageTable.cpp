/*
 * Maps language names to locale identifiers and back over one fixed table. Going to a name, the
 * region is dropped except for Chinese, whose two entries share a primary language; going to an
 * identifier, the name must match whole, apart from case. Both directions fall back to English.
 */
#include "Shared/Language/LanguageTable.h"

#include "Shared/Language/ThreadLocale.h"

#include <QString>

namespace QorLanguage {

namespace {

constexpr LCID englishLocale = 0x0409;
constexpr LCID chinesePrimary = 4;
constexpr LCID traditionalChineseSubLanguage = 1;

bool equalIgnoringCase(const std::string& left, const char* right)
{
    return QString::fromStdString(left).compare(QString::fromUtf8(right), Qt::CaseInsensitive) == 0;
}

} // namespace

const std::array<LanguageTable::Language, 7>& LanguageTable::languages()
{
    static const std::array<Language, 7> table = {{
        {"English", englishLocale},
        {"French", 0x040C},
        {"German", 0x0407},
        {"Japanese", 0x0411},
        {"Spanish", 0x040A},
        {"Chinese Simplified", 0x0804},
        {"Chinese Traditional", 0x0404},
    }};
    return table;
}

std::string LanguageTable::nameOf(LCID locale)
{
    const LCID primary = locale & 0x3FF;
    if (primary == chinesePrimary)
        return (locale >> 10) == traditionalChineseSubLanguage ? "Chinese Traditional" : "Chinese Simplified";
    // Only the primary languages are compared, so a regional variant finds its language: 0x0807 &
    // 0x3FF is 7, as for 0x0407, and gives "German".
    for (const Language& language : languages()) {
        if ((language.locale & 0x3FF) == primary)
            return language.name;
    }
    return "English";
}

LCID LanguageTable::localeOf(const std::string& name)
{
    // These two results are markers, not languages; SetThreadLocale replaces them with the
    // environment's locale.
    if (equalIgnoringCase(name, "User"))
        return LOCALE_USER_DEFAULT;
    if (equalIgnoringCase(name, "System"))
        return LOCALE_SYSTEM_DEFAULT;
    for (const Language& language : languages()) {
        if (equalIgnoringCase(name, language.name))
            return language.locale;
    }
    return englishLocale;
}

} // namespace QorLanguage
