// The process-window bar over a program text: the instruction of the selected line goes into the paint
// process window, and what the window changes comes back as that line's new text.

#include "Applications/Kelvane/shell/CDlgProcessWindow.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Applications/Kelvane/shell/tests/TextEditingDoubles.h"

#include "Platform/Testing/ComponentRegistration.h"

#include <QLineEdit>
#include <QListWidget>

namespace kelvanetest {

namespace {

using kelvane::CDlgProcessWindow;

// Two events, E2 and E5, each with three numbers. The position field shows the middle number of
// the first event, here 150.
const std::string paintLine = "    PaintL p10,v500\\E2:=[0,150,3]\\E5:=[1,200,4],z10,tool0;";
const std::string program =
    "MODULE M\n  PROC main()\n" + paintLine + "\n    MoveL p20,v500,z10,tool0;\n  ENDPROC\nENDMODULE\n";

// Each test loads a program, creates a bar, hands it a line with its index and document, and then
// looks at the window's widgets or at the document's lines.
class ProcessWindowBar : public ShellFixture {
protected:
    // libTorvoCoatix.so is left out on purpose: tests that need the process window register it
    // themselves, and one test relies on it being absent.
    ProcessWindowBar()
    {
        registerLibraries({"libTextpane.so", "libQorXml.so", "libTorvoLomar.so", "libTorvoEditor.so"});
    }

    // Runs the registration program once for each library and expects exit code 0. A failure is
    // recorded but the remaining libraries are still tried.
    static void registerLibraries(std::initializer_list<const char*> libraries)
    {
        for (const char* library : libraries)
            EXPECT_EQ(testing_support::ComponentRegistration::run(
                          {(programFolder / "kvregsvr").string(), (programFolder / library).string()}),
                      0);
    }

    // Makes a new document each time, so an earlier pointer to the old one must not be used
    // afterwards.
    void load(const std::string& text = program)
    {
        document = std::make_unique<text_editing_testing::FakeDocument>();
        const std::string file = writeFile("program.prg", text);
        ASSERT_EQ(document->textpane.GetSourceDocument()->LoadFile(BSTR::fromUtf8(file)), S_OK);
    }
    std::unique_ptr<CDlgProcessWindow> createBar()
    {
        auto bar = std::make_unique<CDlgProcessWindow>(nullptr);
        bar->CreateProcessWindow();
        return bar;
    }

    std::string line(int index) { return document->parser.GetLine(index); }
    // Null when the process window could not be created. rows and position use the result without
    // a check, so call them only in tests that registered libTorvoCoatix.so.
    QWidget* window(CDlgProcessWindow& bar) { return bar.ProcessWindow().GetSafeHwnd(); }
    QStringList rows(CDlgProcessWindow& bar)
    {
        QStringList texts;
        const auto* events = window(bar)->findChild<QListWidget*>("events");
        for (int row = 0; row < events->count(); ++row)
            texts << events->item(row)->text();
        return texts;
    }
    // The edit field has no name of its own here; it is found as the line edit inside the widget
    // named "position".
    QLineEdit& position(CDlgProcessWindow& bar)
    {
        return *window(bar)->findChild<QWidget*>("position")->findChild<QLineEdit*>();
    }

    // Belongs to the fixture, so it outlives the bar, which is a local of the test and is given
    // this raw pointer.
    std::unique_ptr<text_editing_testing::FakeDocument> document;
};

TEST_F(ProcessWindowBar, TheSelectedPaintLShowsItsEventsAndNothingClearsThem)
{
    registerLibraries({"libTorvoCoatix.so"});
    load();
    auto bar = createBar();
    ASSERT_TRUE(window(*bar));
    bar->SetInstruction(paintLine, 2, document.get());
    EXPECT_EQ(rows(*bar), QStringList({"E2", "E5"}));
    EXPECT_EQ(position(*bar).text(), "150");
    // Empty text with index -1 stands for no selected instruction: the list must empty itself, and
    // no message may appear.
    bar->SetInstruction("", -1, document.get());
    EXPECT_TRUE(rows(*bar).isEmpty());
    EXPECT_TRUE(m_prompts.prompts().empty());
}

// Events given by the names of declared eventdata are listed with their values; an edit changes the declaration,
// and the PaintL line keeps the names.
TEST_F(ProcessWindowBar, NamedEventsAreListedAndAnEditChangesTheirDeclaration)
{
    registerLibraries({"libTorvoCoatix.so"});
    const std::string namedPaintLine = "    PaintL p10,v500\\E1:=evOn\\E2:=evOff,z10,tool0;";
    load("MODULE M\n  PERS eventdata evOn:=[1,-20,2];\n  PERS eventdata evOff:=[0,30,2];\n  PROC main()\n" +
         namedPaintLine + "\n  ENDPROC\nENDMODULE\n");
    // The numbers are not in the PaintL line but in the declarations at indexes 1 and 2, so the
    // model is made active before the instruction is handed over.
    document->parser.SetModelActive(1);
    auto bar = createBar();
    bar->SetInstruction(namedPaintLine, 4, document.get());
    EXPECT_EQ(rows(*bar), QStringList({"E1", "E2"}));
    EXPECT_EQ(position(*bar).text(), "-20");
    // Setting the text is enough to cause the write; no Return key or change of focus follows.
    // Only evOn changes, from -20 to -25, because it belongs to the first event, whose value the
    // field shows.
    position(*bar).setText("-25");
    EXPECT_EQ(line(1), "  PERS eventdata evOn:=[1,-25,2];");
    EXPECT_EQ(line(2), "  PERS eventdata evOff:=[0,30,2];");
    EXPECT_EQ(line(4), namedPaintLine);
}

TEST_F(ProcessWindowBar, AnEditReplacesExactlyTheStoredLine)
{
    registerLibraries({"libTorvoCoatix.so"});
    load();
    auto bar = createBar();
    bar->SetInstruction(paintLine, 2, document.get());
    // Only 150 turns into 175 within the line. The neighbours at indexes 1 and 3 and the count of
    // 7 show that nothing was inserted, removed or shifted.
    position(*bar).setText("175");
    EXPECT_EQ(line(1), "  PROC main()");
    EXPECT_EQ(line(2), "    PaintL p10,v500\\E2:=[0,175,3]\\E5:=[1,200,4],z10,tool0;");
    EXPECT_EQ(line(3), "    MoveL p20,v500,z10,tool0;");
    EXPECT_EQ(document->parser.GetLineCount(), 7);
}

// A read-only text refuses the line the window would write: the window shows the instruction but takes no edit,
// and a writable one takes edits again.
TEST_F(ProcessWindowBar, ForAReadOnlyTextTheWindowShowsTheInstructionButTakesNoEdit)
{
    registerLibraries({"libTorvoCoatix.so"});
    load();
    auto bar = createBar();
    ASSERT_EQ(document->textpane.GetSourceDocument()->SetReadOnly(VARIANT_TRUE), S_OK);
    bar->SetInstruction(paintLine, 2, document.get());
    EXPECT_EQ(rows(*bar), QStringList({"E2", "E5"}));
    EXPECT_FALSE(window(*bar)->isEnabled());

    // The instruction is set again after the text becomes writable, and the window is checked only
    // after that call.
    ASSERT_EQ(document->textpane.GetSourceDocument()->SetReadOnly(VARIANT_FALSE), S_OK);
    bar->SetInstruction(paintLine, 2, document.get());
    EXPECT_TRUE(window(*bar)->isEnabled());
}

TEST_F(ProcessWindowBar, NoLineIsWrittenAfterTheDocumentClosedOrWithALineBreak)
{
    registerLibraries({"libTorvoCoatix.so"});
    load();
    auto bar = createBar();
    bar->SetInstruction(paintLine, 2, document.get());
    // The line break would turn one stored line into two and shift the indexes after it, so the
    // whole text is refused, not cut at the break.
    bar->ReplaceLine(u"    PaintL p10,v500,z10,tool0;\r\n    Stop;");
    EXPECT_EQ(line(2), paintLine);
    bar->SetInstruction("", 0, nullptr);
    bar->ReplaceLine(u"    PaintL p10,v500,z10,tool0;");
    EXPECT_EQ(line(2), paintLine);
}

TEST_F(ProcessWindowBar, AnUnregisteredProcessWindowLeavesTheBarEmpty)
{
    load();
    auto bar = createBar();
    // Without libTorvoCoatix.so there is no window, yet SetInstruction must still be callable and
    // must not raise a message.
    EXPECT_EQ(window(*bar), nullptr);
    bar->SetInstruction(paintLine, 2, document.get());
    EXPECT_TRUE(m_prompts.prompts().empty());
}

TEST_F(ProcessWindowBar, AMissingObjectModelIsReportedOnce)
{
    registerLibraries({"libTorvoCoatix.so"});
    // Takes back one of the registrations made in the constructor, so that the process window is
    // present and only the object model is missing.
    EXPECT_EQ(testing_support::ComponentRegistration::run(
                  {(programFolder / "kvregsvr").string(), "-u", (programFolder / "libTorvoLomar.so").string()}),
              0);
    // The answer must be queued before createBar, because the message appears while the bar is
    // being created.
    m_prompts.answerMessageBox(1);
    auto bar = createBar();
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].text, "TorvoLomar.dll not correct registered.");
    EXPECT_EQ(m_prompts.prompts()[0].caption, "Error");
}

} // namespace

} // namespace kelvanetest
