#pragma once
// The languages the suite offers, by English display name, with the locale each one sets and recognises; the
// tools server and the main program both name languages by it.

#include "Shared/Language/LanguageCode.h"

#include <array>
#include <string>

namespace QorLanguage {

class LanguageTable {
public:
    struct Language {
        const char* name;
        LCID locale;
    };
    // In the order in which the selection dialog considers them.
    static const std::array<Language, 7>& languages();

    // The name of a locale's language; "English" for any language not in the table.
    static std::string nameOf(LCID locale);
    // The locale a name sets, compared ignoring case; "User" and "System" give the default locales, any
    // other name English.
    static LCID localeOf(const std::string& name);
};

} // namespace QorLanguage
