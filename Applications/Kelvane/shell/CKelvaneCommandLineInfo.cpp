/*
 * Sorts each command-line parameter into the program's own options and flags and hands the rest to
 * the framework's parser. ParseParam sees a parameter without its switch sign: a form such as
 * "B=file" goes to parseOption, a single letter to setFlag, and the results stay in the public
 * fields. When an option is given twice, the later value replaces the earlier one.
 */
#include "Applications/Kelvane/shell/CKelvaneCommandLineInfo.h"

#include "Platform/Files/NameCase.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace kelvane {

namespace {

const char* const usage =
    "Usage: Kelvane [file] [/D] [/F] [/G] [/R] [/B=brushfile] [/N=table] [/W=workpiece] [/T=tool] [/C=colourchange]"
    " [/L=language] [/M=machine]\n"
    "       Kelvane -RegServer | -UnregServer | -Embedding\n"
    "\n"
    "  file             the Lomar program to open; a name not found here is looked for in the default folder\n"
    "  /D               restricted: no New, Open, Save As, workspaces or recent files\n"
    "  /F               a main window of fixed place and size\n"
    "  /G               opens a graphic window of the program\n"
    "  /R               read-only: no command changes a program or writes a file\n"
    "  /B=brushfile     the brush-table file of the program, or opened in its own window without one\n"
    "  /N=table         the brush table made active in that file\n"
    "  /W=workpiece     a workpiece added to the program's 3D scene (.wrl, also from the workpiece folder)\n"
    "  /T=tool          the 3D tool of the program's scene (.wrl, also from the tool folder)\n"
    "  /C=colourchange  a colour-change file to open\n"
    "  /L=language      the language of this run\n"
    "  /M=machine       the machine type of the program's scene (a number)\n"
    "  -RegServer       registers the program's classes and ends; last on the line\n"
    "  -UnregServer     removes that registration and ends; last on the line\n"
    "  -Embedding       started by the component layer to serve a client\n"
    "\n"
    "Switches start with '/' or '-'; their letters may be of either case.\n";

// The option's text without one leading and one trailing double quote.
std::string unquoted(std::string value)
{
    // Each end is tested by itself, so a value with a quote at one end loses that one, and a lone
    // quote leaves an empty text.
    if (!value.empty() && value.front() == '"')
        value.erase(0, 1);
    if (!value.empty() && value.back() == '"')
        value.pop_back();
    return value;
}

// "%i": decimal, octal after 0, hexadecimal after 0x. A number beyond the int range, or none, gives -1.
int machineNumber(const std::string& value)
{
    // The value must hold something other than blanks, else substr would throw for npos;
    // parseOption tests that before it calls.
    const std::string text = value.substr(value.find_first_not_of(" \t"));
    // strtol sets errno on overflow but does not clear it on success, so an older ERANGE has to go
    // first.
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 0);
    // Text after the number is ignored: "12x" gives 12, "0x1F" gives 31, "abc" gives -1.
    if (end == text.c_str() || errno == ERANGE || number < INT_MIN || number > INT_MAX)
        return -1;
    return static_cast<int>(number);
}

// The switch's letter in the case rule of command-line switches; a byte beyond ASCII matches no switch.
char16_t switchLetter(const std::string& parameter)
{
    // The parameter must not be empty, as front() needs a character; both callers have checked its
    // size.
    return platform::NameCase::folded(parameter.substr(0, 1)).front();
}

} // namespace

bool CKelvaneCommandLineInfo::AsksForUsage(const std::vector<std::string>& arguments)
{
    return std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
        return argument == "--help" || argument == "/?" || argument == "-?";
    });
}

const char* CKelvaneCommandLineInfo::Usage()
{
    return usage;
}

void CKelvaneCommandLineInfo::ParseParam(const char* pszParam, bool bFlag, bool bLast)
{
    const std::string parameter = pszParam;
    // Three characters are the least an option can have: letter, '=' and one of the value. "B="
    // alone therefore goes to the base class.
    if (bFlag && parameter.size() >= 3) {
        if (parseOption(parameter)) {
            // The base ParseParam is skipped for an option, so the end of the line has to be
            // reported here.
            ParseLast(bLast);
            return;
        }
    } else if (bFlag && parameter.size() == 1) {
        // A flag goes on to the base class afterwards, unlike an option.
        setFlag(switchLetter(parameter));
    }
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}

bool CKelvaneCommandLineInfo::parseOption(const std::string& parameter)
{
    if (parameter[1] != '=')
        return false;
    const char16_t letter = switchLetter(parameter);
    const std::string value = unquoted(parameter.substr(2));
    switch (letter) {
    case u'B': m_strBrushFile = value; return true;
    case u'C': m_strColorChangeFile = value; return true;
    case u'N': m_strBrushTable = value; return true;
    case u'T': m_strTool = value; return true;
    case u'W': m_strWorkpiece = value; return true;
    case u'L': m_strLanguage = value; return true;
    // A blank value gives -1, the same as no /M at all.
    case u'M': m_nMachine = value.find_first_not_of(" \t") == std::string::npos ? -1 : machineNumber(value); return true;
    default: return false;
    }
}

void CKelvaneCommandLineInfo::setFlag(char16_t letter)
{
    switch (letter) {
    case u'D': m_bRestricted = true; break;
    case u'F': m_bFixedFrame = true; break;
    case u'G': m_bGraphicWindow = true; break;
    case u'R': m_bReadOnly = true; break;
    default: break;
    }
}

} // namespace kelvane
