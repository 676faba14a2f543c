#pragma once
// The blocks of a translation file, checked before Qt reads them. Qt's reader only makes sure that each block
// lies within the file; looking a text up later, it follows the offsets and lengths inside the blocks as they
// stand, so a damaged file (a message announcing more bytes than the file holds) made every module that looked
// a text up in it read far past its end. A file passes when every look-up Qt can make stays within it.

#include <QTranslator>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace QorLanguage {

class TranslationBlocks {
public:
    // Loads exactly this file into the translator (none Qt would try in its place) when it is a translation
    // file whose every block, table entry and message lies within it and which names no other file to load;
    // otherwise leaves the translator empty and answers false.
    static bool load(const std::filesystem::path& file, QTranslator& translation);
    // The number of texts such a file translates, its version record's included (0 without a block of hashes);
    // nothing for any other file.
    static std::optional<std::uint32_t> textCount(const std::filesystem::path& file);
};

} // namespace QorLanguage
