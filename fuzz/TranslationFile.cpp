// Any file standing where a module's translation is looked for: it is loaded or refused with a sentence that
// names it, without harm, and whatever the check of its blocks lets through answers look-ups without reading
// past its end. The module is given the same bytes, so that a file carrying a version record reaches the
// translator's load as well as the version check. What the check hands to Qt is read here as Qt reads it: the
// last block of each kind, every offset of the block of hashes inside the block of messages, every field of the
// message there (its tag, its length and its bytes) inside that block, and every chain of the context table
// inside its block. A file Qt would read past a block in is a finding even when those bytes lie within the file,
// where no sanitizer sees them. The input also writes a sound translation, as lrelease writes one, of texts it
// chose (contexts, source texts, comments, translations, the version record among them) in a language it chose,
// with that language's plural rules, and texts with a count ("%n") translated in one to three forms: that file is
// taken, its language is known, and each of its texts is found with its translation, in each form by a count
// the language's rules give that form for.

#include "fuzz/FuzzCheck.h"
#include "fuzz/InputDeadline.h"

#include "Platform/Testing/TemporaryFolder.h"
#include "Shared/Language/TranslationBlocks.h"
#include "Shared/Language/TranslationFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QTranslator>
#include <QtEndian>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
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

// The tags of a translation file's blocks and of the fields of its messages, written here apart from the reader's
// own: the check reads and writes files as Qt does, and a tag the reader has wrong must not pass into it.
constexpr unsigned char contextsTag = 0x2f;
constexpr unsigned char hashesTag = 0x42;
constexpr unsigned char messagesTag = 0x69;
constexpr unsigned char pluralRulesTag = 0x88;
constexpr unsigned char languageTag = 0xa7;
constexpr unsigned char messageEnd = 1;
constexpr unsigned char translationField = 3;
constexpr unsigned char obsoleteField = 5;
constexpr unsigned char sourceTextField = 6;
constexpr unsigned char contextField = 7;
constexpr unsigned char commentField = 8;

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
        if (tag == contextsTag)
            blocks.contexts = block;
        else if (tag == hashesTag)
            blocks.hashes = block;
        else if (tag == messagesTag)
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
        if (tag == messageEnd)
            return true;
        const bool obsolete = tag == obsoleteField;
        const bool text = tag == sourceTextField || tag == contextField || tag == commentField;
        if (!obsolete && !text && tag != translationField)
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

// One text of a translation: where it is looked up and what it is translated to, in one form, or in a form for
// each plural of a text with a count.
struct Message {
    std::string context;
    std::string source;
    std::string comment;
    std::vector<std::u16string> forms;
};

// The operations of plural rules: each compares the count (or its last one or two digits) with one or two numbers;
// a rule's comparisons are joined by "and" and "or", and the first rule that holds gives its form, the last form
// standing for counts no rule holds for.
namespace plural {
constexpr char equal = 0x01;
constexpr char atMost = 0x03;
constexpr char between = 0x04;
constexpr char negated = 0x08;
constexpr char lastDigit = 0x10;
constexpr char lastTwoDigits = 0x20;
constexpr char andAlso = static_cast<char>(0xfd);
constexpr char orElse = static_cast<char>(0xfe);
constexpr char nextRule = static_cast<char>(0xff);
} // namespace plural

// A language as lrelease writes it (no rules where it has one form only), with a count that picks each form.
struct Language {
    std::string name;
    std::string rules;
    std::vector<int> countOfForm;
};

const std::vector<Language>& languages()
{
    using namespace plural;
    static const std::vector<Language> all{
        // A translation that names no language: every count takes the first form.
        {"", "", {7}},
        {"ja", "", {7}},
        {"de", {equal, 1}, {1, 2}},
        {"fr", {atMost, 1}, {0, 2}},
        {"cs", {equal, 1, nextRule, between, 2, 4}, {1, 3, 5}},
        {"pl",
         {equal, 1, nextRule, lastDigit | between, 2, 4, andAlso, lastTwoDigits | negated | between, 10, 20},
         {1, 22, 12}},
        {"ro", {equal, 1, nextRule, equal, 0, orElse, lastTwoDigits | between, 1, 19}, {1, 0, 20}},
        {"ru",
         {lastDigit | equal, 1, andAlso, lastTwoDigits | negated | equal, 11, nextRule, lastDigit | between, 2, 4,
          andAlso, lastTwoDigits | negated | between, 10, 19},
         {21, 3, 11}},
    };
    return all;
}

// Qt's hash of texts run together (a message's source text and comment, a context's name); never 0.
std::uint32_t elfHash(const std::vector<std::string>& texts)
{
    std::uint32_t hash = 0;
    for (const std::string& text : texts) {
        for (const char c : text) {
            hash = (hash << 4) + static_cast<unsigned char>(c);
            const std::uint32_t high = hash & 0xf0000000;
            if (high != 0)
                hash ^= high >> 24;
            hash &= ~high;
        }
    }
    return hash == 0 ? 1 : hash;
}

std::string bigEndian(std::uint32_t value, int bytes = 4)
{
    std::string text;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        text += static_cast<char>((value >> shift) & 0xFF);
    return text;
}

std::string field(unsigned char tag, const std::string& content)
{
    return static_cast<char>(tag) + bigEndian(static_cast<std::uint32_t>(content.size())) + content;
}

std::string utf16BigEndian(const std::u16string& text)
{
    std::string bytes;
    for (const char16_t unit : text)
        bytes += bigEndian(unit, 2);
    return bytes;
}

// The translation, the source text, the context and the comment, and the end mark.
std::string messageBytes(const Message& message)
{
    std::string bytes;
    for (const std::u16string& form : message.forms)
        bytes += field(translationField, utf16BigEndian(form));
    return bytes + field(sourceTextField, message.source) + field(contextField, message.context) +
           field(commentField, message.comment) + char(messageEnd);
}

// A table of slots by the hash of a context's name, each leading to the chain of the names of its slot; the
// chains start after a pair of bytes, as an offset of 0 marks an empty slot, and each is padded to an even
// offset, as offsets count pairs of bytes.
std::string contextTable(const std::vector<std::string>& contexts, std::uint16_t slotCount)
{
    std::string table = bigEndian(slotCount, 2);
    std::string chains(2, '\0');
    for (std::uint16_t slot = 0; slot < slotCount; ++slot) {
        std::string chain;
        for (const std::string& context : contexts)
            if (elfHash({context}) % slotCount == slot)
                chain += static_cast<char>(context.size()) + context;
        if (chain.empty()) {
            table += bigEndian(0, 2);
            continue;
        }
        table += bigEndian(static_cast<std::uint32_t>(chains.size() / 2), 2);
        chains += chain + '\0';
        if (chains.size() % 2 != 0)
            chains += '\0';
    }
    return table + chains;
}

// A generated translation file, its language and the texts it translates.
struct GeneratedTranslation {
    std::string bytes;
    const Language* language = nullptr;
    std::vector<Message> messages;
};

std::string generatedText(FuzzedDataProvider& input, std::size_t longest)
{
    std::string text = input.ConsumeRandomLengthString(longest);
    std::erase(text, '\0');
    return text.empty() ? "Text" : text;
}

std::u16string generatedTranslation(FuzzedDataProvider& input)
{
    std::u16string translation(input.ConsumeIntegralInRange<std::size_t>(1, 20), u'\0');
    for (char16_t& unit : translation)
        unit = input.ConsumeIntegralInRange<char16_t>(1, 0xffff);
    return translation;
}

// A text with "%n" where the count goes.
template <typename Text>
Text withCount(FuzzedDataProvider& input, Text text, const typename Text::value_type* count)
{
    return text.insert(input.ConsumeIntegralInRange<std::size_t>(0, text.size()), count);
}

// One translation, or, for a text with a count, one to three forms, each with its count.
std::vector<std::u16string> generatedForms(FuzzedDataProvider& input, bool withCounts)
{
    std::vector<std::u16string> forms{generatedTranslation(input)};
    if (!withCounts)
        return forms;
    forms.resize(input.ConsumeIntegralInRange<std::size_t>(1, 3));
    for (std::u16string& form : forms)
        form = withCount(input, form.empty() ? generatedTranslation(input) : form, u"%n");
    return forms;
}

std::vector<Message> generatedMessages(FuzzedDataProvider& input, const std::vector<std::string>& contexts)
{
    // The version record, by which a translation is matched with its module.
    std::vector<Message> messages{{"VersionRecord", "FileVersion", "", {generatedTranslation(input)}}};
    std::set<std::tuple<std::string, std::string, std::string>> keys{{"VersionRecord", "FileVersion", ""}};
    for (int count = input.ConsumeIntegralInRange(0, 12); count > 0; --count) {
        const std::string& context = contexts[input.ConsumeIntegralInRange<std::size_t>(0, contexts.size() - 1)];
        const bool withCounts = input.ConsumeBool();
        std::string source = generatedText(input, 40);
        if (withCounts)
            source = withCount(input, source, "%n");
        std::string comment = input.ConsumeBool() ? generatedText(input, 20) : "";
        Message message{context, std::move(source), std::move(comment), generatedForms(input, withCounts)};
        // A text is translated once in its context.
        if (keys.emplace(message.context, message.source, message.comment).second)
            messages.push_back(std::move(message));
    }
    return messages;
}

GeneratedTranslation generatedTranslationFile(FuzzedDataProvider& input)
{
    constexpr unsigned char translationMark[] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                                 0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
    std::vector<std::string> contexts{"VersionRecord"};
    for (int count = input.ConsumeIntegralInRange(1, 4); count > 0; --count) {
        // The table holds a name's length in one byte.
        const std::string context = generatedText(input, 255);
        if (std::find(contexts.begin(), contexts.end(), context) == contexts.end())
            contexts.push_back(context);
    }
    GeneratedTranslation translation;
    translation.language = &languages()[input.ConsumeIntegralInRange<std::size_t>(0, languages().size() - 1)];
    translation.messages = generatedMessages(input, contexts);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> hashes;
    std::string messages;
    for (const Message& message : translation.messages) {
        hashes.emplace_back(elfHash({message.source, message.comment}), static_cast<std::uint32_t>(messages.size()));
        messages += messageBytes(message);
    }
    // Qt finds a text's hash by halving the table.
    std::sort(hashes.begin(), hashes.end());
    std::string hashBlock;
    for (const auto& [hash, offset] : hashes)
        hashBlock += bigEndian(hash) + bigEndian(offset);
    translation.bytes = std::string(std::begin(translationMark), std::end(translationMark));
    if (!translation.language->name.empty())
        translation.bytes += field(languageTag, translation.language->name);
    // The table of contexts is left out when lrelease is told to; Qt then asks no context to be listed.
    if (input.ConsumeBool())
        translation.bytes +=
            field(contextsTag, contextTable(contexts, input.ConsumeIntegralInRange<std::uint16_t>(1, 200)));
    translation.bytes += field(hashesTag, hashBlock) + field(messagesTag, messages);
    if (!translation.language->rules.empty())
        translation.bytes += field(pluralRulesTag, translation.language->rules);
    return translation;
}

std::string described(const GeneratedTranslation& translation, const std::string& what)
{
    return what + "\n-- file:\n" + translation.bytes;
}

// A text looked up without a count is found in its first form; with a count, in the form the language gives for
// that count, where the text has that form.
void requireEachFormFound(const QTranslator& translation, const GeneratedTranslation& generated,
                          const Message& message)
{
    const auto requireFound = [&](int count, const std::u16string& form) {
        const QString found = translation.translate(message.context.c_str(), message.source.c_str(),
                                                    message.comment.empty() ? nullptr : message.comment.c_str(), count);
        kelvanefuzz::require(found.toStdU16String() == form,
                             "each text of a translation taken is found with its translation in each form",
                             described(generated, message.context + " / " + message.source + " / " +
                                                      message.comment + " / count " + std::to_string(count) +
                                                      " -> " + found.toStdString()));
    };
    requireFound(-1, message.forms.front());
    const std::vector<int>& countOfForm = generated.language->countOfForm;
    for (std::size_t form = 0; form < std::min(message.forms.size(), countOfForm.size()); ++form)
        requireFound(countOfForm[form], message.forms[form]);
}

void requireTakenWithItsTexts(const testing_support::TemporaryFolder& folder, const GeneratedTranslation& generated)
{
    const auto module = folder.write("generated.qm", generated.bytes);
    const auto file = folder.write("generated_enu.qm", generated.bytes);
    QTranslator translation;
    const std::string refusal = QorLanguage::TranslationFile::load(module, file, translation);
    kelvanefuzz::require(refusal.empty(), "a sound translation made for the module is taken",
                         described(generated, refusal));
    kelvanefuzz::require(translation.language().toStdString() == generated.language->name,
                         "a translation taken is in its language", described(generated, generated.language->name));
    for (const Message& message : generated.messages)
        requireEachFormFound(translation, generated, message);
    kelvanefuzz::require(QorLanguage::TranslationFile::translatesTexts(file) == (generated.messages.size() > 1),
                         "a translation taken translates texts when it holds any besides its version",
                         described(generated, ""));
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
    if (taken) {
        // Qt reads a file it maps beyond its end unseen; a copy of exactly its size lets the sanitizer see that.
        const std::vector<uchar> exact(data, data + size);
        QTranslator fromCopy;
        if (fromCopy.load(exact.data(), static_cast<int>(exact.size())))
            lookUpEach(fromCopy);
    }
    FuzzedDataProvider input(data, size);
    requireTakenWithItsTexts(folder, generatedTranslationFile(input));
    return 0;
}
