/*
 * Checks the unit-length test and the product of quaternions with q1 as scalar part.
 */
#include "SyntaxChecker/pgmorient.h"

#include <gtest/gtest.h>

namespace vq7 {
namespace {

TEST(Orientations, UnitLengthIsCheckedAndProductsKeepAPositiveScalar)
{
    const struct {
        PGM_ORIENT q;
        int status;
    } checks[] = {{{1, 0, 0, 0}, 0}, {{0.5f, 0.5f, 0.5f, 0.5f}, 0}, {{0.99f, 0, 0, 0}, -1}, {{0, 0, 0, 0}, -1}};
    for (const auto& c : checks)
        EXPECT_EQ(pgm_orient_check(&c.q), c.status) << c.q.q1;
    // i times i is -1, but the product is stored as +1: a quaternion and its negative describe the
    // same rotation.
    const PGM_ORIENT i{0, 1, 0, 0};
    PGM_ORIENT product{};
    pgm_orient_mult(&product, &i, &i);
    EXPECT_EQ(product.q1, 1.0f);
    EXPECT_EQ(product.q2, 0.0f);
    const PGM_ORIENT j{0, 0, 1, 0};
    pgm_orient_mult(&product, &i, &j);
    EXPECT_EQ(product.q4, 1.0f);
}

} // namespace
} // namespace vq7
