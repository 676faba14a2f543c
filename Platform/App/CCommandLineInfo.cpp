/*
 * Sorts command line parameters into a shell command, start-up flags and names, one call at a
 * time, and settles what depends on the whole line at the last one.
 */
#include "Platform/App/CCommandLineInfo.h"

#include "Platform/Files/NameCase.h"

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
    if (NameCase::equal(pszParam, "pt"))
        m_nShellCommand = FilePrintTo;
    else if (NameCase::equal(pszParam, "p"))
        m_nShellCommand = FilePrint;
    else if (NameCase::equal(pszParam, "dde"))
        m_nShellCommand = FileDDE;
    else if (NameCase::equal(pszParam, "Embedding"))
        m_bRunEmbedded = true;
    else if (NameCase::equal(pszParam, "Automation"))
        m_bRunAutomated = true;
}

void CCommandLineInfo::ParseParamNotFlag(const char* pszParam)
{
    // Plain parameters fill the slots in order: "/pt a.txt lp drv port" sets file, printer, driver
    // and port. The last three need /pt to have come earlier; further parameters are ignored.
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
    // A file name alone turns FileNew into FileOpen, while "/p a.txt" stays FilePrint.
    if (m_nShellCommand == FileNew && !m_strFileName.empty())
        m_nShellCommand = FileOpen;
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

} // namespace platform::app
