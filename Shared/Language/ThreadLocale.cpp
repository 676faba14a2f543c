/*
 * Keeps a locale per thread in ThreadLocaleSlot, filled from the environment at the first read
 * unless one was set before; default markers are resolved before storing, never kept.
 */
#include "Shared/Language/ThreadLocale.h"

#include "Platform/Com/runtime/ThreadLocaleSlot.h"

namespace QorLanguage {

LCID GetThreadLocale()
{
    if (const std::optional<DWORD> locale = com::ThreadLocaleSlot::get())
        return *locale;
    const LCID locale = GetEnvironmentLocale();
    com::ThreadLocaleSlot::set(locale);
    return locale;
}

void SetThreadLocale(LCID locale)
{
    const bool isDefault = locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT;
    com::ThreadLocaleSlot::set(isDefault ? GetEnvironmentLocale() : locale);
}

} // namespace QorLanguage
