#pragma once

// Orientation values of the language: unit quaternions of four single-precision floats, the scalar part first.

namespace vq7 {

struct PGM_ORIENT {
    float q1;
    float q2;
    float q3;
    float q4;
};

// 0 when the quaternion's length lies strictly between 0.9999 and 1.0001, else -1.
int pgm_orient_check(const PGM_ORIENT* q);
// out := a times b, negated when the scalar part of the product is negative.
void pgm_orient_mult(PGM_ORIENT* out, const PGM_ORIENT* a, const PGM_ORIENT* b);

} // namespace vq7
