/*
 * Breaks a message box's style word into button results and readable text. buttonIds is the base
 * of the button questions: defaultButtonId picks from its list by position and offers searches it,
 * so a new button set needs a case there and a name in buttonsName.
 */
#include "Platform/Ui/MessageBoxStyle.h"

#include <algorithm>

namespace platform {

namespace {

const char* buttonsName(UINT buttons)
{
    switch (buttons) {
    case MB_OK: return "MB_OK";
    case MB_OKCANCEL: return "MB_OKCANCEL";
    case MB_ABORTRETRYIGNORE: return "MB_ABORTRETRYIGNORE";
    case MB_YESNOCANCEL: return "MB_YESNOCANCEL";
    case MB_YESNO: return "MB_YESNO";
    case MB_RETRYCANCEL: return "MB_RETRYCANCEL";
    default: return "MB_OK (unknown buttons)";
    }
}

const char* iconName(UINT icon)
{
    // The separator belongs to the name, so a style without an icon adds nothing to the text.
    switch (icon) {
    case MB_ICONERROR: return " | MB_ICONERROR";
    case MB_ICONQUESTION: return " | MB_ICONQUESTION";
    case MB_ICONWARNING: return " | MB_ICONWARNING";
    case MB_ICONINFORMATION: return " | MB_ICONINFORMATION";
    default: return "";
    }
}

} // namespace

std::vector<int> MessageBoxStyle::buttonIds() const
{
    // MB_OK shares the default with unknown sets, so the list is never empty and defaultButtonId
    // may call front().
    switch (buttons()) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int MessageBoxStyle::defaultButtonId() const
{
    const std::vector<int> ids = buttonIds();
    // The field counts in steps of 0x100, so the shift gives a zero-based index. With MB_YESNO,
    // MB_DEFBUTTON2 gives 1, IDNO; MB_DEFBUTTON3 gives 2, past the end, and falls back to IDYES.
    const std::size_t index = defaultButton() >> 8;
    return index < ids.size() ? ids[index] : ids.front();
}

bool MessageBoxStyle::offers(int id) const
{
    const std::vector<int> ids = buttonIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string MessageBoxStyle::idName(int id)
{
    switch (id) {
    case IDOK: return "IDOK";
    case IDCANCEL: return "IDCANCEL";
    case IDABORT: return "IDABORT";
    case IDRETRY: return "IDRETRY";
    case IDIGNORE: return "IDIGNORE";
    case IDYES: return "IDYES";
    case IDNO: return "IDNO";
    default: return std::to_string(id);
    }
}

std::string MessageBoxStyle::describe() const
{
    std::string text = std::string(buttonsName(buttons())) + iconName(icon());
    if (defaultButton() != MB_DEFBUTTON1)
        text += " | MB_DEFBUTTON" + std::to_string((defaultButton() >> 8) + 1);
    return text;
}

} // namespace platform
