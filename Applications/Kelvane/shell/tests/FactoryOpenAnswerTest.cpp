// The program a factory-open answer names opens in the editor its data asks for; the graphic window needs
// OpenGL, so these cases run under a virtual X server.

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"

#include <QMdiArea>

#include <gtest/gtest.h>

namespace kelvanetest {

namespace {

// Each case hands the main frame a program file and the data string of a factory-open answer, then
// checks how many MDI windows are open and which path and workpiece count the active document has.
// The application starts once and the cases share it, so each one ends by closing its documents.
// Components have to be registered before the application starts, which is why SetUp does it.
class FactoryOpenAnswer : public ShellFixture {
protected:
    void SetUp() override { registerComponents(); }
};

} // namespace

TEST_F(FactoryOpenAnswer, OpensTheEditorItsDataNames)
{
    writeFile("workpieces/part.wrl", "#VRML V2.0 utf8\nShape { geometry Box { size 1 1 1 } }\n");
    const std::string part = (m_folder.path() / "workpieces" / "part.wrl").string() + "/0,0,0,0,0,0,100";
    struct Case {
        const char* label;
        std::string data;
        int windows;
        int workpieces;
    };
    // Only an XML Program element whose Editor is Graphics, in upper or lower case, gives the
    // second window and loads the workpiece. The data "Editor=Graphics" holds the right words but
    // is not XML, so it ends like no data at all, with one window and no workpiece.
    const Case cases[] = {
        {"graphics in other case",
         "<Program Alias=\"A\" Editor=\"gRaPhIcS\"><Workpieces>" + part + "</Workpieces></Program>", 2, 1},
        {"no editor", "<Program Alias=\"A\"><Workpieces>" + part + "</Workpieces></Program>", 1, 0},
        {"not XML", "Editor=Graphics", 1, 0},
        {"text", "<Program Editor=\"Text\"/>", 1, 0},
        {"no data", "", 1, 0},
    };
    ASSERT_TRUE(initInstance());
    kelvane::CMainFrame& frame = *m_app->mainFrame();
    int number = 0;
    for (const Case& test : cases) {
        // The counter gives every case its own file, P1.PRG to P5.PRG, so the path check below
        // cannot be met by a document left from an earlier case.
        const std::string file = writeFile("P" + std::to_string(++number) + ".PRG",
                                           "MODULE M\r\nPROC Main()\r\n  WaitTime 1;\r\nENDPROC\r\nENDMODULE\r\n");
        frame.OpenFactoryOpenAnswer(file, test.data);
        processEvents();
        EXPECT_EQ(frame.mdiArea()->subWindowList().size(), test.windows) << test.label;
        auto* document = dynamic_cast<kelvane::CKelvaneDoc*>(frame.GetActiveDocument());
        ASSERT_NE(document, nullptr) << test.label;
        EXPECT_EQ(document->GetPathName(), file) << test.label;
        EXPECT_EQ(document->GetWorkpieceCount(), test.workpieces) << test.label;
        // The window counts are absolute, so the next case has to begin with none open.
        m_app->OnCloseAll();
        processEvents();
    }
}

} // namespace kelvanetest
