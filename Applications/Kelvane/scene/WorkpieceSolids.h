#pragma once
// The solid primitives of a workpiece file (cubes, spheres, cones, cylinders and VRML boxes) drawn as the closed
// solids they are, their faces turned outward to the light, beneath the workpiece's clockwise shape hints.

class SoSeparator;

namespace kelvane {

class WorkpieceSolids {
public:
    // Each primitive of the file's scene, or the VRML shape that holds a box, goes into a separator of its own
    // that says its faces are counter-clockwise and closed.
    static void FaceOutward(SoSeparator* fileScene);
};

} // namespace kelvane
