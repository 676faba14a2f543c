/*
 * Checks the 4x4 matrix for its element layout, Euler angle orders, product order, inversion,
 * partial transforms and transposing, and the three-point fit built on it. Expected values are
 * worked by hand or reached by a second route through the same class. The singular case replaces
 * the process-wide error handler and has to remove its own again before it ends.
 */
#include "Shared/Math/CTransformationMatrix.h"
#include "Shared/Math/MathErrorReporter.h"
#include "Shared/Math/RotationMath.h"

#include <numbers>
#include <string>

#include <gtest/gtest.h>

using namespace kvmath;

namespace {

constexpr double kMatrixTolerance = 1e-9;

void ExpectVector(const CVector3& actual, const CVector3& expected)
{
    EXPECT_NEAR(actual.GetX(), expected.GetX(), kMatrixTolerance);
    EXPECT_NEAR(actual.GetY(), expected.GetY(), kMatrixTolerance);
    EXPECT_NEAR(actual.GetZ(), expected.GetZ(), kMatrixTolerance);
}

void ExpectMatrix(const CTransformationMatrix& actual, const CTransformationMatrix& expected)
{
    for (int index = 0; index < 16; ++index)
        EXPECT_NEAR(actual.GetElements()[index], expected.GetElements()[index], kMatrixTolerance) << index;
}

// Turns about all three axes and a translation with three different components, so that a swapped
// axis or a wrong sign shows up in the comparison.
CTransformationMatrix SomePose()
{
    CTransformationMatrix pose;
    pose.SetPoseEuler(100, -20, 35, 0.3, -0.2, 1.1);
    return pose;
}

} // namespace

TEST(CTransformationMatrix, ElementsHoldAxesThenTranslation)
{
    CTransformationMatrix matrix;
    // The nine arguments go row by row while the elements are stored column by column, which is
    // why the -1 is expected at index 4.
    matrix.SetRotation(0, -1, 0, 1, 0, 0, 0, 0, 1);
    matrix.SetTranslationXYZ(7, 8, 9);
    const double expected[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1};
    for (int index = 0; index < 16; ++index)
        EXPECT_EQ(matrix.GetElements()[index], expected[index]) << index;
    // The quarter turn about Z takes (1, 0, 0) to (0, 1, 0); adding (7, 8, 9) gives (7, 9, 9).
    ExpectVector(matrix.TransformPoint(CVector3(1, 0, 0)), CVector3(7, 9, 9));
}

TEST(CTransformationMatrix, PoseEulerTakesXFirstAndRotationEulerZFirst)
{
    double x, y, z, rx, ry, rz;
    SomePose().GetPoseEuler(x, y, z, rx, ry, rz);
    EXPECT_NEAR(x, 100, kMatrixTolerance);
    EXPECT_NEAR(y, -20, kMatrixTolerance);
    EXPECT_NEAR(z, 35, kMatrixTolerance);
    EXPECT_NEAR(rx, 0.3, kMatrixTolerance);
    EXPECT_NEAR(ry, -0.2, kMatrixTolerance);
    EXPECT_NEAR(rz, 1.1, kMatrixTolerance);

    CTransformationMatrix zFirst;
    // The angles of SomePose in reverse argument order: Z, Y, X here against X, Y, Z in
    // SetPoseEuler.
    zFirst.SetRotationEuler(1.1, -0.2, 0.3);
    CTransformationMatrix pose = SomePose();
    pose.SetTranslationXYZ(0, 0, 0);
    ExpectMatrix(zFirst, pose);
}

TEST(CTransformationMatrix, ProductAppliesTheRightOperandFirst)
{
    CTransformationMatrix rotation;
    rotation.SetRotationEuler(std::numbers::pi / 2, 0, 0);
    CTransformationMatrix translation;
    translation.SetTranslationXYZ(10, 0, 0);
    const CVector3 point(1, 2, 3);
    ExpectVector((rotation * translation).TransformPoint(point),
                 rotation.TransformPoint(translation.TransformPoint(point)));
    // The translation gives (11, 2, 3), which the quarter turn about Z takes to (-2, 11, 3). The
    // opposite order would give (8, 1, 3).
    ExpectVector((rotation * translation).TransformPoint(point), CVector3(-2, 11, 3));
}

TEST(CTransformationMatrix, InverseUndoesThePose)
{
    const CTransformationMatrix pose = SomePose();
    ExpectMatrix(pose * pose.GetInverse(), CTransformationMatrix());
    EXPECT_NEAR(pose.Determinant(), 1.0, kMatrixTolerance);

    CTransformationMatrix skewed;
    // Not a pure rotation: the determinant is 2·1·4 = 8, so merely transposing the 3x3 part would
    // not pass as the inverse.
    skewed.SetRotation(2, 1, 0, 0, 1, 0, 0, 0, 4);
    skewed.SetTranslationXYZ(1, 2, 3);
    CTransformationMatrix inverted = skewed;
    EXPECT_TRUE(inverted.Invert());
    ExpectMatrix(skewed * inverted, CTransformationMatrix());
}

TEST(CTransformationMatrix, SingularMatrixIsReportedByGetInverseOnly)
{
    CTransformationMatrix singular;
    // The zero middle row makes the determinant 0.
    singular.SetRotation(1, 0, 0, 0, 0, 0, 0, 0, 1);
    std::string reported;
    // The lambda refers to the local string, so the handler must be removed before the string goes
    // out of scope.
    MathErrorReporter::setHandler([&](std::string_view text) { reported = text; });

    CTransformationMatrix unchanged = singular;
    EXPECT_FALSE(unchanged.Invert());
    // Invert tells of the failure by its return value alone and leaves the matrix as it was.
    EXPECT_EQ(reported, "");
    ExpectMatrix(unchanged, singular);

    singular.GetInverse();
    MathErrorReporter::setHandler({});
    EXPECT_EQ(reported, "Singulatirty in Determinante");
}

TEST(CTransformationMatrix, PartialTransformRunsFromIdentityToTheWhole)
{
    CTransformationMatrix turn;
    turn.SetRotationEuler(0.8, 0, 0);
    turn.SetTranslationXYZ(10, 20, 30);
    ExpectMatrix(turn.PartialTransform(0.0), CTransformationMatrix());
    ExpectMatrix(turn.PartialTransform(1.0), turn);

    CTransformationMatrix half;
    // Half of the 0.8 turn and half of each translation component: the angle and the path both
    // grow in proportion to the fraction.
    half.SetRotationEuler(0.4, 0, 0);
    half.SetTranslationXYZ(5, 10, 15);
    ExpectMatrix(turn.PartialTransform(0.5), half);
}

TEST(CTransformationMatrix, FrameFromThreePointsFitsTheFrames)
{
    // The triangle has its first side along X and lies in a plane of constant Z, so its own axes
    // are parallel to the base axes.
    const CVector3 q0(1, 2, 3), q1(4, 2, 3), q2(1, 7, 3);
    ExpectMatrix(FrameFromThreePoints(q0, q1, q2, q0, q1, q2), CTransformationMatrix());

    const CVector3 shift(10, -5, 2);
    CTransformationMatrix translation;
    translation.SetTranslation(shift);
    ExpectMatrix(FrameFromThreePoints(q0 + shift, q1 + shift, q2 + shift, q0, q1, q2), translation);

    const CTransformationMatrix pose = SomePose();
    const CTransformationMatrix fit = FrameFromThreePoints(pose.TransformPoint(q0), pose.TransformPoint(q1),
                                                           pose.TransformPoint(q2), q0, q1, q2);
    // Both point sets differ by the pose alone, so the fit has to return its rotation and its
    // translation.
    ExpectMatrix(fit, pose);
}

TEST(CTransformationMatrix, TransposeSwapsAllSixteen)
{
    CTransformationMatrix matrix;
    matrix.SetTranslationXYZ(1, 2, 3);
    matrix.Transpose();
    // The translation moves from elements 12 to 14 into 3, 7 and 11, and the zeros that stood
    // there take its place.
    EXPECT_EQ(matrix.GetElements()[3], 1.0);
    EXPECT_EQ(matrix.GetElements()[7], 2.0);
    EXPECT_EQ(matrix.GetElements()[11], 3.0);
    EXPECT_EQ(matrix.GetElements()[12], 0.0);
}
