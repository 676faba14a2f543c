#include "Shared/Language/TranslationFile.h"

#include "Shared/Language/FileVersionInfo.h"

namespace QorLanguage {

std::filesystem::path TranslationFile::besideModule(const std::filesystem::path& module, LCID locale)
{
    std::filesystem::path file = module;
    file.replace_filename(module.stem().string() + "_" + GetLanguageCode(locale) + ".qm");
    return file;
}

std::string TranslationFile::load(const std::filesystem::path& module, const std::filesystem::path& file,
                                  QTranslator& translation)
{
    const std::string named = "The translation file [" + file.string() + "]";
    const QString name = QString::fromStdString(file.string());
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return named + " is missing.";
    if (!HaveSameFileVersion(module, file)) {
        QTranslator probe;
        return named + (probe.load(name) ? " was made for another build of the program."
                                         : " cannot be read as a translation.");
    }
    if (!translation.load(name))
        return named + " cannot be read as a translation.";
    return {};
}

} // namespace QorLanguage
