#pragma once
// The texts of the change log and its reason dialogs in the user's language: English and German in full;
// Spanish, French and Japanese only for the old-log question.

#include <string>

namespace vynchangelog {

enum class ChangeLogText {
    noReason,        // the reason after Cancel
    addReason,       // caption of the typed-reason dialog for "Add..."
    otherReason,     // caption of the typed-reason dialog for "Other..."
    oldLogCaption,   // caption of the old-log question
    oldLogQuestion,  // the old-log question, %d = days
    reasonCaption,   // caption of the reason dialog
    selectReason,    // label of the reason list
    deleteButton,
    addButton,
    otherButton,
    cancelButton,
    typeReason,      // label of the typed-reason edit
};

class ChangeLogTexts {
public:
    // UTF-8, in the language of the user's locale.
    static std::string text(ChangeLogText id);
};

} // namespace vynchangelog
