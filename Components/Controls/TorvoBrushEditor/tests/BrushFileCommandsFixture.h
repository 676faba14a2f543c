/*
 * Calls the control's file commands through its dispatch interface and turns their results into
 * numbers, which the tests expect to be 0 after success and 1 after a refusal. A dialog's answer
 * is set up before the command that opens it, because the command does not return while the dialog
 * is open. What a command leaves behind is then read from three places: the lines from the line
 * editor, the bytes from the temporary folder and the entries from the audit trail.
 */
#pragma once
// The control created by ProgID with a file command to call by its dispatch id, the dialogs those commands show
// answered, and the audit trail entries they leave looked up.

#include "BrushSheetsFixture.h"

#include "Platform/Testing/ModalDialogWatch.h"
#include "Platform/Text/CodePage.h"

#include <QLineEdit>

#include <algorithm>
#include <string>
#include <vector>

namespace brusheditortest {

namespace id = TORVOBRUSHEDITORLib::dispid::_DTorvoBrushEditor;

// Three channels up to 1000 and three empty comments, to stand right above the declaration of a
// table bd1 with three brushes.
inline const std::string bd1Config =
    "  ! Brushtable CFG: Alias=[bd1] ChannelMax0=[1000] ChannelMax1=[1000] ChannelMax2=[1000] Comment0=[] Comment1=[] "
    "Comment2=[] ";

class BrushFileCommands : public BrushSheetsFixture {
protected:
    // The audit trail is asked for here because logged() reads m_auditTrail, which is null without
    // it.
    BrushFileCommands() : BrushSheetsFixture(true) {}

    std::string path(const char* name) const { return (m_folder.path() / name).string(); }

    LONG command(DISPID dispid, std::vector<VARIANT> arguments = {})
    {
        VARIANT converted;
        // EXPECT and not ASSERT, since ASSERT can only be used in functions that return void.
        EXPECT_EQ(call(m_control.get(), dispid, std::move(arguments)).ChangeTypeTo(VT_I4, converted), S_OK);
        return converted.lVal();
    }
    LONG openFile(const std::string& file) { return command(id::Open, {VARIANT(BSTR::fromUtf8(file))}); }
    LONG saveAs(const std::string& file) { return command(id::SaveAs, {VARIANT(BSTR::fromUtf8(file))}); }
    std::string fileName() { return call(m_control.get(), id::GetFileName).bstrVal().toUtf8(); }

    // The next "Configure Brushtable" is answered with OK, the name and, when given, the counts typed.
    LONG configure(const QString& name, const QString& channels = {}, const QString& brushes = {})
    {
        // Copies are captured, so the handler does not depend on this call's arguments should the
        // dialog come up later. Counts left empty keep what the dialog shows.
        testing_support::ModalDialogWatch::whenShown("ConfigureBrushtable", [=](QDialog& dialog) {
            dialog.findChild<QLineEdit*>("Name")->setText(name);
            if (!channels.isEmpty())
                dialog.findChild<QLineEdit*>("Channels")->setText(channels);
            if (!brushes.isEmpty())
                dialog.findChild<QLineEdit*>("Brushes")->setText(brushes);
            dialog.accept();
        });
        return command(id::ConfigureBrushtable);
    }

    std::vector<std::string> lines() const
    {
        int count = 0;
        EXPECT_EQ(object().GetLineEditor()->GetNumberOfLines(&count), S_OK);
        std::vector<std::string> all;
        for (int index = 0; index < count; ++index) {
            BSTR text;
            EXPECT_EQ(object().GetLineEditor()->GetLine(index, &text), S_OK);
            all.push_back(platform::CodePage::utf16ToUtf8(text.view()));
        }
        return all;
    }
    static std::string bytesOf(const std::string& file) { return testing_support::TemporaryFolder::read(file); }
    std::string entry(const std::string& target, const std::string& action, const std::string& message = {}) const
    {
        return "BrushEditor; " + target + "; " + action + "; " + message;
    }
    bool logged(const std::string& entryText) const
    {
        const std::vector<std::string> entries = m_auditTrail->entries();
        return std::find(entries.begin(), entries.end(), entryText) != entries.end();
    }
    void expectErrorShown(const char* text)
    {
        // back() must not be called on an empty list. ASSERT leaves this helper only, and the
        // calling test goes on.
        ASSERT_FALSE(m_prompts.prompts().empty());
        EXPECT_EQ(m_prompts.prompts().back().text, text);
        EXPECT_EQ(m_prompts.prompts().back().caption, "Error");
    }
};

} // namespace brusheditortest
