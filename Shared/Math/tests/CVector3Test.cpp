/*
 * Checks vector arithmetic, normalising and the three axis rotations against values worked by
 * hand. The division case also goes through the process-wide error handler, which it resets
 * afterwards.
 */
#include "Shared/Math/CVector3.h"
#include "Shared/Math/MathErrorReporter.h"

#include <numbers>
#include <string>

#include <gtest/gtest.h>

using kvmath::CVector3;
using kvmath::MathErrorReporter;

namespace {

void ExpectComponents(const CVector3& actual, double x, double y, double z)
{
    EXPECT_NEAR(actual.GetX(), x, 1e-12);
    EXPECT_NEAR(actual.GetY(), y, 1e-12);
    EXPECT_NEAR(actual.GetZ(), z, 1e-12);
}

} // namespace

TEST(CVector3, NormalizeReturnsTheOldLengthAndFallsBackToX)
{
    CVector3 zero;
    EXPECT_EQ(zero.Normalize(), 0.0);
    // A zero vector has no direction, so the result is the unit X vector while the returned length
    // is still 0.
    ExpectComponents(zero, 1, 0, 0);

    CVector3 vector(0, 3, 4);
    EXPECT_EQ(vector.Normalize(), 5.0);
    ExpectComponents(vector, 0, 0.6, 0.8);
}

TEST(CVector3, DivisionByZeroIsReportedAndKeepsTheVector)
{
    std::string reported;
    MathErrorReporter::setHandler([&](std::string_view text) { reported = text; });
    ExpectComponents(CVector3(1, 2, 3) / 0.0, 1, 2, 3);
    // The handler refers to the local string and must not outlive it.
    MathErrorReporter::setHandler({});
    EXPECT_EQ(reported, "Division by zero.");
    ExpectComponents(CVector3(2, 4, 6) / 2.0, 1, 2, 3);
}

TEST(CVector3, ArithmeticAndCrossProduct)
{
    CVector3 sum = CVector3(1, 2, 3) + CVector3(1, 1, 1);
    sum -= CVector3(0, 0, 1);
    sum *= 2.0;
    // (2, 3, 4) less (0, 0, 1) is (2, 3, 3), doubled to (4, 6, 6).
    ExpectComponents(sum, 4, 6, 6);
    EXPECT_EQ(CVector3(1, 2, 3).Dot(CVector3(4, 5, 6)), 32.0);

    CVector3 cross;
    ExpectComponents(cross.Cross(CVector3(1, 0, 0), CVector3(0, 1, 0)), 0, 0, 1);
}

// Positive quarter turns take X to Y about Z, Y to Z about X, and Z to X about Y.
TEST(CVector3, RotationsAreRightHanded)
{
    const double quarter = std::numbers::pi / 2;
    CVector3 aboutZ(1, 0, 0);
    aboutZ.RotateZ(quarter);
    ExpectComponents(aboutZ, 0, 1, 0);

    CVector3 aboutX(0, 1, 0);
    aboutX.RotateX(quarter);
    ExpectComponents(aboutX, 0, 0, 1);

    CVector3 aboutY(0, 0, 1);
    aboutY.RotateY(quarter);
    ExpectComponents(aboutY, 1, 0, 0);
}
