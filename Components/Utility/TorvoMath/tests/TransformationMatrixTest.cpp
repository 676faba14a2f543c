// The transformation matrix: a table of computations, data objects of the program model, and failures.

#include "Components/Utility/TorvoMath/tests/MathFixture.h"

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace torvomathtest {

namespace {

constexpr double quarterTurn = std::numbers::pi / 2;
constexpr double halfTurn = std::numbers::pi;
// About 0.707107, the cosine and sine of 45 degrees: a quaternion holds half the angle, so a
// quarter turn has this value in its scalar part and in the part of its axis.
const double root = std::sqrt(0.5);

// The scalar part comes first, then X, Y and Z.
std::vector<double> quaternionOf(Matrix& matrix)
{
    std::vector<double> q(4);
    EXPECT_EQ(matrix.GetQuaternion(&q[0], &q[1], &q[2], &q[3]), S_OK);
    return q;
}

// A new matrix is the identity, so setting these three values gives a pure shift.
com::ComPtr<Matrix> translation(double x, double y, double z)
{
    com::ComPtr<Matrix> matrix = newMatrix();
    matrix->put_X(x);
    matrix->put_Y(y);
    matrix->put_Z(z);
    return matrix;
}

// The angle is in radians, and the translation stays zero.
com::ComPtr<Matrix> turnAboutZ(double angle)
{
    com::ComPtr<Matrix> matrix = newMatrix();
    matrix->SetFromEuler(0, 0, angle);
    return matrix;
}

// The result is a list of free length, so a single element, a quaternion and a whole matrix fit
// the same table.
struct Computation {
    const char* label;
    std::function<std::vector<double>()> compute;
    std::vector<double> expected;
};

} // namespace

TEST(TransformationMatrix, ComputationsGiveTheirValues)
{
    const Computation computations[] = {
        {"Euler quarter turn about Z turns X onto Y",
         [] {
             // Row 0 holds the image of the X axis, so column 1 is its Y part: the sine of 90
             // degrees, 1.
             double value = 0;
             turnAboutZ(quarterTurn)->get_Value(0, 1, &value);
             return std::vector<double>{value};
         },
         {1}},
        {"quaternion of the quarter turn", [] { return quaternionOf(*turnAboutZ(quarterTurn)); }, {root, 0, 0, root}},
        {"SetFromMultiplication applies the second first",
         [] {
             com::ComPtr<Matrix> product = newMatrix();
             // The point (1, 0, 0) is turned to (0, 1, 0) and then shifted to (10, 1, 0). The
             // opposite order would shift it to (11, 0, 0) and turn that to (0, 11, 0).
             EXPECT_EQ(product->SetFromMultiplication(translation(10, 0, 0), turnAboutZ(quarterTurn)), S_OK);
             com::ComPtr<Vector> point = newVector();
             EXPECT_EQ(point->SetFromMultiplication(product, newVector(1, 0, 0)), S_OK);
             return componentsOf(*point);
         },
         {10, 1, 0}},
        {"MultiplyWith applies the other first",
         [] {
             com::ComPtr<Matrix> matrix = translation(10, 0, 0);
             // Gives the same product as SetFromMultiplication with this matrix first and the
             // argument second, but stores it in place.
             EXPECT_EQ(matrix->MultiplyWith(turnAboutZ(quarterTurn)), S_OK);
             com::ComPtr<Vector> point = newVector();
             point->SetFromMultiplication(matrix, newVector(1, 0, 0));
             return componentsOf(*point);
         },
         {10, 1, 0}},
        {"inverse of a translation",
         [] {
             com::ComPtr<Matrix> matrix = translation(1, 2, 3);
             EXPECT_EQ(matrix->Inverse(), S_OK);
             return elementsOf(*matrix);
         },
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -2, -3, 1}},
        {"inverse of a turn and a shift undoes both",
         [] {
             com::ComPtr<Matrix> matrix = turnAboutZ(quarterTurn);
             matrix->put_X(5);
             com::ComPtr<Matrix> inverse = newMatrix();
             // Inverse works in place, so a copy is inverted and the original stays available for
             // the product.
             inverse->SetFromTransformationMatrix(matrix);
             EXPECT_EQ(inverse->Inverse(), S_OK);
             com::ComPtr<Matrix> product = newMatrix();
             product->SetFromMultiplication(matrix, inverse);
             return elementsOf(*product);
         },
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"Interpolate(0.5) of a half turn about Z with translation (100, 0, 0)",
         [] {
             com::ComPtr<Matrix> matrix = turnAboutZ(halfTurn);
             matrix->put_X(100);
             // Half of the 180 degree turn is 90 degrees, so row 0 becomes (0, 1, 0), and the
             // shift of 100 becomes 50. Blending the elements with those of the identity would
             // instead give a row 0 of zeros, as 1 and -1 cancel out.
             EXPECT_EQ(matrix->Interpolate(0.5), S_OK);
             return elementsOf(*matrix);
         },
         {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 50, 0, 0, 1}},
        {"Interpolate(0) gives the identity",
         [] {
             com::ComPtr<Matrix> matrix = turnAboutZ(1.0);
             matrix->put_Y(7);
             // Factor 0 must drop both the turn of one radian and the shift of 7.
             matrix->Interpolate(0);
             return elementsOf(*matrix);
         },
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"SetZVector sets row 2 alone",
         [] {
             com::ComPtr<Matrix> matrix = newMatrix();
             // Row 2 is first set to the X axis and then back to the Z axis; rows 0 and 1 must
             // survive both calls. The length 2 given to SetXVector is kept, so the vectors are
             // not normalized.
             matrix->SetZVector(newVector(1, 0, 0));
             EXPECT_EQ(matrix->SetZVector(newVector(0, 0, 1)), S_OK);
             matrix->SetXVector(newVector(2, 0, 0));
             return elementsOf(*matrix);
         },
         {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"Transpose moves the translation into the last column",
         [] {
             com::ComPtr<Matrix> matrix = translation(1, 2, 3);
             matrix->Transpose();
             return elementsOf(*matrix);
         },
         {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1}},
        {"a half turn about X has a zero scalar part", [] {
             com::ComPtr<Matrix> matrix = newMatrix();
             // The scalar part is the cosine of 90 degrees. Formulas that divide by it break down
             // at this angle, so the conversion needs another way to find the X part of 1.
             matrix->SetFromEuler(halfTurn, 0, 0);
             return quaternionOf(*matrix);
         },
         {0, 1, 0, 0}},
    };
    for (const Computation& computation : computations)
        expectNear(computation.compute(), computation.expected, computation.label);
}

TEST(TransformationMatrix, IndexesOutsideTheMatrixAreAnsweredWithoutEffect)
{
    com::ComPtr<Matrix> matrix = newMatrix();
    double value = 42;
    // 4 is the first row past the end. The answer is a success code, so a caller that tests only
    // for failure does not notice it; the 42 left in value shows that nothing was written.
    EXPECT_EQ(matrix->get_Value(4, 0, &value), TORVOMATHLib::resultInvalidIndex);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(matrix->put_Value(0, -1, 9), TORVOMATHLib::resultInvalidIndex);
    EXPECT_EQ(matrix->get_Value(3, 3, &value), S_OK);
    EXPECT_EQ(value, 1);
    // Unlike Value, Q answers a bad index with a failure code.
    EXPECT_EQ(matrix->get_Q(4, &value), DISP_E_BADINDEX);
    expectNear(elementsOf(*matrix), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "unchanged");
}

// A singular matrix used to show a box, divide by 1 and answer S_OK with a wrong matrix.
TEST(TransformationMatrix, TheInverseOfASingularMatrixFailsAndKeepsIt)
{
    // Set up before the matrix is used, so that the last check can show that Inverse asked the
    // user nothing.
    platform::ScriptedPromptService prompts;
    com::ComPtr<Matrix> matrix = translation(4, 5, 6);
    // Row 1 of a pure shift is (0, 1, 0, 0). Clearing its 1 leaves a row of zeros, which makes the
    // determinant exactly 0 and allows the comparison without a tolerance.
    matrix->put_Value(1, 1, 0);
    const std::vector<double> before = elementsOf(*matrix);
    double determinant = 1;
    EXPECT_EQ(matrix->Determinant(&determinant), S_OK);
    EXPECT_EQ(determinant, 0);
    EXPECT_EQ(matrix->Inverse(), E_FAIL);
    // Compared exactly: a failed Inverse may not change an element even by rounding.
    EXPECT_EQ(elementsOf(*matrix), before);
    EXPECT_TRUE(prompts.prompts().empty());
}

TEST(TransformationMatrix, ArgumentsWithoutTheInterfaceNeededAreRefused)
{
    com::ComPtr<Matrix> matrix = newMatrix();
    com::ComPtr<Vector> vector = newVector();
    EXPECT_EQ(matrix->SetFromPos(vector), E_INVALIDARG);
    EXPECT_EQ(matrix->SetFromRobtarget(vector), E_INVALIDARG);
    EXPECT_EQ(matrix->SetXVector(newMatrix()), E_INVALIDARG);
    // The first argument is a valid matrix, so the refusal comes from the second.
    EXPECT_EQ(matrix->SetFromMultiplication(matrix, vector), E_INVALIDARG);
    // This method answers E_PENDING for an unsuitable object, where the setters above answer
    // E_INVALIDARG.
    EXPECT_EQ(matrix->SetFromTransformationMatrix(vector), E_PENDING);
    EXPECT_EQ(matrix->SetFromPos(nullptr), E_POINTER);
    EXPECT_EQ(matrix->SetToOrient(nullptr), E_POINTER);
    EXPECT_EQ(matrix->GetQuaternion(nullptr, nullptr, nullptr, nullptr), E_POINTER);
}

// For tests that need real data objects. The member m_store is constructed before the
// constructor's body runs, so the registration done there goes into the temporary store.
class TransformationMatrixWithModel : public testing::Test {
protected:
    TransformationMatrixWithModel()
    {
        const std::string folder = testing_support::BuildFolders::programFolder();
        EXPECT_EQ(testing_support::ComponentRegistration::run({folder + "/kvregsvr", folder + "/libTorvoLomar.so"}), 0);
    }
    // Creates the object by ProgID, which works only after the fixture has registered the
    // component. The call's result and the parse result are checked separately, as S_OK alone does
    // not say that the text was understood.
    template <typename I>
    com::ComPtr<I> parsed(const char16_t* progId, const char* value)
    {
        com::ComPtr<I> object;
        EXPECT_EQ(com::InstanceCreation::create(progId, object), S_OK);
        int result = 0;
        EXPECT_EQ(object->ParseValues(BSTR::fromUtf8(value), &result), S_OK);
        EXPECT_EQ(result, TORVOLOMARLib::parseOk) << value;
        return object;
    }
    static std::string valueOf(TORVOLOMARLib::IData& data)
    {
        BSTR value;
        EXPECT_EQ(data.get_Value(&value), S_OK);
        return value.toUtf8();
    }

    testing_support::TemporaryRegistryStore m_store;
};

TEST_F(TransformationMatrixWithModel, ARobtargetIsReadAndWritten)
{
    // A quarter turn about Z, rounded to six decimals. Twice the square of 0.707107 is about
    // 1.0000006, still within the 1e-6 that expectNear allows.
    auto target = parsed<TORVOLOMARLib::IRobTarget>(
        u"TorvoLomar.RobTarget", "[[10,20,30],[0.707107,0,0,0.707107],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]");
    com::ComPtr<Matrix> matrix = newMatrix();
    ASSERT_EQ(matrix->SetFromRobtarget(target), S_OK);
    expectNear(elementsOf(*matrix), {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1}, "from robtarget");

    // SetFromEuler replaces the turn alone, so the -5 set before it and the 20 and 30 read from
    // the target are written back.
    matrix->put_X(-5);
    matrix->SetFromEuler(0, 0, 0);
    ASSERT_EQ(matrix->SetToRobtarget(target), S_OK);
    // The last two groups are not held by the matrix; they are the target's own values, which
    // SetToRobtarget leaves in place.
    EXPECT_EQ(valueOf(*target), "[[-5,20,30],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]");
}

TEST_F(TransformationMatrixWithModel, AWorkObjectComposesItsUserAndObjectFrames)
{
    // The user frame lies at (100, 0, 0) with a quarter turn about Z, and the object frame is
    // shifted by 10 along X. The turn carries that shift onto Y, giving (100, 10, 0); composing
    // them the other way round would give (110, 0, 0).
    auto workObject = parsed<TORVOLOMARLib::IWObjData>(
        u"TorvoLomar.WObjData",
        "[FALSE,TRUE,\"\",[[100,0,0],[0.707107,0,0,0.707107]],[[10,0,0],[1,0,0,0]]]");
    com::ComPtr<Matrix> matrix = newMatrix();
    ASSERT_EQ(matrix->SetFromWObj(workObject), S_OK);
    double x = 0, y = 0;
    matrix->get_X(&x);
    matrix->get_Y(&y);
    // Wider than 1e-6 because the rounded quaternion's error is multiplied by the shift of 10, to
    // about 6e-6.
    EXPECT_NEAR(x, 100, 1e-4);
    EXPECT_NEAR(y, 10, 1e-4);
    EXPECT_EQ(matrix->SetFromWObj(newVector()), E_INVALIDARG);
}

} // namespace torvomathtest
