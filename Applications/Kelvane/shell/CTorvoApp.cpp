#include "Applications/Kelvane/shell/CTorvoApp.h"

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/shell/FileFunctions.h"
#include "Platform/Com/Module.h"
#include "Platform/Files/WindowsPath.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Language/LanguageCode.h"
#include "Shared/Language/ThreadLocale.h"
#include "Shared/Language/VersionRecord.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace kelvane {

namespace {

// The PDF viewer setup.sh installs, for a machine without a desktop's opener.
constexpr const char* installedPdfViewer = "qpdfview";

// Starts the program found on the search path with the one argument, without a shell between.
bool StartFound(const char* program, const QString& argument)
{
    const QString found = QStandardPaths::findExecutable(program);
    return !found.isEmpty() && QProcess::startDetached(found, {argument});
}

} // namespace

CTorvoApp::CTorvoApp(std::string appName) : CWinApp(std::move(appName))
{
    addCommand(ID_HELP, [this] { OnHelp(); });
}

std::string CTorvoApp::GetModuleFileName()
{
    if (m_moduleFileName.empty())
        m_moduleFileName = com::Module::binaryPath().string();
    return m_moduleFileName;
}

std::string CTorvoApp::GetProductVersion()
{
    if (m_productVersion.empty())
        m_productVersion = QorLanguage::VersionRecord::read(GetModuleFileName(), "ProductVersion").value_or("");
    return m_productVersion;
}

std::string CTorvoApp::GetDefaultDirectory()
{
    if (m_defaultDirectory.empty())
        m_defaultDirectory =
            platform::WindowsPath::toNative(GetProfileString("Settings", "Default Directory", "")).string();
    return m_defaultDirectory;
}

void CTorvoApp::SetDefaultDirectory(const std::string& folder)
{
    m_defaultDirectory = folder;
    WriteProfileString("Settings", "Default Directory", folder);
    WriteProfileString("Directories\\", "Default", folder);
}

std::string CTorvoApp::GetLanguageCode()
{
    return QorLanguage::GetLanguageCode(QorLanguage::GetThreadLocale());
}

void CTorvoApp::OnHelp()
{
    ShowHelp(std::filesystem::path(GetModuleFileName()).replace_extension().string());
}

std::string CTorvoApp::HelpFileFor(const std::string& name, const std::string& languageCode)
{
    if (!languageCode.empty()) {
        const std::string translated = name + "_" + languageCode + ".pdf";
        if (FileExists(translated))
            return translated;
    }
    return name + ".pdf";
}

void CTorvoApp::ShowHelp(const std::string& name)
{
    std::string base = name;
    if (std::filesystem::path(name).parent_path().empty())
        base = (std::filesystem::path(GetModuleFileName()).parent_path() / name).string();
    const std::string helpFile = HelpFileFor(base, GetLanguageCode());
    platform::PromptService& prompts = platform::PromptService::current();
    if (!FileExists(helpFile)) {
        prompts.messageBox("Helpfile not found at [" + helpFile + "].", "Error", MB_ICONERROR);
        return;
    }
    // A PDF viewer given another file shows an error of its own that names neither the file nor the cause.
    if (!IsPdfFile(helpFile)) {
        prompts.messageBox("The help file [" + helpFile + "] is not a PDF file.", "Error", MB_ICONERROR);
        return;
    }
    // The desktop's opener starts the viewer the user chose for PDF files, whichever window system plugin runs; a
    // machine without a desktop has none, and the viewer the setup installs shows the help there. Its file's path
    // is absolute, so that it cannot be read as an option.
    const QString path = QString::fromStdString(std::filesystem::absolute(helpFile).string());
    if (StartFound("xdg-open", QUrl::fromLocalFile(path).toString()) || StartFound(installedPdfViewer, path))
        return;
    prompts.messageBox(std::string("Error opening help file: no program to show PDF files could be started. Install "
                                   "a PDF viewer, for example the package ") +
                           installedPdfViewer + ". The help is [" + helpFile + "].",
                       "Error", MB_ICONERROR);
}

bool CTorvoApp::IsPdfFile(const std::string& path)
{
    static constexpr char signature[] = "%PDF-";
    char start[sizeof signature - 1] = {};
    std::ifstream file(path, std::ios::binary);
    return file.read(start, sizeof start) && std::equal(start, start + sizeof start, signature);
}

} // namespace kelvane
