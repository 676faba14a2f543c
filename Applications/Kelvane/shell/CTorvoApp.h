#pragma once
// The application base of the suite's programs: the program file, its product version and the default
// folder, cached on first use, the language code of the thread and the PDF help.

#include "Platform/App/CWinApp.h"

#include <string>

namespace kelvane {

class CTorvoApp : public platform::app::CWinApp {
public:
    explicit CTorvoApp(std::string appName);

    std::string GetModuleFileName();
    // Empty when the program carries no version record.
    std::string GetProductVersion();
    // The profile's "Settings\Default Directory" as a folder of this system, read once.
    std::string GetDefaultDirectory();
    // Also kept as the folder settings' "Directories\Default", which the main frame takes as the default folder
    // when it starts: a folder chosen in Factory Open or the options is the factory of the next start, or of
    // another instance started meanwhile, without waiting for the main window to close.
    void SetDefaultDirectory(const std::string& folder);
    // "deu", "eng", ... for the calling thread's locale.
    static std::string GetLanguageCode();

    // Opens the help of the program file.
    void OnHelp();
    // Opens <name>_<code>.pdf, or <name>.pdf when there is none; a name without folder lies in the
    // program's folder. Failures are reported in an "Error" box.
    void ShowHelp(const std::string& name);
    // The help file ShowHelp opens for the name and language code.
    static std::string HelpFileFor(const std::string& name, const std::string& languageCode);
    // The file starts as every PDF file does.
    static bool IsPdfFile(const std::string& path);

private:
    std::string m_defaultDirectory;
    std::string m_moduleFileName;
    std::string m_productVersion;
};

} // namespace kelvane
