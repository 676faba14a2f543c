#pragma once
// The languages installed for the program: the translation files beside it that translate its texts (a file
// that carries nothing but the build's version changes nothing), recorded by the program's registration under the installation's Languages key (value name and data: the language's English name), which
// the start-up checks the profile's language against and Set Language offers from.

#include <filesystem>
#include <string>

namespace kelvane {

class InstalledLanguages {
public:
    // Makes the key list exactly the suite's languages whose translation beside the program translates its
    // texts; values of other languages are left alone.
    static void Record(const std::filesystem::path& program);
    // Whether the key holds the language with a non-empty value; the key is created when it is missing.
    static bool Has(const std::string& language);
    // "English", then the data of each value of the key that names a language whose translation beside the
    // program translates its texts, each after a "|".
    static std::string Offered(const std::filesystem::path& program);
    // Why the language's translation cannot serve the program (a sentence naming the file); empty when it can,
    // and always for English, whose texts the program carries itself.
    static std::string ProblemWith(const std::filesystem::path& program, const std::string& language);

private:
    static std::filesystem::path translationOf(const std::filesystem::path& program, const std::string& language);
    static bool hasTexts(const std::filesystem::path& program, const std::string& language);
};

} // namespace kelvane
