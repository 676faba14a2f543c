#pragma once
// The framework's standard texts by their string numbers (titles of the file dialogs, the all-files filter,
// the save-changes question, the failed-command message).

#include "Platform/WinTypes.h"

#include <string>

namespace platform::app {

inline constexpr UINT AFX_IDS_OPENFILE = 61440;
inline constexpr UINT AFX_IDS_SAVEFILE = 61441;
inline constexpr UINT AFX_IDS_ALLFILTER = 61442;
inline constexpr UINT AFX_IDS_UNTITLED = 61443;
inline constexpr UINT AFX_IDS_SAVEFILECOPY = 61444;
inline constexpr UINT AFX_IDP_ASK_TO_SAVE = 61700;
inline constexpr UINT AFX_IDP_FAILED_TO_OPEN_DOC = 61701;
inline constexpr UINT AFX_IDP_FAILED_TO_SAVE_DOC = 61702;
inline constexpr UINT AFX_IDP_COMMAND_FAILURE = 61705;

class FrameworkText {
public:
    // Empty for a number the framework does not know.
    static std::string text(UINT id);
    // The text with "%1" replaced by the argument.
    static std::string format(UINT id, const std::string& argument);
};

} // namespace platform::app
