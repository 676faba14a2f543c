#pragma once
// The language of the component library or program this helper is compiled into: loaded once, at the
// module's first request for a class object, from the translation file beside the module; every text the
// module shows afterwards is taken from it.

#include "Shared/Language/CLanguageBase.h"

#include <string>

namespace QorLanguage {

class ModuleLanguage : public CLanguageBase<ModuleLanguage, std::string> {
public:
    // Loads the module's translation the first time it is called; later calls do nothing.
    static void LoadOnce();
    // Loads the translation for the calling thread's locale; the current one stays when there is none.
    static void Reload();
    // The module's text for the English source text, UTF-8: the translation, or the source itself.
    static std::string Text(const char* context, const char* source);

    std::filesystem::path GetModuleHandle() override;
    void SetResourceHandle(QTranslator* translation) override;

private:
    static ModuleLanguage& instance();

    QTranslator* m_translation = nullptr;
};

} // namespace QorLanguage
