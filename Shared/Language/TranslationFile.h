#pragma once
// The translation file of a module for one language: its name beside the module, whether it can serve the
// module (there, made for the module's build, readable as a translation), and whether it translates anything.

#include "Shared/Language/LanguageCode.h"

#include <QTranslator>

#include <filesystem>
#include <string>

namespace QorLanguage {

class TranslationFile {
public:
    // <module without extension>_<code of the locale>.qm in the module's folder.
    static std::filesystem::path besideModule(const std::filesystem::path& module, LCID locale);
    // Loads the file into the translator when it serves the module; otherwise leaves the translator as it was
    // and answers why the file cannot serve it, as a sentence that names the file. Empty when loaded.
    static std::string load(const std::filesystem::path& module, const std::filesystem::path& file,
                            QTranslator& translation);
    // Whether the file translates any text besides its version record; false for a file that is no translation.
    static bool translatesTexts(const std::filesystem::path& file);
};

} // namespace QorLanguage
