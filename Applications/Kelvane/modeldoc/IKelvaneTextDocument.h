#pragma once
// What the text view and the instruction guide need of the program document: its parser over the text, the
// text control it owns, and the document services they call.

#include <string>

namespace kelvane {

class CLomarParser;
class CTextpane3;
class TextFollower;

class IKelvaneTextDocument {
public:
    virtual ~IKelvaneTextDocument() = default;

    virtual CLomarParser& GetParser() = 0;
    virtual CTextpane3& GetTextpane() = 0;
    // The document's modified flag follows the control's modified state.
    virtual void UpdateModifiedFlag() = 0;
    // Margin type, tab settings and editor options from the profile into the control.
    virtual void LoadEditorSettings() = 0;
    // Replaces the line's text; line breaks in the text are dropped first.
    virtual void ReplaceProgramLine(int line, const std::string& text) = 0;
    virtual void UpdateJoggingBar() = 0;
    // The dialog of the data declaration on the line; on OK its value is written back and the line rewritten.
    // False for a line without such a declaration, which gets no dialog.
    virtual bool EditDeclaration(int) { return false; }
    // Empty for a program never saved.
    virtual std::string GetPathName() const = 0;
    // Decides how the model follows each edit of the text, the text's undo and redo among them.
    virtual TextFollower& GetTextFollower() = 0;
};

} // namespace kelvane
