/*
 * Turns a pass phrase into a key and runs the file's bytes through RC4 with it. Each call reads
 * the phrase afresh from the registry, so a changed setting takes effect at the next load or save,
 * and a file can be read only under the phrase it was written with.
 */
#include "Components/Utility/QorXml/XmlFileCipher.h"

#include "Components/Utility/QorXml/QorXmlInterfaces.h"

#include "Platform/Registry/Registry.h"

#include <nettle/arcfour.h>
#include <nettle/md5.h>

#include <vector>

namespace qorxml {

namespace {

// The base provider's RC4 key length when none is given.
constexpr std::size_t effectiveKeyBytes = 5;
// Longer values are not a pass phrase anyone typed; the setting is then taken as missing.
constexpr DWORD maximumPassPhraseBytes = 4096;

std::u16string readPassPhraseSetting()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, QORXMLLib::settingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    DWORD type = REG_NONE;
    DWORD size = 0;
    std::u16string phrase;
    // The first query fetches only type and size, so that a value of another type or an excessive
    // length is turned away before a buffer is made.
    if (RegQueryValueExW(key, QORXMLLib::passPhraseValue, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_SZ && size <= maximumPassPhraseBytes) {
        // The extra zeroed character ends the string even if the registry value was stored without
        // a terminator: 6 bytes give a buffer of 4 characters.
        std::vector<char16_t> buffer(size / sizeof(char16_t) + 1, u'\0');
        if (RegQueryValueExW(key, QORXMLLib::passPhraseValue, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                             &size) == ERROR_SUCCESS)
            phrase = buffer.data();
    }
    RegCloseKey(key);
    return phrase;
}

} // namespace

std::u16string XmlFileCipher::passPhrase()
{
    std::u16string phrase = readPassPhraseSetting();
    return phrase.empty() ? std::u16string(QORXMLLib::defaultPassPhrase) : phrase;
}

XmlFileCipher::Key XmlFileCipher::keyOf(std::u16string_view passPhrase)
{
    std::string bytes;
    for (const char16_t unit : passPhrase) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    bytes.append(2, '\0');
    // For the phrase "ab" the bytes 61 00 62 00 00 00 are cut to 61 00 62. Another length would
    // give another key and make existing files unreadable.
    bytes.resize(passPhrase.size() + 1);

    md5_ctx context;
    md5_init(&context);
    md5_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&context, sizeof digest, digest);

    Key key{};
    std::copy(digest, digest + effectiveKeyBytes, key.begin());
    return key;
}

std::string XmlFileCipher::EncryptBuffer(std::string_view bytes)
{
    return applyKeyStream(keyOf(passPhrase()), bytes);
}

std::string XmlFileCipher::DecryptBuffer(std::string_view bytes)
{
    return applyKeyStream(keyOf(passPhrase()), bytes);
}

std::string XmlFileCipher::applyKeyStream(const Key& key, std::string_view bytes)
{
    arcfour_ctx context;
    // All 16 bytes are passed, zeros included, because RC4's key schedule depends on the key's
    // length. The context is new for each call, so both directions start at the same point of the
    // key stream.
    arcfour_set_key(&context, key.size(), key.data());
    std::string result(bytes.size(), '\0');
    arcfour_crypt(&context, bytes.size(), reinterpret_cast<std::uint8_t*>(result.data()),
                  reinterpret_cast<const std::uint8_t*>(bytes.data()));
    return result;
}

} // namespace qorxml
