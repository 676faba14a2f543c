#include "Applications/Kelvane/model/CLomarParser.h"
#include "Applications/Kelvane/shell/CKelvaneView.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/IKelvaneTextDocument.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CommandIds.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kelvanetest {

namespace {

const std::filesystem::path doorProgram = std::filesystem::path(KELVANE_EXAMPLES) / "painting" / "DOOR.PRG";

std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class KelvaneProgramWindow : public ShellFixture {
protected:
    void SetUp() override { registerComponents(); }
};

TEST_F(KelvaneProgramWindow, TheProgramOfTheCommandLineOpensInTheTextViewAndSavesOnlyTheEditedLine)
{
    const std::string original = readBytes(doorProgram);
    const std::string program = writeFile("DOOR.PRG");
    std::ofstream(program, std::ios::binary) << original;
    ASSERT_TRUE(initInstance({program}));
    kelvane::CMainFrame& frame = *m_app->mainFrame();
    platform::app::CDocument* document = frame.GetActiveDocument();
    ASSERT_NE(document, nullptr);
    auto* textDocument = dynamic_cast<kelvane::IKelvaneTextDocument*>(document);
    ASSERT_NE(textDocument, nullptr);
    EXPECT_EQ(textDocument->GetPathName(), program);
    EXPECT_NE(dynamic_cast<const kelvane::CKelvaneView*>(frame.GetActiveView()), nullptr);
    EXPECT_EQ(textDocument->GetParser().GetProgram().GetRobtargetCount(), 8);

    frame.resize(1000, 700);
    frame.MDIGetActive()->showMaximized();
    processEvents();
    const QPixmap shot = frame.grab();
    EXPECT_FALSE(shot.isNull());
    shot.save(QString::fromStdString((std::filesystem::path(KELVANE_PROGRAM_FOLDER).parent_path() / "Testing" /
                                      "KelvaneProgramWindow.png")
                                         .string()));

    textDocument->ReplaceProgramLine(5, "MODULE DOORS");
    textDocument->UpdateModifiedFlag();
    EXPECT_EQ(document->GetTitle(), program + " *");
    EXPECT_TRUE(frame.routeCommand(platform::app::ID_FILE_SAVE));
    const std::size_t at = original.find("MODULE DOOR\r\n");
    EXPECT_EQ(readBytes(program), original.substr(0, at) + "MODULE DOORS" + original.substr(at + 11));
    EXPECT_EQ(document->GetTitle(), program);
}

TEST_F(KelvaneProgramWindow, UnderReadOnlyTheTitleSaysSo)
{
    const std::string program = writeFile("DOOR.PRG");
    std::ofstream(program, std::ios::binary) << readBytes(doorProgram);
    ASSERT_TRUE(initInstance({"/R", program}));
    platform::app::CDocument* document = m_app->mainFrame()->GetActiveDocument();
    ASSERT_NE(document, nullptr);

    dynamic_cast<kelvane::IKelvaneTextDocument&>(*document).UpdateModifiedFlag();

    EXPECT_EQ(document->GetTitle(), program + " (Read Only)");
}

} // namespace

} // namespace kelvanetest
