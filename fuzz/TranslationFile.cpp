// Any file standing where a module's translation is looked for: it is loaded or refused with a sentence that
// names it, without harm, and whatever the check of its blocks lets through answers look-ups without reading
// past its end. The module is given the same bytes, so that a file carrying a version record reaches the
// translator's load as well as the version check. What the check hands to Qt is read here as Qt reads it: the
// last block of each kind, every offset of the block of hashes inside the block of messages, every field of the
// message there (its tag, its length and its bytes) inside that block, and every chain of the context table
// inside its block. A file Qt would read past a block in is a finding even when those bytes lie within the file,
// where no sanitizer sees them.

#include "fuzz/FuzzCheck.h"
#include "fuzz/InputDeadline.h"

#include "Platform/Testing/TemporaryFolder.h"
#include "Shared/Language/TranslationBlocks.h"
#include "Shared/Language/TranslationFile.h"

#include <QTranslator>
#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

using Bytes = std::string_view;

// The blocks as Qt's loader takes them; nothing when it would refuse the file.
struct QtBlocks {
    Bytes contexts;
    Bytes hashes;
    Bytes messages;
};

std::uint32_t bigEndian32(Bytes bytes, std::size_t at)
{
    return qFromBigEndian<quint32>(bytes.data() + at);
}

std::size_t bigEndian16(Bytes bytes, std::size_t at)
{
    return qFromBigEndian<quint16>(bytes.data() + at);
}

std::optional<QtBlocks> blocksQtReads(Bytes file)
{
    constexpr std::size_t markBytes = 16;
    constexpr std::size_t blockHeaderBytes = 5;
    if (file.size() < markBytes)
        return std::nullopt;
    QtBlocks blocks;
    for (std::size_t at = markBytes; file.size() - at >= blockHeaderBytes;) {
        const auto tag = static_cast<unsigned char>(file[at]);
        const std::uint32_t length = bigEndian32(file, at + 1);
        at += blockHeaderBytes;
        if (tag == 0 || length == 0)
            break;
        if (length > file.size() - at)
            return std::nullopt;
        const Bytes block = file.substr(at, length);
        if (tag == 0x2f)
            blocks.contexts = block;
        else if (tag == 0x42)
            blocks.hashes = block;
        else if (tag == 0x69)
            blocks.messages = block;
        at += length;
    }
    return blocks;
}

// Qt walks a message field by field until its end mark or a tag it does not know; a field of a text compares
// its first byte even when empty.
bool messageInsideBlock(Bytes messages, std::size_t at)
{
    while (at < messages.size()) {
        const auto tag = static_cast<unsigned char>(messages[at++]);
        if (tag == 1)
            return true;
        const bool obsolete = tag == 5;
        const bool text = tag == 6 || tag == 7 || tag == 8;
        if (!obsolete && !text && tag != 3)
            return true;
        if (messages.size() - at < 4)
            return false;
        if (obsolete) {
            at += 4;
            continue;
        }
        const std::uint32_t length = bigEndian32(messages, at);
        at += 4;
        if (length + (text && length == 0 ? 1u : 0u) > messages.size() - at)
            return false;
        at += length;
    }
    return true;
}

bool hashesLeadInsideMessages(const QtBlocks& blocks)
{
    constexpr std::size_t entryBytes = 8;
    for (std::size_t at = 0; at + entryBytes <= blocks.hashes.size(); at += entryBytes) {
        const std::uint32_t offset = bigEndian32(blocks.hashes, at + 4);
        if (offset >= blocks.messages.size() || !messageInsideBlock(blocks.messages, offset))
            return false;
    }
    return true;
}

// Qt divides a context's hash by the number of slots and follows the chain of names its slot leads to.
bool contextChainsInsideBlock(Bytes contexts)
{
    if (contexts.empty())
        return true;
    if (contexts.size() < 2)
        return false;
    const std::size_t slotCount = bigEndian16(contexts, 0);
    const std::size_t chainsStart = 2 + 2 * slotCount;
    if (slotCount == 0 || chainsStart > contexts.size())
        return false;
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        const std::size_t offset = 2 * bigEndian16(contexts, 2 + 2 * slot);
        if (offset == 0)
            continue;
        std::size_t at = chainsStart + offset;
        for (;;) {
            if (at >= contexts.size())
                return false;
            const std::size_t nameLength = static_cast<unsigned char>(contexts[at]);
            if (nameLength == 0)
                break;
            at += 1 + nameLength;
        }
    }
    return true;
}

void requireQtReadsInsideBlocks(const std::string& bytes)
{
    const std::optional<QtBlocks> blocks = blocksQtReads(bytes);
    if (!blocks)
        return;
    kelvanefuzz::require(hashesLeadInsideMessages(*blocks),
                         "every message a text of a file taken leads to lies inside its block", bytes);
    kelvanefuzz::require(contextChainsInsideBlock(blocks->contexts),
                         "every context chain of a file taken lies inside its block", bytes);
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
    // What the check lets through is read as Qt reads it before Qt is given it, so that a read past a block is
    // reported as such and not as whatever it later breaks.
    const bool taken = QorLanguage::TranslationBlocks::textCount(file).has_value();
    if (taken)
        requireQtReadsInsideBlocks(bytes);
    QTranslator translation;
    const std::string refusal = QorLanguage::TranslationFile::load(module, file, translation);
    const std::string named = "The translation file [" + file.string() + "]";
    kelvanefuzz::require(refusal.empty() || refusal.rfind(named, 0) == 0, "a refusal names the file", refusal);
    kelvanefuzz::require(refusal.empty() || translation.isEmpty(), "a refused file leaves the translator as it was",
                         refusal);
    lookUpEach(translation);
    static_cast<void>(QorLanguage::TranslationFile::translatesTexts(file));
    if (!taken)
        return 0;
    // Qt reads a file it maps beyond its end unseen; a copy of exactly its size lets the sanitizer see that.
    const std::vector<uchar> exact(data, data + size);
    QTranslator fromCopy;
    if (fromCopy.load(exact.data(), static_cast<int>(exact.size())))
        lookUpEach(fromCopy);
    return 0;
}
