#pragma once
// What the command line asks of the application, filled one parameter at a time by ParseParam. The standard
// parsing: /p prints the file, /pt file printer driver port prints it to a printer, /dde waits for a shell
// request, /Embedding and /Automation start for a client without a splash; the first plain parameter is the
// file to open. (Registration switches are the program's own business, before its command line is parsed.)

#include <string>

namespace platform::app {

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, FileNothing = -1 };

    virtual ~CCommandLineInfo() = default;

    // One parameter; bFlag when it was written after '/' or '-' (which is stripped); bLast for the last one.
    virtual void ParseParam(const char* pszParam, bool bFlag, bool bLast);

    bool m_bShowSplash = true;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    int m_nShellCommand = FileNew;
    std::string m_strFileName;
    std::string m_strPrinterName;
    std::string m_strDriverName;
    std::string m_strPortName;

protected:
    void ParseParamFlag(const char* pszParam);
    void ParseParamNotFlag(const char* pszParam);
    void ParseLast(bool bLast);
};

} // namespace platform::app
