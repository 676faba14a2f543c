/*
 * Maps language names to locale numbers and back over one fixed table. Except for Chinese, a
 * locale is matched by its primary language alone, and whatever is not found falls back to
 * English.
 */
#include "Components/Utility/TorvoTools/LanguageTable.h"

#include "Shared/Language/ThreadLocale.h"

#include <QString>

namespace torvotools {

namespace {

constexpr QorLanguage::LCID english = 0x0409;
constexpr QorLanguage::LCID chinese = 4;
constexpr QorLanguage::LCID traditionalChinese = 1;

bool equalIgnoringCase(const std::string& left, const char* right)
{
    return QString::fromStdString(left).compare(QString::fromUtf8(right), Qt::CaseInsensitive) == 0;
}

} // namespace

const std::array<LanguageTable::Language, 7>& LanguageTable::languages()
{
    static const std::array<Language, 7> table = {{
        {"English", english},
        {"French", 0x040C},
        {"German", 0x0407},
        {"Japanese", 0x0411},
        {"Spanish", 0x040A},
        {"Chinese Simplified", 0x0804},
        {"Chinese Traditional", 0x0404},
    }};
    return table;
}

std::string LanguageTable::nameOf(QorLanguage::LCID locale)
{
    // The low ten bits hold the primary language: 0x0C0C and the table's 0x040C both give 0x00C,
    // so both are named French.
    const QorLanguage::LCID primary = locale & 0x3FF;
    // The bits above tell the two scripts apart: 0x0404 >> 10 is 1, Traditional, while 0x0804 >>
    // 10 is 2 and, like the rest, counts as Simplified.
    if (primary == chinese)
        return (locale >> 10) == traditionalChinese ? "Chinese Traditional" : "Chinese Simplified";
    for (const Language& language : languages()) {
        if ((language.locale & 0x3FF) == primary)
            return language.name;
    }
    return "English";
}

QorLanguage::LCID LanguageTable::localeOf(const std::string& name)
{
    // These two names stand for default locales and not for a language; nameOf does not return
    // them.
    if (equalIgnoringCase(name, "User"))
        return QorLanguage::LOCALE_USER_DEFAULT;
    if (equalIgnoringCase(name, "System"))
        return QorLanguage::LOCALE_SYSTEM_DEFAULT;
    for (const Language& language : languages()) {
        if (equalIgnoringCase(name, language.name))
            return language.locale;
    }
    return english;
}

} // namespace torvotools
