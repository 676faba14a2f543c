/*
 * Looks a version string up by topic in one of two places, chosen by the file's extension: a .qm
 * file is loaded into a temporary translator and asked for the topic as if it were a text, any
 * other file goes to VersionRecord. Comparing two files builds on that lookup, so a module can be
 * held against its translation. An absent value comes out as an empty string.
 */
#include "Shared/Language/FileVersionInfo.h"

#include "Shared/Language/TranslationBlocks.h"
#include "Shared/Language/VersionRecord.h"
#include "Platform/Text/CodePage.h"
#include "Shared/Trace/TraceMessage.h"

#include <QTranslator>

#include <cerrno>

namespace QorLanguage {

namespace {

// The context that carries a translation file's version strings, each translated to its value.
constexpr const char* versionContext = "VersionRecord";

std::optional<std::string> translationVersionInfo(const std::filesystem::path& path, const std::string& topic)
{
    QTranslator translator;
    if (!TranslationBlocks::load(path, translator))
        return std::nullopt;
    const QString value = translator.translate(versionContext, topic.c_str());
    if (value.isEmpty())
        return std::nullopt;
    return value.toStdString();
}

bool isTranslationFile(const std::filesystem::path& path)
{
    return path.extension() == ".qm";
}

} // namespace

std::string GetFileVersionInfoOn(const std::filesystem::path& path, const std::string& topic)
{
    const std::optional<std::string> value =
        isTranslationFile(path) ? translationVersionInfo(path, topic) : VersionRecord::read(path, topic);
    if (value)
        return *value;
    // A binary that lacks just the requested topic is not traced: it is asked again for its
    // FileVersion, and the message is written only when that is absent too.
    if (!isTranslationFile(path) && !VersionRecord::read(path, "FileVersion"))
        kvshared::TraceMessage(2,
                               u"GetFileVersionInfoOn<>(strPath=%s, strTopic=%s): GetFileVersionInfoSize failed: "
                               u"GetLastError returned %u\n",
                               platform::CodePage::utf8ToUtf16(path.string()).c_str(),
                               platform::CodePage::utf8ToUtf16(topic).c_str(), static_cast<unsigned>(ENOENT));
    return {};
}

int HaveSameFileVersion(const std::filesystem::path& left, const std::filesystem::path& right)
{
    const std::string leftVersion = GetFileVersionInfoOn(left, "FileVersion");
    return !leftVersion.empty() && leftVersion == GetFileVersionInfoOn(right, "FileVersion") ? 1 : 0;
}

} // namespace QorLanguage
