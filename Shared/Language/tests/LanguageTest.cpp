// Language codes, the environment's locale, the version record of a binary, and what a translation translates.

#include "Platform/Testing/BuildFolders.h"
#include "Shared/Language/FileVersionInfo.h"
#include "Shared/Language/LanguageCode.h"
#include "Shared/Language/TranslationFile.h"
#include "Shared/Language/VersionRecord.h"

#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace QorLanguage;
using testing_support::ScopedEnvironmentVariable;

const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");

TEST(LanguageCode, LocaleIdentifiersGiveTheirCodes)
{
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
        EXPECT_EQ(HaveSameFileVersion(file, file), 0) << file;
        EXPECT_EQ(HaveSameFileVersion(self, file), 0) << file;
    }
}

TEST(VersionRecord, RecordsAreReadUpToTheirEnd)
{
    using namespace std::string_view_literals;
    EXPECT_EQ(VersionRecord::find("FileVersion\0" "2.0\0\0"sv, "FileVersion"), "2.0");
    EXPECT_EQ(VersionRecord::find("A\0" "1\0\0FileVersion\0" "2\0"sv, "FileVersion"), std::nullopt);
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
    std::string translated;
    {
        std::ifstream file(translation("TextAndVersion.qm"), std::ios::binary);
        translated.assign(std::istreambuf_iterator<char>(file), {});
    }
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

} // namespace
