/*
 * Keeps the machine-wide list of installed languages in step with the translation files beside the
 * program and answers questions from it. Record writes the list, while Has and Offered read it;
 * Offered also checks the files again, since one can be gone while its value remains. A language
 * name leads through its locale to its file, and English needs none.
 */
#include "Applications/Kelvane/shell/InstalledLanguages.h"

#include "Shared/Language/LanguageTable.h"
#include "Shared/Language/TranslationFile.h"
#include "Shared/Registry/CRegistry.h"

#include <QTranslator>

namespace kelvane {

namespace {

const char* const languagesKey = "SOFTWARE\\Qor\\Zidarudu\\Yx\\Kelvane\\Languages";

// Compares language codes, so it holds for each name whose locale has the code "eng".
bool isEnglish(const std::string& language)
{
    return QorLanguage::GetLanguageCode(QorLanguage::LanguageTable::localeOf(language)) == "eng";
}

} // namespace

std::filesystem::path InstalledLanguages::translationOf(const std::filesystem::path& program,
                                                        const std::string& language)
{
    return QorLanguage::TranslationFile::besideModule(program, QorLanguage::LanguageTable::localeOf(language));
}

bool InstalledLanguages::hasTexts(const std::filesystem::path& program, const std::string& language)
{
    return QorLanguage::TranslationFile::translatesTexts(translationOf(program, language));
}

void InstalledLanguages::Record(const std::filesystem::path& program)
{
    kvshared::CRegistry<std::string> installed;
    // If the key cannot be opened, nothing is recorded and the caller is not told.
    if (!installed.Open(HKEY_LOCAL_MACHINE, languagesKey))
        return;
    for (const QorLanguage::LanguageTable::Language& language : QorLanguage::LanguageTable::languages()) {
        if (isEnglish(language.name))
            continue;
        // A language without usable texts loses its value, but deletion is tried only where the
        // value has data.
        if (hasTexts(program, language.name))
            installed.SetValue(language.name, language.name);
        else if (!installed.GetValue(language.name).empty())
            installed.DeleteValue(language.name);
    }
}

bool InstalledLanguages::Has(const std::string& language)
{
    // The key is created when it is missing; an existing one is only read.
    kvshared::CRegistry<std::string> installed;
    if (!installed.OpenForReading(HKEY_LOCAL_MACHINE, languagesKey))
        installed.Open(HKEY_LOCAL_MACHINE, languagesKey);
    return !installed.GetValue(language).empty();
}

std::string InstalledLanguages::Offered(const std::filesystem::path& program)
{
    kvshared::CRegistry<std::string> installed;
    installed.Open(HKEY_LOCAL_MACHINE, languagesKey);
    std::string list = "English";
    for (DWORD index = 0; index < installed.GetValueCount(); ++index) {
        const std::string name = installed.GetValueName(index);
        if (name.empty())
            continue;
        // The data decides, not the value's name: the data German and Swedish give
        // "English|German|Swedish" when both files translate texts.
        const std::string data = installed.GetValue(name);
        if (!data.empty() && !isEnglish(data) && hasTexts(program, data))
            list += "|" + data;
    }
    return list;
}

std::string InstalledLanguages::ProblemWith(const std::filesystem::path& program, const std::string& language)
{
    if (isEnglish(language))
        return {};
    // The translator only serves a trial load and is gone when the call returns.
    QTranslator translation;
    return QorLanguage::TranslationFile::load(program, translationOf(program, language), translation);
}

} // namespace kelvane
