#include "Platform/App/CCommandLineInfo.h"

#include <strings.h>

namespace platform::app {

void CCommandLineInfo::ParseParam(const char* pszParam, bool bFlag, bool bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const char* pszParam)
{
    if (strcasecmp(pszParam, "pt") == 0)
        m_nShellCommand = FilePrintTo;
    else if (strcasecmp(pszParam, "p") == 0)
        m_nShellCommand = FilePrint;
    else if (strcasecmp(pszParam, "dde") == 0)
        m_nShellCommand = FileDDE;
    else if (strcasecmp(pszParam, "Embedding") == 0)
        m_bRunEmbedded = true;
    else if (strcasecmp(pszParam, "Automation") == 0)
        m_bRunAutomated = true;
}

void CCommandLineInfo::ParseParamNotFlag(const char* pszParam)
{
    if (m_strFileName.empty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.empty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.empty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.empty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(bool bLast)
{
    if (!bLast)
        return;
    if (m_nShellCommand == FileNew && !m_strFileName.empty())
        m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

} // namespace platform::app
