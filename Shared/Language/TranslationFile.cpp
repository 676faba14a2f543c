#include "Shared/Language/TranslationFile.h"

#include "Shared/Language/FileVersionInfo.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>

namespace QorLanguage {

namespace {

// A translation file is a fixed mark followed by blocks, each a tag byte, its length as a big-endian 32-bit
// number and that many bytes. The block of hashes holds one entry of a hash and an offset for each text.
constexpr unsigned char translationMark[] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                             0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
constexpr unsigned char hashesTag = 0x42;
constexpr std::uint32_t hashEntryBytes = 8;

// The number of texts the file translates; nothing when it is no translation file.
std::optional<std::uint32_t> translatedTextCount(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    unsigned char mark[sizeof translationMark];
    if (!stream.read(reinterpret_cast<char*>(mark), sizeof mark) ||
        !std::equal(std::begin(mark), std::end(mark), std::begin(translationMark)))
        return std::nullopt;
    unsigned char header[5];
    while (stream.read(reinterpret_cast<char*>(header), sizeof header)) {
        const std::uint32_t length = std::uint32_t {header[1]} << 24 | std::uint32_t {header[2]} << 16 |
                                     std::uint32_t {header[3]} << 8 | std::uint32_t {header[4]};
        if (header[0] == hashesTag)
            return length % hashEntryBytes == 0 ? std::optional(length / hashEntryBytes) : std::nullopt;
        stream.seekg(length, std::ios::cur);
    }
    // A translation of no text has no block of hashes.
    return stream.eof() ? std::optional<std::uint32_t>(0) : std::nullopt;
}

} // namespace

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

bool TranslationFile::translatesTexts(const std::filesystem::path& file)
{
    QTranslator translation;
    if (!translation.load(QString::fromStdString(file.string())))
        return false;
    const std::optional<std::uint32_t> texts = translatedTextCount(file);
    const std::uint32_t versionTexts = GetFileVersionInfoOn(file, "FileVersion").empty() ? 0 : 1;
    return texts && *texts > versionTexts;
}

} // namespace QorLanguage
