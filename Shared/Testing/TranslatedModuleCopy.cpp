/*
 * Gives a test its own copy of a module in a chosen language. The members change the environment
 * first, then the constructor sets the locale, copies the files and registers the copy. A failed
 * step leaves registered() false.
 */
#include "Shared/Testing/TranslatedModuleCopy.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"

#include <filesystem>

namespace testing_support {

TranslatedModuleCopy::TranslatedModuleCopy(const std::string& library, const char* code, const char* locale)
    : m_lang("LANG", locale)
{
    QorLanguage::SetThreadLocale(QorLanguage::LOCALE_USER_DEFAULT);
    const std::filesystem::path programFolder = BuildFolders::programFolder();
    const std::string translation = std::filesystem::path(library).stem().string() + "_" + code + ".qm";
    std::error_code error;
    std::filesystem::copy_file(programFolder / library, m_folder.path() / library, error);
    if (error)
        return;
    // A translation that does not exist is no error: exists clears the code, and the module is
    // registered without one.
    if (std::filesystem::exists(programFolder / translation, error))
        std::filesystem::copy_file(programFolder / translation, m_folder.path() / translation, error);
    m_registered =
        !error && ComponentRegistration::run({(programFolder / "kvregsvr").string(), (m_folder.path() / library).string()}) == 0;
}

TranslatedModuleCopy::~TranslatedModuleCopy()
{
    QorLanguage::SetThreadLocale(m_previousLocale);
}

} // namespace testing_support
