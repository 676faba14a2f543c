#pragma once
// The one place that decides how a program's model follows its text control; the views only show what came of an
// edit. The user's edits are followed as the text reports them, each touched line read again (TextEdit); those of
// an undo or redo step once the step is over, since the text reports them only after it has made them all. The
// writes with which the views show the model's own changes, and the text the document writes and reads itself,
// are not followed. A command's writes are one undo step, taken back together when the text refuses one of them.

#include "Applications/Kelvane/modeldoc/CommandTextEdits.h"
#include "Applications/Kelvane/modeldoc/TextEdit.h"

#include <functional>
#include <optional>
#include <vector>

namespace kelvane {

class CLomarParser;
class ITextFollowHost;

class TextFollower {
public:
    // What the views show of an edit.
    enum class Outcome {
        // The model followed the user's edit.
        followed,
        // The document writes and reads this text itself: the caret went where it wrote, no choice of the user's.
        writtenByDocument,
        // Kept for the undo step that made it, a view's own write, or outside the running program.
        left,
    };

    TextFollower(CLomarParser& parser, ITextFollowHost& host) : m_parser(parser), m_host(host) {}

    // Every edit the text control reports.
    Outcome Follow(const TextEdit& edit);
    bool CanUndo(bool undo) const;
    // Undo (else redo) in the text control, which the model follows; a failure is shown.
    void Undo(bool undo);
    // A command's writes, from the outermost begin to its end, are one undo step.
    void BeginUndoGroup();
    void EndUndoGroup();
    // Runs the document's write of text that it reads into the model itself.
    void WriteOwnChange(const std::function<void()>& write);
    bool IsReadingOwnChange() const { return m_readingOwnChange; }
    // Runs a view's writes of the model's changes into the text; each counts for the command under way.
    void WriteModelChange(const std::function<void()>& write);
    // A write the command under way made outside the views.
    void CountWrite() { m_commandEdits.CountWrite(); }
    // The text refused a write: true when the command under way takes back its writes at its end and reads the
    // model again; false leaves the refusal to the caller.
    bool Refuse(const com::ComError& error) { return m_commandEdits.Refuse(error); }

private:
    // Undo (else redo) in the text control; the edits the text made for it, which the model has not followed.
    std::vector<TextEdit> stepHistory(bool undo);
    void followUndoneEdits(const std::vector<TextEdit>& edits);
    // The writes of a command the text refused part way are undone, the user told, and the model read again.
    void takeBackCommand(const CommandTextEdits::Outcome& outcome);
    void groupUndo(bool begin);

    CLomarParser& m_parser;
    ITextFollowHost& m_host;
    bool m_readingOwnChange = false;
    bool m_writingModelChange = false;
    // While an undo or redo runs, the text's edits it made.
    std::optional<std::vector<TextEdit>> m_undoneEdits;
    CommandTextEdits m_commandEdits;
};

} // namespace kelvane
