/*
 * Turns a list of workpiece points into the text of a VRML scene and saves it. SceneText walks the
 * list once and remembers the last point, so each segment is written as a shape of its own with
 * both end points. The first shape defines the material that the later ones refer to, which makes
 * their order part of the format. WriteVrml saves that text and turns the outcome into a count.
 */
#include "Applications/Tools/Vrmlout/VrmlPolylineWriter.h"

#include "Platform/Files/SafeSave.h"
#include "Platform/Text/NumberText.h"

#include <optional>

namespace vrmlout {

namespace {

// A coordinate of 1000 in the list becomes 1 in the scene.
constexpr float kMetresPerMillimetre = 0.001F;

constexpr const char* kHeader = "#VRML V2.0 utf8\n\n\n Collision {\n  children \n  Group {\n\t children [ \n";
// Defines the material _Color, so it must come before a later segment, whose text says USE _Color
// and begins with the comma that separates the shapes. The -1 in coordIndex ends the line.
constexpr const char* kFirstSegment =
    "\t  Shape {\n\t\t appearance \n\t\t Appearance {\n\t\t  material \n\t\t  DEF _Color Material {\n"
    "\t\t\t ambientIntensity 0.2\n\t\t\t diffuseColor 0.500000 0.500000 0.500000\n\t\t\t specularColor 0 0 0\n"
    "\t\t\t emissiveColor 0.500000 0.500000 0.500000\n\t\t\t shininess 0.2\n\t\t\t transparency 0\n\t\t  }\n"
    "\t\t }\n\t\t geometry \n\t\t IndexedLineSet {\n\t\t  coord \n\t\t  Coordinate {\n"
    "\t\t\t point [ %G %G %G ,\n\t\t\t\t%G %G %G ]\n\t\t  }\n\t\t  coordIndex [ 0 , 1 , -1 ]\n\t\t }\n\t  }";
constexpr const char* kLaterSegment =
    ",\n\t\t\n\t  Shape {\n\t\t appearance \n\t\t Appearance {\n\t\t  material \n\t\t  USE _Color\n\t\t }\n"
    "\t\t geometry \n\t\t IndexedLineSet {\n\t\t  coord \n\t\t  Coordinate {\n"
    "\t\t\t point [ %G %G %G ,\n\t\t\t\t%G %G %G ]\n\t\t  }\n\t\t  coordIndex [ 0 , 1 , -1 ]\n\t\t }\n\t  }";
constexpr const char* kFooter = "]\n  }\n  collide FALSE\n \n}\n\n";

struct ScaledPoint {
    float x;
    float y;
    float z;
};

ScaledPoint scaled(const CWorkPiecePoint& point)
{
    return {point.GetX() * kMetresPerMillimetre, point.GetY() * kMetresPerMillimetre,
            point.GetZ() * kMetresPerMillimetre};
}

// The coordinates go through a variable argument list, where %G takes a double.
std::string segment(const char* format, const ScaledPoint& from, const ScaledPoint& to)
{
    // The format is one of the two segment texts above, each with six "%G".
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return platform::NumberText::formatThreeDigitExponent(format, double(from.x), double(from.y), double(from.z),
                                                          double(to.x), double(to.y), double(to.z));
#pragma GCC diagnostic pop
}

} // namespace

std::string VrmlPolylineWriter::SceneText(const CWorkPieceData& points)
{
    // The limit counts entries, not points: a point and a comment line still give a scene, with an
    // empty group.
    if (points.GetSize() < 2)
        return {};
    std::string text = kHeader;
    std::optional<ScaledPoint> previous;
    bool firstSegment = true;
    for (std::size_t index = 0; index < points.GetSize(); ++index) {
        const CWorkPiecePoint& point = points.GetAt(index);
        // The previous point is kept, so the points before and after a comment line can still be
        // joined.
        if (point.IsComment())
            continue;
        const ScaledPoint current = scaled(point);
        // A flag other than 0 lifts the pen: no segment leads to that point, but the next one may
        // start there. Points 0, 1000 and 2000 on x with flags 0, 1 and 0 give one segment, from 1
        // to 2.
        if (previous && point.GetFlag() == 0) {
            text += segment(firstSegment ? kFirstSegment : kLaterSegment, *previous, current);
            firstSegment = false;
        }
        previous = current;
    }
    text += kFooter;
    return text;
}

long VrmlPolylineWriter::WriteVrml(const CWorkPieceData& points, const std::filesystem::path& file)
{
    // The text is written even when it is empty, so a short list still replaces an older scene;
    // the result is 0 then, as after a failed write.
    if (!platform::SafeSave::write(file, SceneText(points)))
        return 0;
    return points.GetSize() < 2 ? 0 : static_cast<long>(points.GetSize());
}

} // namespace vrmlout
