// Language codes, the environment's locale, the version record of a binary, and what a translation translates.

#include "Platform/Testing/BuildFolders.h"
#include "Shared/Language/CLanguageBase.h"
#include "Shared/Language/FileVersionInfo.h"
#include "Shared/Language/LanguageCode.h"
#include "Shared/Language/TranslationFile.h"
#include "Shared/Language/VersionRecord.h"

#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace {

using namespace QorLanguage;
using testing_support::ScopedEnvironmentVariable;
using testing_support::TemporaryFolder;

// The running test program serves as a real ELF binary with a record; the link is resolved so that
// the path names the program file itself.
const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");

TEST(LanguageCode, LocaleIdentifiersGiveTheirCodes)
{
    // For German the low byte decides, as 0x0407 and 0x0C07 both give deu. Chinese needs the high
    // byte too: 0x0404 is cht, 0x0804 and 0x0C04 are chs. Languages without a translation, such as
    // 0x0419, and 0 fall back to eng.
    const std::pair<LCID, const char*> cases[] = {
        {0x0404, "cht"}, {0x0804, "chs"}, {0x0C04, "chs"}, {0x0407, "deu"}, {0x0C07, "deu"}, {0x040A, "esp"},
        {0x040C, "fra"}, {0x0411, "jpn"}, {0x0409, "eng"}, {0x0419, "eng"}, {0, "eng"},
    };
    for (const auto& [locale, code] : cases)
        EXPECT_EQ(GetLanguageCode(locale), code) << std::hex << locale;
}

TEST(LanguageCode, TheEnvironmentsMessagesLocaleIsTaken)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* code;
    };
    // LC_ALL goes before LC_MESSAGES and that before LANG, and an empty value counts as unset:
    // with two empty ones, es_ES in LANG still gives esp. Of the Chinese locales here only zh_TW
    // gives cht.
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "deu"}, {nullptr, nullptr, "zh_TW.UTF-8", "cht"},
        {nullptr, nullptr, "zh_CN", "chs"},       {nullptr, nullptr, "zh_HK.UTF-8", "chs"},
        {nullptr, "fr_FR", "de_DE", "fra"},       {"ja_JP.UTF-8", "fr_FR", "de_DE", "jpn"},
        {nullptr, nullptr, "C", "eng"},           {nullptr, nullptr, nullptr, "eng"},
        {"", "", "es_ES", "esp"},                 {nullptr, nullptr, "ru_RU", "eng"},
    };
    for (const Case& c : cases) {
        ScopedEnvironmentVariable all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(GetLanguageCode(GetEnvironmentLocale()), c.code) << (c.lang ? c.lang : "(none)");
    }
}

TEST(VersionRecord, ABinaryCarriesItsVersions)
{
    EXPECT_EQ(VersionRecord::read(self, "FileVersion"), KELVANE_FILE_VERSION);
    EXPECT_EQ(VersionRecord::read(self, "OriginalFilename"), "SharedLanguageTests");
    // A topic the record lacks gives no value at all, which differs from a topic with an empty
    // value.
    EXPECT_EQ(VersionRecord::read(self, "Comments"), std::nullopt);
    EXPECT_EQ(GetFileVersionInfoOn(self, "ProductName"), "Kelvane for Linux");
    EXPECT_EQ(HaveSameFileVersion(self, self), 1);
    // Every program and library of the program folder carries one.
    const std::filesystem::path registrationTool = std::filesystem::path(testing_support::BuildFolders::programFolder()) / "kvregsvr";
    EXPECT_EQ(VersionRecord::read(registrationTool, "OriginalFilename"), "kvregsvr");
    EXPECT_EQ(HaveSameFileVersion(self, registrationTool), 1);
}

TEST(VersionRecord, FilesWithoutARecordHaveNoVersion)
{
    testing_support::TemporaryFolder folder;
    // The first 4096 bytes keep the ELF header intact, so the reading passes the check of the
    // magic and has to fail on what lies beyond the cut.
    std::string truncatedBinary(4096, '\0');
    {
        std::ifstream binary(self, std::ios::binary);
        binary.read(truncatedBinary.data(), static_cast<std::streamsize>(truncatedBinary.size()));
    }
    const std::filesystem::path files[] = {
        folder.write("text.so", "not a binary"),
        folder.write("empty.so", ""),
        folder.write("truncated.so", truncatedBinary),
        folder.file("missing.so"),
        "/bin/sh",
    };
    for (const std::filesystem::path& file : files) {
        EXPECT_EQ(GetFileVersionInfoOn(file, "FileVersion"), "") << file;
        // Two missing versions do not count as equal, so a file without a record does not even
        // match itself.
        EXPECT_EQ(HaveSameFileVersion(file, file), 0) << file;
        EXPECT_EQ(HaveSameFileVersion(self, file), 0) << file;
    }
}

TEST(VersionRecord, RecordsAreReadUpToTheirEnd)
{
    using namespace std::string_view_literals;
    // The view literal keeps the embedded zeros. The text is split after \0 because "\02" would be
    // read as a single octal escape.
    EXPECT_EQ(VersionRecord::find("FileVersion\0" "2.0\0\0"sv, "FileVersion"), "2.0");
    // The empty topic after the value "1" ends the record, so the FileVersion behind it is not
    // found.
    EXPECT_EQ(VersionRecord::find("A\0" "1\0\0FileVersion\0" "2\0"sv, "FileVersion"), std::nullopt);
    // The value runs to the end of the bytes without its terminating zero and is therefore not
    // given back, not even in part.
    EXPECT_EQ(VersionRecord::find("FileVersion\0" "2.0"sv, "FileVersion"), std::nullopt);
    EXPECT_EQ(VersionRecord::find(""sv, "FileVersion"), std::nullopt);
}

std::string translation(const char* name)
{
    return testing_support::BuildFolders::inBuild(KELVANE_TRANSLATIONS) + "/" + name;
}

TEST(TranslationFile, OnlyAFileThatTranslatesATextBesidesItsVersionTranslatesTexts)
{
    testing_support::TemporaryFolder folder;
    const std::string translated = TemporaryFolder::read(translation("TextAndVersion.qm"));
    // VersionOnly.qm holds one text, which is its version, so it translates nothing; TextOnly.qm
    // needs no version to count. The cut file still begins like a translation but lacks its last 8
    // bytes.
    const std::pair<std::filesystem::path, bool> cases[] = {
        {translation("TextAndVersion.qm"), true},
        {translation("TextOnly.qm"), true},
        {translation("VersionOnly.qm"), false},
        {folder.write("cut.qm", translated.substr(0, translated.size() - 8)), false},
        {folder.write("text.qm", "not a translation"), false},
        {folder.write("empty.qm", ""), false},
        {folder.file("missing.qm"), false},
    };
    for (const auto& [file, translatesTexts] : cases)
        EXPECT_EQ(TranslationFile::translatesTexts(file), translatesTexts) << file;
}

// Puts the highest of the chosen bytes first, as translation files store numbers. With two bytes,
// 151 becomes 00 97; higher bits of a larger value would be dropped.
std::string bigEndian(std::uint32_t value, int bytes = 4)
{
    std::string text;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        text += static_cast<char>((value >> shift) & 0xFF);
    return text;
}

// A block is one tag byte, four bytes of length and the content. The length leaves out those five
// leading bytes, so a content of 8 bytes makes a block of 13.
std::string block(unsigned char tag, const std::string& content)
{
    return static_cast<char>(tag) + bigEndian(static_cast<std::uint32_t>(content.size())) + content;
}

constexpr unsigned char contextsTag = 0x2f, hashesTag = 0x42, messagesTag = 0x69, dependenciesTag = 0x96;
// The 16 bytes that open a translation file are taken from a built one, so that files put together
// here start the same way.
const std::string translationMark = TemporaryFolder::read(translation("TextAndVersion.qm")).substr(0, 16);

// What the fuzzing round found: one hash, of "FileVersion", leading to a message whose source text announces
// 0x20000000 bytes, in a file of 103.
std::string announcingMoreThanItHolds()
{
    const std::uint32_t fileVersionHash = 0x0c849efe;
    // The explicit length of 2 keeps the leading zero byte of the text. The message takes 69
    // bytes, so the file has 16 for the mark, 13 for the hashes and 74 for the messages block, 103
    // in all.
    const std::string message = '\x03' + bigEndian(2) + std::string("\0A", 2) + '\x06' + bigEndian(0x20000000) +
                                std::string(57, 'A');
    return translationMark + block(hashesTag, bigEndian(fileVersionHash) + bigEndian(0)) +
           block(messagesTag, message);
}

// Where each block of a translation file starts, and where each length of its blocks and of their messages
// (and each offset of a message in the block of hashes) stands.
struct Fields {
    std::vector<std::size_t> blockStarts;
    std::vector<std::size_t> lengths;
};

// The inverse of bigEndian for four bytes. The cast to unsigned char matters where char is signed:
// a byte such as 0x97 would otherwise extend its sign over the higher bits. The caller sees to it
// that four bytes follow.
std::size_t lengthAt(const std::string& file, std::size_t at)
{
    std::size_t length = 0;
    for (std::size_t byte = at; byte < at + 4; ++byte)
        length = length << 8 | static_cast<unsigned char>(file[byte]);
    return length;
}

// Trusts the lengths it reads and checks none of them, so it is meant for an undamaged file only.
// The positions it collects are those the damage test later cuts at or overwrites.
Fields fieldsOf(const std::string& file)
{
    Fields fields;
    for (std::size_t at = translationMark.size(); at < file.size();) {
        const auto tag = static_cast<unsigned char>(file[at]);
        // The content starts behind one tag byte and four length bytes, and the next block starts
        // where it ends.
        const std::size_t content = at + 5;
        const std::size_t end = content + lengthAt(file, at + 1);
        fields.blockStarts.push_back(at);
        fields.lengths.push_back(at + 1);
        // An entry is a four-byte hash followed by the four-byte offset of its message, so the
        // offset stands 4 bytes into each group of 8. For blocks with another tag the condition
        // fails at once.
        for (std::size_t entry = content; tag == hashesTag && entry < end; entry += 8)
            fields.lengths.push_back(entry + 4);
        // A message's fields are a tag and a length each, but for its end mark.
        for (std::size_t field = content; tag == messagesTag && field < end;) {
            // The end mark has no length behind it; reading one would take the next message's
            // bytes for a length and lose step with the fields.
            if (file[field] == '\x01') {
                ++field;
                continue;
            }
            fields.lengths.push_back(field + 1);
            field += 5 + lengthAt(file, field + 1);
        }
        at = end;
    }
    return fields;
}

// A block of contexts for the file's two contexts, with the number of slots and the two slots' chains given.
std::string contextsWith(std::uint32_t slotCount, std::uint32_t versionRecordChain, std::uint32_t dialogChain,
                         const std::string& chains)
{
    // lrelease puts "VersionRecord" in slot 59 and "QDialog" in slot 62 of a table of 151.
    std::string table = bigEndian(slotCount, 2);
    // Each slot holds two bytes, and 0 marks a slot without a chain. With a count of 0 no slot is
    // written and the chains follow the count directly.
    for (std::uint32_t slot = 0; slot < slotCount; ++slot)
        table += bigEndian(slot == 59 ? versionRecordChain : slot == 62 ? dialogChain : 0, 2);
    return block(contextsTag, table + chains);
}

TEST(TranslationFile, ADamagedFileIsNoTranslationAndNothingReadsPastItsEnd)
{
    testing_support::TemporaryFolder folder;
    const std::string sound = TemporaryFolder::read(translation("TextAndVersion.qm"));
    // Taken once from the undamaged bytes; the damaged copies below change single places and leave
    // the other positions valid.
    const Fields fields = fieldsOf(sound);
    struct Case {
        std::string name;
        std::string bytes;
        bool translates;
        bool loads;
    };
    // Chain offsets count pairs of bytes: 1 leads to byte 2, the length 0x0d before VersionRecord,
    // and 9 to byte 18, the length 0x07 before QDialog. Two zeros close each chain, so keeping 26
    // of the 28 bytes leaves the second one open.
    const std::string closedChains = std::string("\0\0\x0dVersionRecord\0\0\x07QDialog\0\0", 28);
    // The blocks are the language, the hashes, the messages and the numerus rules.
    ASSERT_EQ(fields.blockStarts.size(), 4u);
    // A file can load and still translate nothing: the mark alone is a valid, empty translation.
    // Hashes without their messages, in contrast, lead nowhere and make the file unreadable.
    std::vector<Case> cases{
        {"source text beyond the file", announcingMoreThanItHolds(), false, false},
        {"magic only", sound.substr(0, fields.blockStarts[0]), false, true},
        {"language only", sound.substr(0, fields.blockStarts[1]), false, true},
        {"hashes without messages", sound.substr(0, fields.blockStarts[2]), false, false},
        {"without numerus rules", sound.substr(0, fields.blockStarts[3]), true, true},
        {"contexts", sound + contextsWith(151, 1, 9, closedChains), true, true},
        {"contexts without slots", sound + contextsWith(0, 1, 9, closedChains), false, false},
        {"contexts of unclosed chains", sound + contextsWith(151, 1, 9, closedChains.substr(0, 26)), false, false},
        {"contexts leading past their block", sound + contextsWith(151, 1, 0xFFFF, closedChains), false, false},
        {"dependency", sound + block(dependenciesTag, bigEndian(0xFFFFFFFF)), false, false},
        {"cut before the end", sound.substr(0, sound.size() - 1), false, false},
    };
    // A cut exactly at a block's start can leave a well-formed file, as above. One byte earlier,
    // the preceding block, or the opening mark, is incomplete.
    for (std::size_t start : fields.blockStarts)
        cases.push_back({"cut before " + std::to_string(start), sound.substr(0, start - 1), false, false});
    for (std::size_t length : fields.lengths) {
        std::string damaged = sound;
        // The largest 32-bit value would wrap around if it were added to a position in 32 bits,
        // giving an end before the start. Each copy has just one such length, so each check must
        // hold by itself.
        damaged.replace(length, 4, bigEndian(0xFFFFFFFF));
        cases.push_back({"maximum at " + std::to_string(length), damaged, false, false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder.write(c.name + ".qm", c.bytes);
        EXPECT_EQ(TranslationFile::translatesTexts(file), c.translates);
        // A damaged file gives no version either, as the version is one of its texts.
        EXPECT_EQ(GetFileVersionInfoOn(file, "FileVersion"), c.translates ? "1.0.0.0" : "");
        QTranslator translation;
        const std::string refusal = TranslationFile::load(self, file, translation);
        EXPECT_EQ(refusal, "The translation file [" + file.string() + "]" +
                               (c.loads ? " was made for another build of the program."
                                        : " cannot be read as a translation."));
        // The refusal must come before the caller's translator is filled, for whichever reason.
        EXPECT_TRUE(translation.isEmpty());
    }
}

TEST(TranslationFile, TheFileNamedIsReadAndNoneBesideIt)
{
    TemporaryFolder folder;
    const std::filesystem::path file =
        folder.write("Module_deu.qm", TemporaryFolder::read(translation("TextAndVersion.qm")));
    // Qt's own search takes <name>.qm before the name itself.
    folder.write("Module_deu.qm.qm", announcingMoreThanItHolds());
    // The neighbour with the doubled extension is unreadable, so had it been taken instead, the
    // version would be empty and the next check false.
    EXPECT_EQ(GetFileVersionInfoOn(file, "FileVersion"), "1.0.0.0");
    EXPECT_TRUE(TranslationFile::translatesTexts(file));
}

// Gives the language loader a module path of the test's choice and records the translator handed
// back. A null m_translation after loading means that none was set.
class ModuleBeside : public CLanguageBase<ModuleBeside, std::string> {
public:
    explicit ModuleBeside(std::filesystem::path module) : m_module(std::move(module)) {}
    std::filesystem::path GetModuleHandle() override { return m_module; }
    void SetResourceHandle(QTranslator* translation) override { m_translation = translation; }

    const std::filesystem::path m_module;
    QTranslator* m_translation = nullptr;
};

TEST(ModuleLanguage, ADamagedTranslationBesideAModuleLeavesItsOwnTexts)
{
    testing_support::TemporaryFolder folder;
    const std::filesystem::path module = folder.file("Module");
    // A copy of the test program gives the module a real version record while its name and folder
    // belong to the test. The name has no extension, so German makes the file beside it
    // Module_deu.qm.
    std::filesystem::copy_file(self, module);
    folder.write("Module_deu.qm", announcingMoreThanItHolds());
    // The locale outlives this test, so it is put back at the end. The checks in between are
    // EXPECT, not ASSERT, which would return before that.
    const LCID previous = GetThreadLocale();
    SetThreadLocale(0x0407);
    ModuleBeside language(module);
    EXPECT_EQ(language.LoadLanguageLibrary(), 0);
    EXPECT_EQ(language.m_translation, nullptr);
    SetThreadLocale(previous);
}

} // namespace
