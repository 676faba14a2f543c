/*
 * Sends the VRML export command to a graphic view with a scripted save dialog and reads the chosen
 * file back. Both tests first put an older file under that name, so a replaced file can be told
 * from an untouched one.
 */
#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/scene/tests/GraphicWindowFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kelvanetest {

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

using KelvaneVrmlExport = KelvaneGraphicWindow;

TEST_F(KelvaneVrmlExport, TheSceneIsWrittenAsVrml2AndTheProgramStaysUnmodified)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    const std::string exported = writeFile("scene.wrl", "an older export");
    m_prompts.answerSaveFileDialog(exported);

    view.routeCommand(kelvane::ID_EXPORT_VRML);

    const std::string text = ReadText(exported);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // header as a prefix.
    EXPECT_EQ(text.rfind("#VRML V2.0 utf8\n", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("IndexedLineSet"), std::string::npos);
    EXPECT_FALSE(m_document->IsModified());
}

TEST_F(KelvaneVrmlExport, AFailedExportSaysSoAndKeepsTheOlderFile)
{
    kelvane::CLomarGraphicView& view = OpenOn("two_movel.prg");
    const std::string exported = writeFile("scene.wrl", "an older export");
    // Taking the write permission away is what makes the export fail; the read bits stay so that
    // ReadText can still compare the content.
    std::filesystem::permissions(exported, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    m_prompts.answerSaveFileDialog(exported);
    m_prompts.answerMessageBox(IDOK);

    view.routeCommand(kelvane::ID_EXPORT_VRML);

    EXPECT_EQ(ReadText(exported), "an older export");
    ASSERT_FALSE(m_prompts.prompts().empty());
    EXPECT_EQ(m_prompts.prompts().back().caption, "Error");
    EXPECT_NE(m_prompts.prompts().back().text.find(exported), std::string::npos);
}

} // namespace

} // namespace kelvanetest
