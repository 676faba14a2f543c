#pragma once

namespace lomarop {

// The plane a program is mirrored in; the offset is the plane's coordinate in mm.
enum MirrorPlane : int {
    kPlaneXZ = 0, // y coordinates change
    kPlaneYZ = 1, // x coordinates change
};

inline bool IsMirrorPlane(int plane)
{
    return plane == kPlaneXZ || plane == kPlaneYZ;
}

inline double MirroredCoordinate(double value, double offset)
{
    return 2.0 * offset - value;
}

} // namespace lomarop
