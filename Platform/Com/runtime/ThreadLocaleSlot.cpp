/*
 * Keeps one optional locale per thread; a thread that never called set() reads an empty one.
 */
#include "Platform/Com/runtime/ThreadLocaleSlot.h"

namespace com {

namespace {

std::optional<DWORD>& slot()
{
    thread_local std::optional<DWORD> locale;
    return locale;
}

} // namespace

std::optional<DWORD> ThreadLocaleSlot::get()
{
    return slot();
}

void ThreadLocaleSlot::set(DWORD locale)
{
    slot() = locale;
}

} // namespace com
