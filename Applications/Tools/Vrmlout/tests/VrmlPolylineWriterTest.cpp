/*
 * Checks the scene text and the written file for small point lists given as text. Some tests
 * search the scene for single fragments and their order, one compares a whole file with a stored
 * scene, and the rest cover the count returned by WriteVrml and what is left on disk when there is
 * little or nothing to draw.
 */
#include "Applications/Tools/Vrmlout/VrmlPolylineWriter.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vrmlout {
namespace {

// Header and footer are spelled out again here, apart from the writer's own constants, so that a
// change to those makes the tests fail.
const std::string kHeader = "#VRML V2.0 utf8\n\n\n Collision {\n  children \n  Group {\n\t children [ \n";
const std::string kFooter = "]\n  }\n  collide FALSE\n \n}\n\n";

// The result of Load is not checked here; a list that did not load shows up in the expectations of
// the caller.
CWorkPieceData pointsOf(const std::string& lines)
{
    std::istringstream file(lines);
    CWorkPieceData points;
    points.Load(file);
    return points;
}

std::string fileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(VrmlPolylineWriter, ThreePointsGiveTwoShapesSharingOneMaterial)
{
    const std::string scene = VrmlPolylineWriter::SceneText(pointsOf("0 0 0 0\n1000 0 0 0\n1000 1000 0 0\n"));
    const std::size_t first = scene.find("point [ 0 0 0 ,\n\t\t\t\t1 0 0 ]");
    const std::size_t second = scene.find("point [ 1 0 0 ,\n\t\t\t\t1 1 0 ]");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    // The positions prove the order: the material is defined before the first segment and not
    // again after it, its reuse lies between the two segments, and no third shape follows.
    EXPECT_LT(scene.find("DEF _Color Material"), first);
    EXPECT_EQ(scene.find("DEF _Color Material", first), std::string::npos);
    EXPECT_GT(scene.find("USE _Color"), first);
    EXPECT_LT(scene.find("USE _Color"), second);
    EXPECT_EQ(scene.find("Shape", second), std::string::npos);
}

TEST(VrmlPolylineWriter, CommentsAndFlaggedPointsMatchTheGoldenScene)
{
    testing_support::TemporaryFolder folder;
    CWorkPieceData points;
    ASSERT_TRUE(points.LoadFile(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA) + "/outline_with_comments.wpo"));
    const std::filesystem::path target = folder.path() / "outline.wrl";

    // The 7 counts the entries of the list, comment lines included, not the segments drawn.
    EXPECT_EQ(VrmlPolylineWriter::WriteVrml(points, target), 7);
    const std::string written = fileText(target);
    EXPECT_EQ(written, fileText(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA) + "/outline_with_comments.wrl"));
    EXPECT_EQ(written.substr(0, kHeader.size()), kHeader);
    EXPECT_EQ(written.substr(written.size() - kFooter.size()), kFooter);
}

// 0.01 becomes 0.00001 in metres, where %G changes to exponent form. The exponent must have three
// digits, 1E-005, where the C library on Linux would give 1E-05.
TEST(VrmlPolylineWriter, SmallValuesInMetresKeepTheirWindowsExponent)
{
    const std::string scene = VrmlPolylineWriter::SceneText(pointsOf("0.5 0 0 0\n0.01 0 0 0\n"));
    EXPECT_NE(scene.find("point [ 0.0005 0 0 ,\n\t\t\t\t1E-005 0 0 ]"), std::string::npos);
}

// Both later points are flagged, so nothing is joined and the header is followed directly by the
// footer. The result is still 3, because it counts entries.
TEST(VrmlPolylineWriter, OnlyFlaggedPointsAfterTheFirstGiveAnEmptyGroup)
{
    testing_support::TemporaryFolder folder;
    const std::filesystem::path target = folder.path() / "empty.wrl";
    EXPECT_EQ(VrmlPolylineWriter::WriteVrml(pointsOf("0 0 0 0\n1 0 0 1\n2 0 0 1\n"), target), 3);
    EXPECT_EQ(fileText(target), kHeader + kFooter);
}

TEST(VrmlPolylineWriter, FewerThanTwoEntriesLeaveAnEmptyFile)
{
    testing_support::TemporaryFolder folder;
    const std::filesystem::path target = folder.path() / "one.wrl";
    {
        // The old content makes the difference between a file that was emptied and one that was
        // left alone.
        std::ofstream old(target);
        old << "old scene";
    }
    EXPECT_EQ(VrmlPolylineWriter::WriteVrml(pointsOf("1 2 3 0\n"), target), 0);
    ASSERT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(std::filesystem::file_size(target), 0U);
}

// The writer reports the failure and does not create the folder.
TEST(VrmlPolylineWriter, AMissingTargetFolderGivesZero)
{
    testing_support::TemporaryFolder folder;
    EXPECT_EQ(VrmlPolylineWriter::WriteVrml(pointsOf("0 0 0 0\n1 0 0 0\n"), folder.path() / "missing" / "a.wrl"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

} // namespace
} // namespace vrmlout
