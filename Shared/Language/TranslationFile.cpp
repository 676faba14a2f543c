/*
 * Gives a module its translation file and decides whether that file can serve it. Parsing goes
 * through TranslationBlocks, and the caller's translator is touched only after the file exists and
 * its version matches the module's. Where only the verdict counts, a local translator takes the
 * content and is dropped.
 */
#include "Shared/Language/TranslationFile.h"

#include "Shared/Language/FileVersionInfo.h"
#include "Shared/Language/TranslationBlocks.h"

#include <cstdint>
#include <optional>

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
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return named + " is missing.";
    // A file without a readable version also fails this comparison, so the probe tells a sound
    // file of another build from a damaged one.
    if (!HaveSameFileVersion(module, file)) {
        QTranslator probe;
        return named + (TranslationBlocks::load(file, probe) ? " was made for another build of the program."
                                                             : " cannot be read as a translation.");
    }
    if (!TranslationBlocks::load(file, translation))
        return named + " cannot be read as a translation.";
    return {};
}

bool TranslationFile::translatesTexts(const std::filesystem::path& file)
{
    QTranslator translation;
    if (!TranslationBlocks::load(file, translation))
        return false;
    const std::optional<std::uint32_t> texts = TranslationBlocks::textCount(file);
    // The version record is itself one of the counted texts: with it, a count of 1 is not enough,
    // without it 1 is.
    const std::uint32_t versionTexts = GetFileVersionInfoOn(file, "FileVersion").empty() ? 0 : 1;
    return texts && *texts > versionTexts;
}

} // namespace QorLanguage
