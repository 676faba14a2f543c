#pragma once
// A built module copied into a folder of its own with the translation of one language beside it, registered in
// place of the built one, so that it chooses its language afresh; the calling thread takes the locale of that
// language from the environment and gets back the one it had when the copy goes.

#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Shared/Language/ThreadLocale.h"

#include <string>

namespace testing_support {

// One language of a language test: its code, the environment's locale of it, and what the module shows then.
struct LanguageCase {
    const char* code;
    const char* locale;
    const char* shown;
};

class TranslatedModuleCopy {
public:
    // library: the module's file in the program folder ("libCellgrid.so"); its translation "<library without
    // extension>_<code>.qm" is copied along when the program folder holds one. locale: the environment's LANG.
    TranslatedModuleCopy(const std::string& library, const char* code, const char* locale);
    ~TranslatedModuleCopy();
    TranslatedModuleCopy(const TranslatedModuleCopy&) = delete;
    TranslatedModuleCopy& operator=(const TranslatedModuleCopy&) = delete;

    bool registered() const { return m_registered; }

private:
    const QorLanguage::LCID m_previousLocale = QorLanguage::GetThreadLocale();
    TemporaryFolder m_folder;
    ScopedEnvironmentVariable m_all{"LC_ALL", nullptr};
    ScopedEnvironmentVariable m_messages{"LC_MESSAGES", nullptr};
    ScopedEnvironmentVariable m_lang;
    bool m_registered = false;
};

} // namespace testing_support
