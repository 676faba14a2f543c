// Any file standing where a module's translation is looked for: it is loaded or refused with a sentence that
// names it, without harm. The module is given the same bytes, so that a file carrying a version record reaches
// the translator's load as well as the version check.

#include "fuzz/FuzzCheck.h"
#include "fuzz/InputDeadline.h"

#include "Platform/Testing/TemporaryFolder.h"
#include "Shared/Language/TranslationFile.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A module's translation is a few hundred kilobytes at most.
    if (size > 1024 * 1024)
        return 0;
    const kelvanefuzz::InputDeadline deadline(size);
    static int argc = 1;
    static char name[] = "fuzz_TranslationFile";
    static char* argv[] = {name, nullptr};
    static const QCoreApplication application(argc, argv);
    static const testing_support::TemporaryFolder folder;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto module = folder.write("module.qm", bytes);
    const auto file = folder.write("module_enu.qm", bytes);
    QTranslator translation;
    const std::string refusal = QorLanguage::TranslationFile::load(module, file, translation);
    const std::string named = "The translation file [" + file.string() + "]";
    kelvanefuzz::require(refusal.empty() || refusal.rfind(named, 0) == 0, "a refusal names the file", refusal);
    kelvanefuzz::require(refusal.empty() || translation.isEmpty(), "a refused file leaves the translator as it was",
                         refusal);
    return 0;
}
