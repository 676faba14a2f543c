#pragma once
// The small scene builders shared by the scene document and the view: axis frame, zone sphere, direction
// arrowhead, labelled point, and the lookups that go with them. Lengths in the scene are metres.

#include "Shared/Math/CVector3.h"

#include <Inventor/SbVec3f.h>

#include <string>

class SoGroup;
class SoMaterial;
class SoNode;
class SoSeparator;

namespace kelvane {

class SharedSceneNodes;

class SceneMarkers {
public:
    // Program millimetres as scene metres; a coordinate that is not finite becomes 0 so that no node
    // holds NaN or infinity.
    static SbVec3f ToScene(const kvmath::CVector3& millimetres);
    static float FiniteOrZero(double value);
    // A material with equal diffuse and emissive colour.
    static SoMaterial* NewMaterial(float red, float green, float blue);
    // The shared material of that colour.
    static SoNode* SharedMaterial(float red, float green, float blue, SharedSceneNodes& shared);
    // Empties the frame and draws the axis glyph of length L into it (arrows when arrows3D).
    static void FillFrameGlyph(SoSeparator* frame, double axisLength, bool arrows3D, bool transparent);
    // With the zone bit set and a radius above 0.
    static void AddZoneSphere(SoGroup* parent, double radius, unsigned displayFlags);
    // With the direction bit set: a wire pyramid of the size at the middle of from -> to (millimetres),
    // its apex pointing along the move. Two equal positions give no arrow. Each arrow is its own placement of
    // the pyramid the arrows of that size share.
    static void AddMoveDirection(SoGroup* parent, const kvmath::CVector3& from, const kvmath::CVector3& to,
                                 double size, unsigned displayFlags, SharedSceneNodes& shared);
    // A cross at the point with the brush number beside it; its look and its text are shared by every point
    // marker of that brush.
    static void AddPointMarker(SoGroup* parent, const SbVec3f& point, int brush, SharedSceneNodes& shared);
    static SoNode* FindChildByName(SoGroup* group, const std::string& name);
    // Metres from a zone name: "z50" 0.05, "fine" 0.
    static double GetZoneRadius(const std::string& zoneName);
    // Quaternions as w, x, y, z; the product's scalar part is made non-negative.
    static void MultiplyQuaternions(double out[4], const double a[4], const double b[4]);
};

} // namespace kelvane
