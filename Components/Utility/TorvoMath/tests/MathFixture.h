/*
 * Creates matrices and vectors in process and turns them into plain lists of doubles, so that a
 * test can state its expected result as a list. newMatrix and newVector make the objects,
 * elementsOf and componentsOf read them back through their interfaces, and expectNear compares two
 * lists within 1e-6.
 */
#pragma once
// Matrices and vectors made in the test's process, and data objects of the program object model server,
// registered into a store of the test's own.

#include "Components/Utility/TorvoMath/CTransformationMatrixObject.h"
#include "Components/Utility/TorvoMath/CVector.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace torvomathtest {

using Matrix = TORVOMATHLib::ITransformationMatrix;
using Vector = TORVOMATHLib::IVector;

inline com::ComPtr<Matrix> newMatrix()
{
    com::ComPtr<Matrix> matrix;
    EXPECT_EQ(com::ComObject<torvomath::CTransformationMatrixObject>::createFor(TORVOMATHLib::IID_ITransformationMatrix,
                                                                                matrix.putVoid()),
              S_OK);
    return matrix;
}

inline com::ComPtr<Vector> newVector(double x = 0, double y = 0, double z = 0)
{
    com::ComPtr<Vector> vector;
    EXPECT_EQ(com::ComObject<torvomath::CVector>::createFor(TORVOMATHLib::IID_IVector, vector.putVoid()), S_OK);
    vector->put_X(x);
    vector->put_Y(y);
    vector->put_Z(z);
    return vector;
}

inline std::vector<double> elementsOf(Matrix& matrix)
{
    std::vector<double> elements(16);
    // Row by row: index 6 is row 1, column 2, and a matrix's translation lands in elements 12 to
    // 14.
    for (int index = 0; index < 16; ++index)
        EXPECT_EQ(matrix.get_Value(index / 4, index % 4, &elements[index]), S_OK);
    return elements;
}

inline std::vector<double> componentsOf(Vector& vector)
{
    std::vector<double> components(3);
    vector.get_X(&components[0]);
    vector.get_Y(&components[1]);
    vector.get_Z(&components[2]);
    return components;
}

inline void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, const char* label)
{
    // The loop indexes both lists by the size of the first, so a difference in size must stop
    // here. ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (std::size_t index = 0; index < actual.size(); ++index)
        EXPECT_NEAR(actual[index], expected[index], 1e-6) << label << " [" << index << "]";
}

} // namespace torvomathtest
