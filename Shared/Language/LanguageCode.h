#pragma once
// The language code of a translation file, from a Windows locale identifier, and the identifier of the
// locale the environment gives (LC_ALL, LC_MESSAGES, LANG), as the starting thread's locale was.

#include "Platform/WinTypes.h"

#include <string>

namespace QorLanguage {

using LCID = DWORD;

// "cht", "chs", "deu", "esp", "fra", "jpn" or "eng".
std::string GetLanguageCode(LCID locale);
// The identifier of the environment's locale for messages; English (0x0409) when none is set.
LCID GetEnvironmentLocale();

} // namespace QorLanguage
