#include "Applications/Tools/Vistagen/DxfWorkpieceReader.h"
#include "Applications/Tools/Vistagen/tests/ManySplineDrawing.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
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

} // namespace
} // namespace vistagentest
