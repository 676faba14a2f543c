/*
 * Checks and multiplies quaternions in long double, going back to float only when a product is
 * stored.
 */
#include "SyntaxChecker/pgmorient.h"

#include <cmath>

namespace vq7 {

namespace {

// A unit quaternion's length may be off by this much from 1.
constexpr long double kLengthTolerance = 0.0001L;

} // namespace

int pgm_orient_check(const PGM_ORIENT* q)
{
    const long double q1 = q->q1;
    const long double q2 = q->q2;
    const long double q3 = q->q3;
    const long double q4 = q->q4;
    const long double length = std::sqrt(q1 * q1 + q2 * q2 + q3 * q3 + q4 * q4);
    // A NaN component makes both comparisons false, so it gives -1.
    return length > 1.0L - kLengthTolerance && length < 1.0L + kLengthTolerance ? 0 : -1;
}

void pgm_orient_mult(PGM_ORIENT* out, const PGM_ORIENT* a, const PGM_ORIENT* b)
{
    const long double a1 = a->q1, a2 = a->q2, a3 = a->q3, a4 = a->q4;
    const long double b1 = b->q1, b2 = b->q2, b3 = b->q3, b4 = b->q4;
    PGM_ORIENT r;
    r.q1 = static_cast<float>(a1 * b1 - (a3 * b3 + a2 * b2 + a4 * b4));
    r.q2 = static_cast<float>(a3 * b4 + a2 * b1 + a1 * b2 - a4 * b3);
    r.q3 = static_cast<float>(a4 * b2 + a3 * b1 + a1 * b3 - a2 * b4);
    r.q4 = static_cast<float>(b4 * a1 + a4 * b1 + a2 * b3 - a3 * b2);
    // Negating all four components keeps the rotation, so (-0.5, 0.5, 0.5, 0.5) becomes (0.5,
    // -0.5, -0.5, -0.5); a scalar part of 0 is left alone.
    if (r.q1 < 0) {
        r.q1 = -r.q1;
        r.q2 = -r.q2;
        r.q3 = -r.q3;
        r.q4 = -r.q4;
    }
    *out = r;
}

} // namespace vq7
