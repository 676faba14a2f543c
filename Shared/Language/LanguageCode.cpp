/*
 * Converts between locale names, Windows locale identifiers and three-letter codes. An identifier
 * holds the primary language in its low ten bits and the sublanguage above them; one function
 * packs it from the environment's locale name, the other unpacks it to choose a code. Languages
 * outside the known ones end as English in both directions.
 */
#include "Shared/Language/LanguageCode.h"

#include <QLocale>

#include <cstdlib>

namespace QorLanguage {

namespace {

constexpr LCID chinese = 4, german = 7, english = 9, spanish = 10, french = 12, japanese = 17;
constexpr LCID traditionalChinese = 1, simplifiedChinese = 2, hongKongChinese = 3;

LCID primaryLanguageOf(QLocale::Language language)
{
    switch (language) {
    case QLocale::Chinese:
        return chinese;
    case QLocale::German:
        return german;
    case QLocale::Spanish:
        return spanish;
    case QLocale::French:
        return french;
    case QLocale::Japanese:
        return japanese;
    default:
        return english;
    }
}

LCID chineseSubLanguageOf(const QLocale& locale)
{
    if (locale.country() == QLocale::Taiwan)
        return traditionalChinese;
    if (locale.country() == QLocale::HongKong)
        return hongKongChinese;
    return simplifiedChinese;
}

// The first of the variables that is set and not empty, as the C library picks the messages locale.
const char* messagesLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "C";
}

} // namespace

std::string GetLanguageCode(LCID locale)
{
    // 0x0404 splits into primary 4 and sublanguage 1, giving "cht"; 0x0804 has sublanguage 2 and
    // 0x0C04 has 3, and both give "chs".
    const LCID primary = locale & 0x3FF;
    const LCID subLanguage = locale >> 10;
    switch (primary) {
    case chinese:
        return subLanguage == traditionalChinese ? "cht" : "chs";
    case german:
        return "deu";
    case spanish:
        return "esp";
    case french:
        return "fra";
    case japanese:
        return "jpn";
    default:
        return "eng";
    }
}

LCID GetEnvironmentLocale()
{
    // The encoding after the dot is cut off first: "de_DE.UTF-8" becomes "de_DE", hence German, 7
    // | (1 << 10) = 0x0407. The fallback "C" ends as English, 0x0409.
    const QLocale locale(QString::fromLocal8Bit(messagesLocaleName()).section('.', 0, 0));
    const LCID primary = primaryLanguageOf(locale.language());
    const LCID subLanguage = primary == chinese ? chineseSubLanguageOf(locale) : 1;
    return primary | (subLanguage << 10);
}

} // namespace QorLanguage
