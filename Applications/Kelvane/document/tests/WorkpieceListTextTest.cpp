/*
 * Checks how a scene's workpieces are written to one line of text and placed again from it. Items
 * are separated by "|", and each holds a path, a "/" and seven numbers, of which the first three
 * are the translation and the last is the scale. The fixture supplies a folder, a scene and
 * scripted prompts to the tests that load files, while the path and number helpers are tested
 * without it.
 */
#include "Applications/Kelvane/document/WorkpieceListText.h"
#include "Applications/Kelvane/scene/tests/TestSceneDocument.h"
#include "Platform/Files/WindowsPath.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <Inventor/nodes/SoTransform.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kelvane::WorkpieceListText;

constexpr char kBox[] = "#VRML V2.0 utf8\nShape { geometry Box { size 0.4 0.2 0.2 } }\n";

class WorkpieceListTextTest : public ::testing::Test {
protected:
    // Placed here, the check runs after each test of the fixture, also after one that stopped at a
    // failed ASSERT.
    void TearDown() override { EXPECT_TRUE(m_prompts.faults().empty()); }

    std::string Folder() const { return m_workpieces.path().string(); }

    // Declared first, so it is constructed before the scene and destroyed after it.
    platform::ScriptedPromptService m_prompts;
    testing_support::TemporaryFolder m_workpieces;
    scene_test::TestSceneDocument m_scene;
};

TEST_F(WorkpieceListTextTest, AWorkpieceInTheFolderIsWrittenByItsNameAndEveryCopyWithThePlainName)
{
    const std::string part = m_workpieces.write("part.wrl", kBox).string();
    ASSERT_EQ(m_scene.AddWorkpiece(part), 1);
    // Adding the same file again makes a second workpiece, told apart by the suffix " (1)" that
    // the calls below use as its key. The written list drops that suffix.
    ASSERT_EQ(m_scene.AddWorkpiece(part), 1);
    kvmath::CTransformationMatrix moved;
    moved.SetTranslationXYZ(1500, -20.5, 0);
    ASSERT_EQ(m_scene.SetWorkpieceTransform(part + " (1)", moved), 1);
    ASSERT_EQ(m_scene.SetWorkpieceScale(part + " (1)", 50), 1);

    // The first copy was never moved or scaled, so its item shows the defaults: zeros and a scale
    // of 100.
    EXPECT_EQ(WorkpieceListText::GetWorkpieceListText(m_scene, Folder()),
              "part.wrl/0,0,0,0,0,0,100|part.wrl/1500,-20.5,0,0,0,0,50");
}

TEST_F(WorkpieceListTextTest, TheListTextLoadsBackToTheSamePlacesFromTheFolder)
{
    m_workpieces.write("part.wrl", kBox);
    m_workpieces.write("sub/fixture.wrl", kBox);
    // The list separates a subfolder with a backslash, while the scene's name for the same file,
    // checked below, has a slash.
    const std::string text = "part.wrl/0,0,0,0,0,0,100|sub\\fixture.wrl/1500,-20.5,0,0,0,1.5,50";
    WorkpieceListText::LoadWorkpiecesFromText(m_scene, text, Folder());
    ASSERT_EQ(m_scene.GetWorkpieceCount(), 2);
    EXPECT_EQ(m_scene.GetWorkpieceName(1), (m_workpieces.path() / "sub/fixture.wrl").string() + " (0)");
    EXPECT_EQ(WorkpieceListText::GetWorkpieceListText(m_scene, Folder()), text);
}

TEST_F(WorkpieceListTextTest, APathOutsideTheFolderIsWrittenInFullAndReadBackUnchanged)
{
    // A second temporary folder, so the part does not lie below the one passed to the list
    // functions.
    testing_support::TemporaryFolder elsewhere;
    const std::string part = elsewhere.write("part.wrl", kBox).string();
    ASSERT_EQ(m_scene.AddWorkpiece(part), 1);
    const std::string text = WorkpieceListText::GetWorkpieceListText(m_scene, Folder());
    EXPECT_EQ(text, platform::WindowsPath::toWindows(part) + "/0,0,0,0,0,0,100");

    // A new scene starts its copy numbers afresh, hence the suffix " (0)" again.
    scene_test::TestSceneDocument again;
    WorkpieceListText::LoadWorkpiecesFromText(again, text, Folder());
    EXPECT_EQ(again.GetWorkpieceName(0), part + " (0)");
}

TEST_F(WorkpieceListTextTest, IncompleteItemsPlaceWhatTheyCanAndFilesThatDoNotLoadAreSkipped)
{
    m_workpieces.write("part.wrl", kBox);
    m_prompts.answerMessageBox(IDOK);
    // Six separators' worth of odd input: two numbers only, an empty item, a name with blanks and
    // no numbers, a missing file, numbers that don't parse, and a trailing "|". An unreadable or
    // absent number takes its default but keeps its position, so "x,5," gives 0, 5, 0 and "abc"
    // gives scale 100.
    WorkpieceListText::LoadWorkpiecesFromText(
        m_scene, "part.wrl/100,200|| part.wrl |missing.wrl/1,2,3,0,0,0,100|part.wrl/x,5,,0,0,0,abc|", Folder());
    EXPECT_EQ(m_prompts.prompts().size(), 1u) << "the missing file is reported";
    ASSERT_EQ(m_scene.GetWorkpieceCount(), 3);
    const std::string part = (m_workpieces.path() / "part.wrl").string();
    const double expected[3][3] = {{100, 200, 0}, {0, 0, 0}, {0, 5, 0}};
    for (int index = 0; index < 3; ++index) {
        const std::string name = part + " (" + std::to_string(index) + ")";
        const std::unique_ptr<kvmath::CTransformationMatrix> placed = m_scene.GetWorkpieceTransform(name);
        ASSERT_NE(placed, nullptr) << name;
        double place[3];
        placed->GetTranslationXYZ(place[0], place[1], place[2]);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(place[axis], expected[index][axis], 1e-3) << name << " " << axis;
        EXPECT_DOUBLE_EQ(m_scene.GetWorkpieceScale(name), 100) << name;
    }
}

TEST(WorkpieceListText, RelativePathsAndNumberTokens)
{
    EXPECT_EQ(WorkpieceListText::MakeRelativePath("/cell/Parts/door.wrl", ""), "/cell/Parts/door.wrl");
    // The folder matches without regard to case or surrounding blanks, and with or without a
    // closing slash.
    EXPECT_EQ(WorkpieceListText::MakeRelativePath("/cell/Parts/door.wrl", " /cell/parts "), "door.wrl");
    EXPECT_EQ(WorkpieceListText::MakeRelativePath("/cell/Parts/sub/door.wrl", "/cell/parts/"), "sub/door.wrl");
    EXPECT_EQ(WorkpieceListText::MakeRelativePath("/other/door.wrl", "/cell/parts"), "/other/door.wrl");

    // Only a relative path is joined to the folder; one that starts with a separator or a drive
    // stands by itself.
    EXPECT_EQ(WorkpieceListText::ResolvePath("sub\\door.wrl", "/cell/parts"), "/cell/parts/sub/door.wrl");
    EXPECT_EQ(WorkpieceListText::ResolvePath("\\other\\door.wrl", "/cell/parts"), "/other/door.wrl");
    EXPECT_EQ(WorkpieceListText::ResolvePath("C:\\cell\\door.wrl", "/cell/parts"), "C:/cell/door.wrl");

    kvshared::CTokenString<char> list;
    WorkpieceListText::AddNumberToken(list, 0.5);
    // Numbers keep six significant digits and a three-digit exponent, so -1234567.5 becomes
    // -1.23457E+006; negative zero loses its sign.
    WorkpieceListText::AddNumberToken(list, 1e-5);
    WorkpieceListText::AddNumberToken(list, -1234567.5);
    WorkpieceListText::AddNumberToken(list, -0.0);
    EXPECT_EQ(list.GetText(), "0.5,1E-005,-1.23457E+006,0");
}

} // namespace
