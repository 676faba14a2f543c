#include "Applications/Tools/Vistagen/DxfWorkpieceReader.h"
#include "Applications/Tools/Vistagen/tests/ManySplineDrawing.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vistagentest {
namespace {

using vistagen::DxfReadProgress;
using vistagen::DxfWorkpieceReader;

constexpr int maxFaces = 10;

TEST(DxfReadTest, ProgressIsToldThroughBothPassesAndAStopEndsTheReadAtItsNextReport)
{
    const testing_support::TemporaryFolder folder;
    // Some hundred thousand groups: many reports in each pass.
    const std::string path = folder.write("splines.dxf", manySplineDrawing(20000, true)).string();

    std::vector<double> told;
    DxfReadProgress watched([&](double done) {
        told.push_back(done);
        return true;
    });
    std::string reason;
    const auto faces = DxfWorkpieceReader::readFaces(path, maxFaces, reason, watched);
    ASSERT_TRUE(faces) << reason;
    EXPECT_EQ(faces->indices.size(), 4u);
    ASSERT_GT(told.size(), 10u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_LT(told.front(), 0.5);
    EXPECT_GT(told.back(), 0.5);
    EXPECT_LE(told.back(), 1.0);

    for (const double stopAt : {0.0, 0.5}) {
        int reports = 0;
        DxfReadProgress stopping([&](double done) {
            ++reports;
            return done < stopAt;
        });
        reason.clear();
        EXPECT_FALSE(DxfWorkpieceReader::readFaces(path, maxFaces, reason, stopping)) << stopAt;
        EXPECT_EQ(reason, DxfWorkpieceReader::cancelledReason) << stopAt;
        EXPECT_TRUE(stopping.stopped()) << stopAt;
        // The same reports as the whole read up to the one that said stop, and none after it.
        EXPECT_EQ(reports, std::count_if(told.begin(), told.end(), [&](double done) { return done < stopAt; }) + 1)
            << stopAt;
    }
}

// The fuzz target's seed drawings are real files of every entity the reader meets: each but the damaged ones
// (and the inputs of the target's generator) is taken with its faces, so that a reader refusing complete drawings is seen in the ordinary tests too.
TEST(DxfReadTest, EverySeedDrawingButTheDamagedOnesIsTakenWithItsFaces)
{
    const struct {
        const char* seed;
        std::size_t faces;
        const char* refusal;
    } cases[] = {
        {"hatch", 1, nullptr},
        {"leader", 1, nullptr},
        {"lwpolyline", 1, nullptr},
        {"one_face", 1, nullptr},
        {"polyline", 1, nullptr},
        {"spline", 1, nullptr},
        {"two_faces", 2, nullptr},
        // Inputs of the fuzz target's own drawing generator, no drawings themselves.
        {"generates_three_faces", 0, "it is neither an Inventor nor a VRML file, nor a complete DXF file."},
        {"generates_two_triangles", 0, "it is neither an Inventor nor a VRML file, nor a complete DXF file."},
        {"huge_corner", 0, "a face of the DXF file has a corner that is no number or too large."},
        {"huge_spline_count", 0,
         "a SPLINE of the DXF file announces a count of 533137521 (group 74) that the file cannot hold."},
    };
    std::set<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(KELVANE_DXF_SEEDS))
        seeds.insert(entry.path().filename().string());
    EXPECT_EQ(seeds.size(), std::size(cases)) << "a seed without its expected result here";

    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.seed);
        EXPECT_EQ(seeds.count(expected.seed), 1u);
        std::string reason;
        DxfReadProgress unwatched;
        const auto faces = DxfWorkpieceReader::readFaces(std::string(KELVANE_DXF_SEEDS) + "/" + expected.seed,
                                                         maxFaces, reason, unwatched);
        if (expected.refusal) {
            EXPECT_FALSE(faces);
            EXPECT_EQ(reason, expected.refusal);
            continue;
        }
        ASSERT_TRUE(faces) << reason;
        EXPECT_EQ(std::count(faces->indices.begin(), faces->indices.end(), -1), long(expected.faces));
    }
}

} // namespace
} // namespace vistagentest
