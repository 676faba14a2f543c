#pragma once
// The cipher of enciphered XML files: RC4 over the UTF-16LE bytes of the document's text, with no header,
// salt or checksum. The key is made as the platform's base full-RSA provider made it from an MD5 hash: a
// 40-bit key, the first 5 bytes of the hash followed by 11 zero bytes, so that files enciphered there stay
// readable. The pass phrase is a setting (QORXMLLib::settingsKey) with the built-in phrase as default.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qorxml {

class XmlFileCipher {
public:
    using Key = std::array<std::uint8_t, 16>;

    // The "PassPhrase" setting, or the default when it is missing or empty.
    static std::u16string passPhrase();
    // MD5 over the first length + 1 bytes of the phrase's UTF-16LE form (its terminating null included,
    // as the phrase's character count was taken as a byte count), cut to 40 bits.
    static Key keyOf(std::u16string_view passPhrase);

    // RC4 is its own inverse: both give as many bytes as they take, starting at the key stream's start.
    static std::string EncryptBuffer(std::string_view bytes);
    static std::string DecryptBuffer(std::string_view bytes);

private:
    static std::string applyKeyStream(const Key& key, std::string_view bytes);
};

} // namespace qorxml
