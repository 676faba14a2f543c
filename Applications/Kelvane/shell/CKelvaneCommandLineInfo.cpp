#include "Applications/Kelvane/shell/CKelvaneCommandLineInfo.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace kelvane {

namespace {

// The option's text without one leading and one trailing double quote.
std::string unquoted(std::string value)
{
    if (!value.empty() && value.front() == '"')
        value.erase(0, 1);
    if (!value.empty() && value.back() == '"')
        value.pop_back();
    return value;
}

// "%i": decimal, octal after 0, hexadecimal after 0x. A number beyond the int range, or none, gives -1.
int machineNumber(const std::string& value)
{
    const std::string text = value.substr(value.find_first_not_of(" \t"));
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 0);
    if (end == text.c_str() || errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return -1;
    return static_cast<int>(number);
}

} // namespace

void CKelvaneCommandLineInfo::ParseParam(const char* pszParam, bool bFlag, bool bLast)
{
    const std::string parameter = pszParam;
    if (bFlag && parameter.size() >= 3) {
        if (parseOption(parameter)) {
            ParseLast(bLast);
            return;
        }
    } else if (bFlag && parameter.size() == 1) {
        setFlag(static_cast<char>(std::toupper(static_cast<unsigned char>(parameter[0]))));
    }
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}

bool CKelvaneCommandLineInfo::parseOption(const std::string& parameter)
{
    if (parameter[1] != '=')
        return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(parameter[0])));
    const std::string value = unquoted(parameter.substr(2));
    switch (letter) {
    case 'B': m_strBrushFile = value; return true;
    case 'C': m_strColorChangeFile = value; return true;
    case 'N': m_strBrushTable = value; return true;
    case 'T': m_strTool = value; return true;
    case 'W': m_strWorkpiece = value; return true;
    case 'L': m_strLanguage = value; return true;
    case 'M': m_nMachine = value.find_first_not_of(" \t") == std::string::npos ? -1 : machineNumber(value); return true;
    default: return false;
    }
}

void CKelvaneCommandLineInfo::setFlag(char letter)
{
    switch (letter) {
    case 'D': m_bRestricted = true; break;
    case 'F': m_bFixedFrame = true; break;
    case 'G': m_bGraphicWindow = true; break;
    case 'R': m_bReadOnly = true; break;
    default: break;
    }
}

} // namespace kelvane
