// The links the application lends its documents reach whichever frame is the main window when they call: the
// documents are made before the main frame and may outlive it.

#include "Applications/Kelvane/shell/MainFrameRelay.h"

#include "Applications/Kelvane/document/tests/FakeTextEditingFrame.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CWinApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingMainWindow : public platform::app::CMDIFrameWnd, public text_editing_testing::FakeFrame {};

using MainFrameRelay = kelvanetest::ShellFixture;

TEST_F(MainFrameRelay, CallsReachTheMainWindowOfTheMomentAndWithoutOneGetTheAnswersOfNoFrame)
{
    platform::app::CWinApp app{"KelvaneShellTests"};
    kelvane::MainFrameRelay relay(app);
    relay.AddMessage("before the frame\r\n", false);
    relay.SetLogfileDays(12);
    relay.SearchText() = "MoveL";
    EXPECT_FALSE(relay.HasMainWindow());

    auto* window = new RecordingMainWindow();
    window->readOnly = true;
    window->logfileDays = 45;
    app.m_pMainWnd = window;
    relay.AddMessage("with the frame\r\n", false);
    EXPECT_TRUE(relay.HasMainWindow());
    EXPECT_TRUE(relay.IsReadOnly());
    EXPECT_EQ(relay.GetLogfileDays(), 45);
    EXPECT_EQ(relay.SearchText(), "");
    EXPECT_EQ(window->messages, std::vector<std::string>{"with the frame\r\n"});

    delete window;
    EXPECT_FALSE(relay.HasMainWindow());
    EXPECT_FALSE(relay.IsReadOnly());
    EXPECT_EQ(relay.GetLogfileDays(), 12) << "the program's own days, kept while there was a frame";
    EXPECT_EQ(relay.SearchText(), "MoveL");
}

} // namespace
