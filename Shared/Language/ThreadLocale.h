#pragma once
// The locale of the calling thread, as a Windows locale identifier: each thread starts with the
// environment's locale for messages and keeps what it is given until it ends.

#include "Shared/Language/LanguageCode.h"

namespace QorLanguage {

inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

LCID GetThreadLocale();
// The user's and the system's default locale are both the environment's.
void SetThreadLocale(LCID locale);

} // namespace QorLanguage
