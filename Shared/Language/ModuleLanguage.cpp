/*
 * Keeps one translator for the module and answers texts from it, falling back to the source text
 * when there is no translation. The base class finds, loads and owns the translator, calling back
 * here for the module's path and to hand over the pointer.
 */
#include "Shared/Language/ModuleLanguage.h"

#include "Platform/Com/Module.h"

#include <mutex>

namespace QorLanguage {

ModuleLanguage& ModuleLanguage::instance()
{
    static ModuleLanguage language;
    return language;
}

void ModuleLanguage::LoadOnce()
{
    static std::once_flag loaded;
    // A load that finds no translation also counts as done; only Reload tries again.
    std::call_once(loaded, [] { instance().LoadLanguageLibrary(); });
}

void ModuleLanguage::Reload()
{
    instance().LoadLanguageLibrary();
}

std::string ModuleLanguage::Text(const char* context, const char* source)
{
    const QTranslator* translation = instance().m_translation;
    const QString text = translation ? translation->translate(context, source) : QString();
    return text.isEmpty() ? std::string(source) : text.toStdString();
}

std::filesystem::path ModuleLanguage::GetModuleHandle()
{
    return com::Module::binaryPath();
}

void ModuleLanguage::SetResourceHandle(QTranslator* translation)
{
    m_translation = translation;
}

} // namespace QorLanguage
