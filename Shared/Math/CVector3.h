#pragma once
// A 3D vector: a plain value type, copied by assignment and passed by value.

namespace kvmath {

class CVector3 {
public:
    CVector3() = default;
    CVector3(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}

    void Set(double x, double y, double z);
    void Get(double& x, double& y, double& z) const;
    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    double GetZ() const { return m_z; }
    void SetX(double x) { m_x = x; }
    void SetY(double y) { m_y = y; }
    void SetZ(double z) { m_z = z; }

    CVector3 operator+(const CVector3& other) const;
    CVector3 operator-(const CVector3& other) const;
    CVector3& operator-=(const CVector3& other);
    CVector3 operator*(double factor) const;
    CVector3& operator*=(double factor);
    // A zero divisor is reported and gives an unchanged copy.
    CVector3 operator/(double divisor) const;

    double Dot(const CVector3& other) const;
    // Sets this vector to a × b and returns it.
    CVector3& Cross(CVector3 a, CVector3 b);
    double Length() const;
    // Returns the length the vector had; a vector not longer than 1e-6 becomes (1, 0, 0).
    double Normalize();
    // rotation·v for a row-major 3x3 rotation matrix.
    CVector3 Transform(const double rotation[9]) const;
    // Right-handed turns about an axis through the origin, in place.
    void RotateX(double angle);
    void RotateY(double angle);
    void RotateZ(double angle);

private:
    void RotateEuler(double a, double b, double c);

    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
};

} // namespace kvmath
