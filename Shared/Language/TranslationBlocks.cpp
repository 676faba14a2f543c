#include "Shared/Language/TranslationBlocks.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace QorLanguage {

namespace {

// A translation file is a fixed mark followed by blocks, each a tag byte, its length as a big-endian 32-bit
// number and that many bytes.
constexpr unsigned char translationMark[] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                             0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
constexpr std::size_t blockHeaderBytes = 5;
constexpr unsigned char contextsTag = 0x2f;
constexpr unsigned char hashesTag = 0x42;
constexpr unsigned char messagesTag = 0x69;
constexpr unsigned char dependenciesTag = 0x96;
// The block of hashes holds, for each text, its hash and the offset of its message in the block of messages.
constexpr std::size_t hashEntryBytes = 8;
constexpr std::size_t messageOffsetInEntry = 4;
// A message is a run of fields, each a tag byte and (but for the obsolete one) a big-endian 32-bit length and
// that many bytes, closed by an end mark.
constexpr std::size_t fieldHeaderBytes = 5;
constexpr unsigned char messageEnd = 1;
constexpr unsigned char translationField = 3;
constexpr unsigned char obsoleteField = 5;
constexpr unsigned char sourceTextField = 6;
constexpr unsigned char contextField = 7;
constexpr unsigned char commentField = 8;
// The block of contexts: the number of slots of a table as a big-endian 16-bit number, the table (a 16-bit
// offset per slot, in units of two bytes from the end of the table), then chains of names, each name a length
// byte and that many bytes, each chain closed by a length of 0.
constexpr std::size_t contextSlotBytes = 2;
// A module's translation holds some hundred texts in some hundred kilobytes; a file far larger is no
// translation of the suite and is not taken into memory.
constexpr std::uintmax_t maxTranslationBytes = 16 * 1024 * 1024;

using Bytes = std::string_view;

std::uint32_t read32(Bytes bytes, std::size_t at)
{
    return qFromBigEndian<quint32>(bytes.data() + at);
}

std::size_t read16(Bytes bytes, std::size_t at)
{
    return qFromBigEndian<quint16>(bytes.data() + at);
}

// The blocks Qt looks texts up in, as its reader takes them: one after another up to a tag or a length of 0,
// the last block of each kind; an absent block is empty.
struct Layout {
    Bytes contexts;
    Bytes hashes;
    Bytes messages;
};

std::optional<std::string> contentOf(const std::filesystem::path& file)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > maxTranslationBytes)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream stream(file, std::ios::binary);
    if (!stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

// Nothing when the mark is missing, a block reaches beyond the file, or the file names others (dependencies)
// that Qt would load unchecked.
std::optional<Layout> blocksOf(Bytes file)
{
    if (file.size() < sizeof translationMark || std::memcmp(file.data(), translationMark, sizeof translationMark) != 0)
        return std::nullopt;
    Layout layout;
    std::size_t at = sizeof translationMark;
    while (file.size() - at >= blockHeaderBytes) {
        const auto tag = static_cast<unsigned char>(file[at]);
        const std::uint32_t length = read32(file, at + 1);
        at += blockHeaderBytes;
        if (tag == 0 || length == 0)
            break;
        if (length > file.size() - at)
            return std::nullopt;
        const Bytes block = file.substr(at, length);
        if (tag == contextsTag)
            layout.contexts = block;
        else if (tag == hashesTag)
            layout.hashes = block;
        else if (tag == messagesTag)
            layout.messages = block;
        else if (tag == dependenciesTag)
            return std::nullopt;
        at += length;
    }
    return layout;
}

bool isLengthField(unsigned char tag)
{
    return tag == translationField || tag == sourceTextField || tag == contextField || tag == commentField;
}

// Just past the end mark of the message at the offset, when every field of it lies within the block. Qt reads
// the first byte of a comment even when it is empty: the end mark after it keeps that byte within the block.
std::optional<std::size_t> pastMessage(Bytes messages, std::size_t at)
{
    while (at < messages.size()) {
        const auto tag = static_cast<unsigned char>(messages[at]);
        if (tag == messageEnd)
            return at + 1;
        if (messages.size() - at < fieldHeaderBytes || (tag != obsoleteField && !isLengthField(tag)))
            return std::nullopt;
        const std::uint32_t length = tag == obsoleteField ? 0 : read32(messages, at + 1);
        at += fieldHeaderBytes;
        if (length > messages.size() - at)
            return std::nullopt;
        at += length;
    }
    return std::nullopt;
}

// The offsets at which the messages start, in order, when the block is a run of whole messages.
std::optional<std::vector<std::uint32_t>> messageStarts(Bytes messages)
{
    std::vector<std::uint32_t> starts;
    for (std::size_t at = 0; at < messages.size();) {
        starts.push_back(static_cast<std::uint32_t>(at));
        const std::optional<std::size_t> next = pastMessage(messages, at);
        if (!next)
            return std::nullopt;
        at = *next;
    }
    return starts;
}

// Qt takes every offset of the block of hashes as the start of a message, and reads whole entries.
bool hashesLeadToMessages(Bytes hashes, const std::vector<std::uint32_t>& starts)
{
    if (hashes.size() % hashEntryBytes != 0)
        return false;
    for (std::size_t at = 0; at < hashes.size(); at += hashEntryBytes)
        if (!std::binary_search(starts.begin(), starts.end(), read32(hashes, at + messageOffsetInEntry)))
            return false;
    return true;
}

// For each position of the chains, whether a chain taken from there is closed within the block; worked out
// from the back, so that chains sharing their tails are followed once.
std::vector<bool> chainsClosedWithin(Bytes chains)
{
    std::vector<bool> closed(chains.size(), false);
    for (std::size_t at = chains.size(); at-- > 0;) {
        const std::size_t nameLength = static_cast<unsigned char>(chains[at]);
        const std::size_t next = at + 1 + nameLength;
        closed[at] = nameLength == 0 || (next < chains.size() && closed[next]);
    }
    return closed;
}

// Qt divides by the number of slots and follows the chain a slot leads to until its closing 0.
bool contextTableHolds(Bytes contexts)
{
    if (contexts.empty())
        return true;
    if (contexts.size() < contextSlotBytes)
        return false;
    const std::size_t slotCount = read16(contexts, 0);
    const std::size_t chainsStart = contextSlotBytes + slotCount * contextSlotBytes;
    if (slotCount == 0 || chainsStart > contexts.size())
        return false;
    const Bytes chains = contexts.substr(chainsStart);
    const std::vector<bool> closed = chainsClosedWithin(chains);
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        const std::size_t chain = read16(contexts, contextSlotBytes + slot * contextSlotBytes) * contextSlotBytes;
        if (chain != 0 && (chain >= chains.size() || !closed[chain]))
            return false;
    }
    return true;
}

std::optional<Layout> checkedLayout(Bytes file)
{
    const std::optional<Layout> layout = blocksOf(file);
    if (!layout || !contextTableHolds(layout->contexts))
        return std::nullopt;
    const std::optional<std::vector<std::uint32_t>> starts = messageStarts(layout->messages);
    if (!starts || !hashesLeadToMessages(layout->hashes, *starts))
        return std::nullopt;
    return layout;
}

} // namespace

bool TranslationBlocks::load(const std::filesystem::path& file, QTranslator& translation)
{
    if (!textCount(file))
        return false;
    // Given an empty suffix and no delimiters, Qt tries no other name first (<file>.qm) or after (a shorter one).
    const QString none = QStringLiteral("");
    return translation.load(QString::fromStdString(file.string()), QString(), none, none);
}

std::optional<std::uint32_t> TranslationBlocks::textCount(const std::filesystem::path& file)
{
    const std::optional<std::string> bytes = contentOf(file);
    if (!bytes)
        return std::nullopt;
    const std::optional<Layout> layout = checkedLayout(*bytes);
    if (!layout)
        return std::nullopt;
    return static_cast<std::uint32_t>(layout->hashes.size() / hashEntryBytes);
}

} // namespace QorLanguage
