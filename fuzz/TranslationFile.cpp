// Any file standing where a module's translation is looked for: it is loaded or refused with a sentence that
// names it, without harm, and whatever the check of its blocks lets through answers look-ups without reading
// past its end. The module is given the same bytes, so that a file carrying a version record reaches the
// translator's load as well as the version check.

#include "fuzz/FuzzCheck.h"
#include "fuzz/InputDeadline.h"

#include "Platform/Testing/TemporaryFolder.h"
#include "Shared/Language/TranslationBlocks.h"
#include "Shared/Language/TranslationFile.h"

#include <QTranslator>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct LookUp {
    const char* context;
    const char* source;
    const char* comment;
    int count;
};

// The texts the seeds translate, with and without a comment and a count, and a context none of them holds.
constexpr LookUp lookUps[] = {
    {"VersionRecord", "FileVersion", nullptr, -1}, {"QDialog", "Cancel", nullptr, -1},
    {"QDialog", "Cancel", "disambiguation", 2},    {"CEditTableGrid", "Copy\tCtrl+C", nullptr, -1},
    {"QFileDialog", "Cancel", nullptr, 1},
};

void lookUpEach(const QTranslator& translation)
{
    for (const LookUp& lookUp : lookUps)
        static_cast<void>(translation.translate(lookUp.context, lookUp.source, lookUp.comment, lookUp.count));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A module's translation is a few hundred kilobytes at most.
    if (size > 1024 * 1024)
        return 0;
    const kelvanefuzz::InputDeadline deadline(size);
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
    lookUpEach(translation);
    static_cast<void>(QorLanguage::TranslationFile::translatesTexts(file));
    if (!QorLanguage::TranslationBlocks::textCount(file))
        return 0;
    // Qt reads a file it maps beyond its end unseen; a copy of exactly its size lets the sanitizer see that.
    const std::vector<uchar> exact(data, data + size);
    QTranslator fromCopy;
    if (fromCopy.load(exact.data(), static_cast<int>(exact.size())))
        lookUpEach(fromCopy);
    return 0;
}
