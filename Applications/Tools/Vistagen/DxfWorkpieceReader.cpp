#include "Applications/Tools/Vistagen/DxfWorkpieceReader.h"

#include "Applications/Tools/Vistagen/DxfAnnouncedCounts.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

namespace vistagen {

namespace {

// The scene holds floats: a coordinate beyond their range would become infinite there.
bool fitsFloat(double coordinate)
{
    return std::isfinite(coordinate) && std::fabs(coordinate) <= double(std::numeric_limits<float>::max());
}

class FaceCollector : public DL_CreationAdapter {
public:
    explicit FaceCollector(int maxFaces) : m_maxFaces(maxFaces) {}

    void add3dFace(const DL_3dFaceData& face) override
    {
        if (++m_faces > m_maxFaces)
            return;
        for (int corner = 0; corner < 4; ++corner)
            if (!fitsFloat(face.x[corner]) || !fitsFloat(face.y[corner]) || !fitsFloat(face.z[corner]))
                m_broken = true;
        // A triangle repeats its third corner as the fourth.
        const bool triangle = face.x[3] == face.x[2] && face.y[3] == face.y[2] && face.z[3] == face.z[2];
        const int corners = triangle ? 3 : 4;
        for (int corner = 0; corner < corners; ++corner) {
            m_read.indices.push_back(int32_t(m_read.points.size()));
            m_read.points.emplace_back(float(face.x[corner]), float(face.y[corner]), float(face.z[corner]));
        }
        m_read.indices.push_back(-1);
    }

    int m_maxFaces;
    int m_faces = 0;
    bool m_broken = false;
    DxfWorkpieceReader::Faces m_read;
};

// A complete drawing ends with the group "0" / "EOF"; a file cut short does not.
bool endsWithEof(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file.tellg();
    const std::streamoff tail = std::min<std::streamoff>(size, 64);
    file.seekg(size - tail);
    std::string end(std::size_t(tail), '\0');
    file.read(end.data(), tail);
    while (!end.empty() && std::isspace(static_cast<unsigned char>(end.back())))
        end.pop_back();
    return end.size() >= 3 && end.compare(end.size() - 3, 3, "EOF") == 0;
}

// dxflib reads a whole file in one call, or group by group once its reading state is set up, which only that
// call does: given a file of no bytes it sets the state up and reads nothing. Read by groups, the drawing can
// tell progress and stop between any two of them. The whole read also sets the process's C++ locale to "C" for
// the numbers; the suite never moves it from "C", so the read by groups takes them alike without changing, from
// this thread, a setting the window's thread shares.
bool readDrawing(const std::string& path, FaceCollector& faces, DxfReadProgress& progress)
{
    DL_Dxf dxf;
    dxf.in("/dev/null", &faces);
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rt"), &std::fclose);
    if (!file)
        return false;
    while (dxf.readDxfGroups(file.get(), &faces) && progress.goOn(1, file.get())) {
    }
    return true;
}

} // namespace

std::optional<DxfWorkpieceReader::Faces> DxfWorkpieceReader::readFaces(const std::string& path, int maxFaces,
                                                                       std::string& reason, DxfReadProgress& progress)
{
    // The library trusts the counts it reads; one the file cannot hold is refused before it is taken.
    const bool fits = DxfAnnouncedCounts::fitTheFile(path, reason, progress);
    FaceCollector faces(maxFaces);
    const bool read = fits && readDrawing(path, faces, progress);
    if (progress.stopped()) {
        reason = cancelledReason;
        return std::nullopt;
    }
    if (!fits)
        return std::nullopt;
    if (!read) {
        reason = "the file cannot be read.";
        return std::nullopt;
    }
    if (!endsWithEof(path)) {
        reason = "it is neither an Inventor nor a VRML file, nor a complete DXF file.";
        return std::nullopt;
    }
    if (faces.m_broken) {
        reason = "a face of the DXF file has a corner that is no number or too large.";
        return std::nullopt;
    }
    if (faces.m_faces > maxFaces) {
        reason = "it holds " + std::to_string(faces.m_faces) + " faces, more than the " + std::to_string(maxFaces) +
                 " a workpiece may hold.";
        return std::nullopt;
    }
    if (faces.m_faces == 0) {
        reason = "the DXF file holds no 3DFACE.";
        return std::nullopt;
    }
    return std::move(faces.m_read);
}

SoSeparator* DxfWorkpieceReader::sceneOf(const Faces& faces)
{
    auto* scene = new SoSeparator;
    auto* coordinates = new SoCoordinate3;
    coordinates->point.setValues(0, int(faces.points.size()), faces.points.data());
    scene->addChild(coordinates);
    auto* faceSet = new SoIndexedFaceSet;
    faceSet->coordIndex.setValues(0, int(faces.indices.size()), faces.indices.data());
    scene->addChild(faceSet);
    return scene;
}

SoSeparator* DxfWorkpieceReader::read(const std::string& path, int maxFaces, std::string& reason)
{
    DxfReadProgress unwatched;
    const std::optional<Faces> faces = readFaces(path, maxFaces, reason, unwatched);
    return faces ? sceneOf(*faces) : nullptr;
}

} // namespace vistagen
