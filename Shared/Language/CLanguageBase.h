#pragma once
// Chooses, when a module starts or its thread's language changes, the translation file that lies beside the
// module for the locale of the calling thread (<module without extension>_<code>.qm), checks that it was made for the same build, and makes it
// the module's source of texts. No code is loaded: a translation file only carries texts.

#include "Shared/Language/ThreadLocale.h"
#include "Shared/Language/TranslationFile.h"

#include <QTranslator>

#include <filesystem>
#include <memory>

namespace QorLanguage {

template <typename T, typename String>
class CLanguageBase {
public:
    virtual ~CLanguageBase() = default;

    // The module whose file names the translation file; empty when unknown.
    virtual std::filesystem::path GetModuleHandle() = 0;
    // Makes a loaded translation the module's source of texts.
    virtual void SetResourceHandle(QTranslator* translation) = 0;

    // 1 when a translation was loaded, else 0 (the module keeps its own English texts).
    virtual int LoadLanguageLibrary()
    {
        const std::filesystem::path module = GetModuleHandle();
        if (module.empty())
            return 0;
        auto translation = std::make_unique<QTranslator>();
        if (!TranslationFile::load(module, TranslationFile::besideModule(module, GetThreadLocale()), *translation)
                 .empty())
            return 0;
        m_hLanguage = std::move(translation);
        SetResourceHandle(m_hLanguage.get());
        return 1;
    }

protected:
    std::unique_ptr<QTranslator> m_hLanguage;
};

} // namespace QorLanguage
