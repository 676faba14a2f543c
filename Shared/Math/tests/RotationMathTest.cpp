/*
 * Checks the conversions between matrices, quaternions and Euler angles, mostly by sending angles
 * to a quaternion and back. Half turns and the poles get cases of their own because the
 * conversions branch there. The remaining tests cover the matrix product and the small helpers on
 * value lists, including their failure results.
 */
#include "Shared/Math/RotationMath.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

using namespace kvmath;

namespace {

constexpr double kTolerance = 1e-12;
constexpr double kDegree = std::numbers::pi / 180.0;

void ExpectQuaternion(const double actual[4], double w, double x, double y, double z)
{
    EXPECT_NEAR(actual[0], w, kTolerance);
    EXPECT_NEAR(actual[1], x, kTolerance);
    EXPECT_NEAR(actual[2], y, kTolerance);
    EXPECT_NEAR(actual[3], z, kTolerance);
}

} // namespace

TEST(RotationMath, IdentityGivesTheUnitQuaternionAndZeroAngles)
{
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double quaternion[4];
    RotationMatrixToQuaternion(quaternion, identity);
    ExpectQuaternion(quaternion, 1, 0, 0, 0);

    double a, b, c;
    QuaternionToEulerAngles(quaternion, a, b, c);
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(c, 0.0);
}

// Each matrix has trace -1, so w is 0 and the general formula cannot supply the signs. The single
// 1 on the diagonal moves from X to Y to Z, which selects each branch of the switch in turn.
TEST(RotationMath, HalfTurnsTakeTheBranchOfTheLargestDiagonal)
{
    const struct {
        double rotation[9];
        double x, y, z;
    } cases[] = {
        {{1, 0, 0, 0, -1, 0, 0, 0, -1}, 1, 0, 0},
        {{-1, 0, 0, 0, 1, 0, 0, 0, -1}, 0, 1, 0},
        {{-1, 0, 0, 0, -1, 0, 0, 0, 1}, 0, 0, 1},
    };
    for (const auto& c : cases) {
        double quaternion[4];
        RotationMatrixToQuaternion(quaternion, c.rotation);
        ExpectQuaternion(quaternion, 0, c.x, c.y, c.z);
    }
}

TEST(RotationMath, EulerAnglesSurviveTheQuaternionAwayFromThePoles)
{
    // The middle angle has to stay inside ±90° for the same three angles to come back. -89° is
    // still about 0.017 radians from the pole, well outside the 0.0001 limit.
    const double angles[][3] = {{10, 20, 30}, {-170, 45, 90}, {0, -89, 0}, {120, 0, -60}};
    for (const auto& angle : angles) {
        double quaternion[4];
        EulerAnglesToQuaternion(quaternion, angle[0] * kDegree, angle[1] * kDegree, angle[2] * kDegree);
        // The quaternion is computed from the matrix, which fixes the sign that q and -q leave
        // open.
        EXPECT_GE(quaternion[0], 0.0);
        double a, b, c;
        QuaternionToEulerAngles(quaternion, a, b, c);
        EXPECT_NEAR(a / kDegree, angle[0], 1e-9);
        EXPECT_NEAR(b / kDegree, angle[1], 1e-9);
        EXPECT_NEAR(c / kDegree, angle[2], 1e-9);
    }
}

TEST(RotationMath, AtThePolesTheTurnAboutZGoesToX)
{
    for (double sign : {1.0, -1.0}) {
        double quaternion[4];
        // The 30° about Z come back in c, as -30° at the upper pole and +30° at the lower one.
        EulerAnglesToQuaternion(quaternion, 30 * kDegree, sign * 90 * kDegree, 0);
        double rotation[9];
        QuaternionToRotationMatrix(quaternion, rotation);
        double a, b, c;
        QuaternionToEulerAngles(quaternion, a, b, c);
        EXPECT_EQ(a, 0.0);
        EXPECT_NEAR(b, sign * std::numbers::pi / 2, 1e-6);
        // The expected angle is read from a matrix expanded from the same quaternion, so both
        // sides start from identical rounded values.
        EXPECT_DOUBLE_EQ(c, sign * std::atan2(rotation[1], rotation[4]));
    }
}

TEST(RotationMath, TenDegreesAboutYAsTheOperationsLibraryWritesIt)
{
    double quaternion[4];
    EulerAnglesToQuaternion(quaternion, 0, 10 * kDegree, 0);
    // Half of the 10° enters the quaternion: cos 5° = 0.996195 and sin 5° = 0.0871557.
    EXPECT_NEAR(quaternion[0], 0.996195, 1e-6);
    EXPECT_NEAR(quaternion[1], 0.0, kTolerance);
    EXPECT_NEAR(quaternion[2], 0.0871557, 1e-7);
    EXPECT_NEAR(quaternion[3], 0.0, kTolerance);
}

TEST(RotationMath, MatrixProductComposesRotations)
{
    double first[9], second[9], product[9], expected[9];
    EulerAnglesToRotationMatrix(first, 0.3, 0, 0);
    EulerAnglesToRotationMatrix(second, 0.4, 0, 0);
    MultiplyRotationMatrices(first, second, product);
    // Turns about the same axis add up: 0.3 + 0.4 = 0.7.
    EulerAnglesToRotationMatrix(expected, 0.7, 0, 0);
    for (int index = 0; index < 9; ++index)
        EXPECT_NEAR(product[index], expected[index], kTolerance);
}

TEST(RotationMath, ValueListHelpersReportFailureByMinusOne)
{
    const double maxima[] = {3, 5, 5};
    // Indexes 1 and 2 both hold 5, and the earlier one is returned.
    EXPECT_EQ(IndexOfMaximum(maxima, 3), 1);
    EXPECT_EQ(IndexOfMaximum(maxima, 0), -1);
    EXPECT_EQ(NormOfValues(maxima, 0), -1.0);

    // The norm 0.0005 is below the 0.001 limit, so the values must come back undivided.
    double tiny[] = {0.0005, 0, 0, 0};
    EXPECT_EQ(NormalizeValues(tiny, 4), -1.0);
    EXPECT_EQ(tiny[0], 0.0005);

    double two[] = {2, 0, 0, 0};
    EXPECT_EQ(NormalizeValues(two, 4), 2.0);
    EXPECT_EQ(two[0], 1.0);
    EXPECT_EQ(AbsoluteValue(-2.5), 2.5);
}
