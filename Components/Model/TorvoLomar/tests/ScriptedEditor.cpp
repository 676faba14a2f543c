/*
 * Implements an editor whose text lives in an inner editor while its events are raised from here.
 * The change methods first alter the inner text and then fire the matching event, so a listener
 * that reads the editor during the event already sees the new text. The fire methods alone report
 * without touching the text.
 */
#include "Components/Model/TorvoLomar/tests/ScriptedEditor.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/InstanceCreation.h"

#include <gtest/gtest.h>

namespace torvolomartest {

using TorvoEditorLib::IID__IEditorEvents;
namespace id = TorvoEditorLib::dispid::IEditorEvents;

ScriptedEditor::ScriptedEditor() : ConnectionPointContainerImpl({IID__IEditorEvents}) {}

std::span<const com::InterfaceEntry> ScriptedEditor::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<ScriptedEditor, IEditor>(),
        com::interfaceEntryVia<ScriptedEditor, IDispatch, IEditor>(),
        com::interfaceEntry<ScriptedEditor, IConnectionPointContainer>(),
    };
    return map;
}

// Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. The inner
// editor has to exist before the file is put into it.
com::ComPtr<com::ComObject<ScriptedEditor>> ScriptedEditor::holding(const std::string& file)
{
    com::ComPtr<com::ComObject<ScriptedEditor>> editor;
    EXPECT_EQ(com::ComObject<ScriptedEditor>::create(editor), S_OK);
    EXPECT_EQ(com::InstanceCreation::create(u"TorvoEditor.Editor", editor->m_inner), S_OK);
    EXPECT_EQ(editor->m_inner->put_File(BSTR::fromUtf8(file)), S_OK);
    return editor;
}

void ScriptedEditor::changeLine(LONG line, const std::string& text)
{
    ASSERT_EQ(m_inner->put_Line(line, BSTR::fromUtf8(text)), S_OK);
    fireLineChanged(line, text);
}

void ScriptedEditor::insertLine(LONG before, const std::string& text)
{
    ASSERT_EQ(m_inner->InsertBefore(before, BSTR::fromUtf8(text)), S_OK);
    fireLinesInserted(before, 1);
}

void ScriptedEditor::appendLine(const std::string& text)
{
    ASSERT_EQ(m_inner->AddTail(BSTR::fromUtf8(text)), S_OK);
    LONG count = 0;
    m_inner->get_Lines(&count);
    fireLinesInserted(count - 1, 1);
}

void ScriptedEditor::deleteLines(LONG first, LONG count)
{
    for (LONG deleted = 0; deleted < count; ++deleted)
        ASSERT_EQ(m_inner->Delete(first), S_OK);
    fireLinesDeleted(first, count);
}

void ScriptedEditor::fireLineChanged(LONG line, const std::string& text)
{
    fire(id::LineChanged, VARIANT(line), VARIANT(BSTR::fromUtf8(text)));
}

void ScriptedEditor::fireLinesInserted(LONG line, LONG count) { fire(id::LinesInserted, VARIANT(line), VARIANT(count)); }

void ScriptedEditor::fireLinesDeleted(LONG line, LONG count) { fire(id::LinesDeleted, VARIANT(line), VARIANT(count)); }

// Dispatch arguments travel last first.
void ScriptedEditor::fire(DISPID dispid, VARIANT first, VARIANT second)
{
    // For an insertion of one line at 4, the array holds 1 and then 4.
    VARIANT arguments[] = {std::move(second), std::move(first)};
    DISPPARAMS parameters;
    parameters.rgvarg = arguments;
    parameters.cArgs = 2;
    connectionPoint(IID__IEditorEvents).fireInvoke(dispid, parameters, com::FiringPolicy::continuePastFailures);
}

} // namespace torvolomartest
