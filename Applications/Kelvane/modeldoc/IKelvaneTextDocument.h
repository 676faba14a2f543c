#pragma once
// What the text view and the instruction guide need of the program document: its parser over the text, the
// text control it owns, and the document services they call.

#include <string>

namespace com {
class ComError;
}

namespace kelvane {

class CLomarParser;
class CTextpane3;
class TextEdit;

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
    // Undo (else redo) of the text's last step, which the model follows.
    virtual void UndoText(bool undo) = 0;
    virtual void UpdateJoggingBar() = 0;
    // The dialog of the data declaration on the line; on OK its value is written back and the line rewritten.
    // False for a line without such a declaration, which gets no dialog.
    virtual bool EditDeclaration(int) { return false; }
    // Empty for a program never saved.
    virtual std::string GetPathName() const = 0;
    // The text view wrote a line for a model hint, or the text refused it. True when the command under way takes
    // back its writes at its end and reads the model again; false leaves the refusal to the view.
    virtual void OnTextFollowedModel() {}
    virtual bool OnTextRefusedModel(const com::ComError&) { return false; }
    // True while the document writes text that it reads into the model itself.
    virtual bool IsReadingOwnChange() const { return false; }
    // True when the document keeps the text's edit to follow it itself (those of an undo step).
    virtual bool TakesTextEdit(const TextEdit&) { return false; }
};

} // namespace kelvane
