// The vector: arithmetic with vectors and with matrices standing for their translation.

#include "Components/Utility/TorvoMath/tests/MathFixture.h"

namespace torvomathtest {

TEST(Vector, OperationsGiveTheirComponents)
{
    com::ComPtr<Vector> zero = newVector();
    // A vector of length 0 has no direction; Normalize accepts it and leaves it as it is.
    EXPECT_EQ(zero->Normalize(), S_OK);
    expectNear(componentsOf(*zero), {0, 0, 0}, "zero stays zero");

    double length = 0;
    EXPECT_EQ(newVector(3, 4, 0)->GetLength(&length), S_OK);
    EXPECT_EQ(length, 5);

    com::ComPtr<Matrix> shift = newMatrix();
    shift->put_X(5);
    shift->put_Y(5);
    shift->put_Z(5);
    com::ComPtr<Vector> difference = newVector();
    // The matrix counts as its translation (5, 5, 5), from which (1, 2, 3) is taken.
    EXPECT_EQ(difference->SetFromDiff(shift, newVector(1, 2, 3)), S_OK);
    expectNear(componentsOf(*difference), {4, 3, 2}, "matrix minus vector");

    com::ComPtr<Vector> cross = newVector();
    EXPECT_EQ(cross->SetFromCrossProduct(newVector(1, 0, 0), newVector(0, 1, 0)), S_OK);
    // The order of the arguments sets the sign: Y cross X would point along -Z.
    expectNear(componentsOf(*cross), {0, 0, 1}, "X cross Y");

    double product = 0;
    EXPECT_EQ(newVector(1, 2, 3)->GetProductWith(newVector(4, 5, 6), &product), S_OK);
    // 4 + 10 + 18.
    EXPECT_EQ(product, 32);

    com::ComPtr<Vector> moved = newVector(1, 1, 1);
    // (1, 1, 1) becomes (2, 3, 4), then (-3, -2, -1) after the matrix's translation is subtracted,
    // (-6, -4, -2) after scaling and (6, 4, 2) after the change of sign.
    moved->Add(newVector(1, 2, 3));
    moved->Subtract(shift);
    moved->Scale(2);
    moved->Invert();
    expectNear(componentsOf(*moved), {6, 4, 2}, "add, subtract, scale, invert");
    moved->Normalize();
    moved->GetLength(&length);
    EXPECT_NEAR(length, 1, 1e-12);
}

TEST(Vector, ArgumentsMustOfferTheInterfaceNeeded)
{
    com::ComPtr<Vector> vector = newVector();
    double result = 0;
    // Products take vectors only; a matrix is not read as its translation here, as it is in
    // SetFromDiff and Subtract.
    EXPECT_EQ(vector->GetProductWith(newMatrix(), &result), E_INVALIDARG);
    EXPECT_EQ(vector->SetFromCrossProduct(newVector(), newMatrix()), E_INVALIDARG);
    // The first argument has to be a matrix.
    EXPECT_EQ(vector->SetFromMultiplication(newVector(), newVector()), E_INVALIDARG);
    EXPECT_EQ(vector->Add(nullptr), E_POINTER);
    EXPECT_EQ(vector->GetLength(nullptr), E_POINTER);
}

} // namespace torvomathtest
