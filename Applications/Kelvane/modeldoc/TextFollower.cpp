#include "Applications/Kelvane/modeldoc/TextFollower.h"

#include "Applications/Kelvane/modeldoc/ITextFollowHost.h"
#include "Applications/Kelvane/modeldoc/TextControlError.h"
#include "Components/Controls/Textpane/TextpaneInterfaces.h"
#include "Platform/Com/ComPtr.h"
#include "Shared/LomarModel/CLomarParser.h"

#include <algorithm>
#include <utility>

namespace kelvane {

namespace {

// Runs the write with the flag set, and clears it before a failure goes on to its handler.
void WithFlagSet(bool& flag, const std::function<void()>& write)
{
    flag = true;
    try {
        write();
    } catch (...) {
        flag = false;
        throw;
    }
    flag = false;
}

} // namespace

TextFollower::Outcome TextFollower::Follow(const TextEdit& edit)
{
    m_host.UpdateModifiedFlag();
    if (m_undoneEdits) {
        m_undoneEdits->push_back(edit);
        return Outcome::left;
    }
    if (m_readingOwnChange)
        return Outcome::writtenByDocument;
    if (m_writingModelChange) {
        m_commandEdits.CountWrite();
        return Outcome::left;
    }
    if (!m_host.FollowsUserEdits())
        return Outcome::left;
    edit.FollowIn(m_parser);
    return Outcome::followed;
}

bool TextFollower::CanUndo(bool undo) const
{
    VARIANT_BOOL can = VARIANT_FALSE;
    try {
        TextpaneLib::ISourceDocument& source = m_host.SourceDocument();
        com::ComError::check(undo ? source.CanUndo(&can) : source.CanRedo(&can));
    } catch (const com::ComError&) {
        return false;
    }
    return can != VARIANT_FALSE;
}

void TextFollower::Undo(bool undo)
{
    const std::vector<TextEdit> edits = stepHistory(undo);
    m_host.UpdateModifiedFlag();
    followUndoneEdits(edits);
}

std::vector<TextEdit> TextFollower::stepHistory(bool undo)
{
    m_undoneEdits.emplace();
    try {
        TextpaneLib::ISourceDocument& source = m_host.SourceDocument();
        com::ComError::check(undo ? source.Undo() : source.Redo());
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
    }
    std::vector<TextEdit> edits = std::move(*m_undoneEdits);
    m_undoneEdits.reset();
    return edits;
}

// The text tells the edits of an undo step only once it has made them all: a line read for one edit may already
// hold what a later one wrote there, or stand elsewhere (undoing a command that deleted several declarations gave
// every one of them the text of one). Edits that move no lines touch only their own, which the text holds as the
// step left it; any other step of several edits has the model read once, from the text as a whole.
void TextFollower::followUndoneEdits(const std::vector<TextEdit>& edits)
{
    const bool eachStaysInItsLine =
        std::all_of(edits.begin(), edits.end(), [](const TextEdit& edit) { return edit.StaysInItsLine(); });
    if (edits.size() > 1 && !eachStaysInItsLine) {
        m_parser.ParseAll(HintOrigin::document);
        return;
    }
    for (const TextEdit& edit : edits)
        edit.FollowIn(m_parser);
}

void TextFollower::BeginUndoGroup()
{
    m_commandEdits.Begin();
    groupUndo(true);
}

void TextFollower::EndUndoGroup()
{
    groupUndo(false);
    if (const std::optional<CommandTextEdits::Outcome> outcome = m_commandEdits.End(); outcome && outcome->refusal)
        takeBackCommand(*outcome);
}

// The group's writes are one undo step. The model, which went ahead of the text, is read again once, not edit by
// edit as the undo puts each line back.
void TextFollower::takeBackCommand(const CommandTextEdits::Outcome& outcome)
{
    TextControlError::Show(*outcome.refusal);
    if (outcome.wrote)
        stepHistory(true);
    m_host.UpdateModifiedFlag();
    m_parser.ParseAll(HintOrigin::document);
}

// A text that cannot group keeps each edit as its own undo step: nothing is lost, so nothing is said.
void TextFollower::groupUndo(bool begin)
{
    try {
        const com::ComPtr<TextpaneLib::ISourceDocument> source(&m_host.SourceDocument());
        if (const auto group = source.as<TextpaneLib::ISourceUndoGroup>())
            com::ComError::check(begin ? group->BeginUndoGroup() : group->EndUndoGroup());
    } catch (const com::ComError&) {
    }
}

void TextFollower::WriteOwnChange(const std::function<void()>& write)
{
    WithFlagSet(m_readingOwnChange, write);
}

void TextFollower::WriteModelChange(const std::function<void()>& write)
{
    WithFlagSet(m_writingModelChange, write);
}

} // namespace kelvane
