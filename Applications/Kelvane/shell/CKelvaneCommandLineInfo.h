#pragma once
// The main program's command line: the framework's fields, then the options and one-letter flags of the
// program (B=, N=, W=, T=, C=, L=, M= and D, F, G, R).

#include "Platform/App/CCommandLineInfo.h"

#include <string>
#include <vector>

namespace kelvane {

class CKelvaneCommandLineInfo : public platform::app::CCommandLineInfo {
public:
    void ParseParam(const char* pszParam, bool bFlag, bool bLast) override;

    // Whether the arguments after the program's name ask for the command line (--help, /? or -?): it is printed
    // before the program needs a display.
    static bool AsksForUsage(const std::vector<std::string>& arguments);
    // The command line with what each switch does, as printed.
    static const char* Usage();

    std::string m_strLanguage;
    std::string m_strBrushFile;
    std::string m_strBrushTable;
    std::string m_strWorkpiece;
    std::string m_strTool;
    std::string m_strColorChangeFile;
    bool m_bGraphicWindow = false;
    bool m_bFixedFrame = false;
    bool m_bRestricted = false;
    bool m_bReadOnly = false;
    int m_nMachine = -1;

private:
    // True when the parameter was one of the program's options.
    bool parseOption(const std::string& parameter);
    void setFlag(char16_t letter);
};

} // namespace kelvane
