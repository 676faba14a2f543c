// Any file imported as a DXF workpiece is refused with a reason or becomes faces whose corners are finite
// floats, each face indexing corners the scene holds, and no more faces than allowed.

#include "fuzz/FuzzCheck.h"
#include "fuzz/InputDeadline.h"

#include "Applications/Tools/Vistagen/DxfWorkpieceReader.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int maxFaces = 1000;

const testing_support::TemporaryFolder& folder()
{
    static const testing_support::TemporaryFolder kept;
    return kept;
}

void requireSceneHolds(SoSeparator& scene, const std::string& bytes)
{
    kelvanefuzz::require(scene.getNumChildren() == 2, "a workpiece holds its corners and its faces", bytes);
    auto* corners = static_cast<SoCoordinate3*>(scene.getChild(0));
    auto* faces = static_cast<SoIndexedFaceSet*>(scene.getChild(1));
    const int cornerCount = corners->point.getNum();
    for (int index = 0; index < cornerCount; ++index)
        for (int axis = 0; axis < 3; ++axis)
            kelvanefuzz::require(std::isfinite(corners->point[index][axis]), "every corner is finite", bytes);
    int faceCount = 0;
    for (int index = 0; index < faces->coordIndex.getNum(); ++index) {
        const int corner = faces->coordIndex[index];
        kelvanefuzz::require(corner >= -1 && corner < cornerCount, "every face indexes held corners", bytes);
        faceCount += corner == -1 ? 1 : 0;
    }
    kelvanefuzz::require(faceCount > 0 && faceCount <= maxFaces, "the faces are as many as allowed", bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A face takes about a hundred bytes: the input holds more faces than allowed, and its time is bounded.
    if (size > 256 * 1024)
        return 0;
    // Coin's database is given back at exit, or the leak check would take its types and fields for leaks.
    static const bool initialised = (SoDB::init(), std::atexit(&SoDB::finish) == 0);
    static_cast<void>(initialised);
    const kelvanefuzz::InputDeadline deadline(size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = folder().write("workpiece.dxf", bytes).string();
    std::string reason;
    SoSeparator* scene = vistagen::DxfWorkpieceReader::read(path, maxFaces, reason);
    if (scene == nullptr) {
        kelvanefuzz::require(!reason.empty(), "a refused workpiece says why", bytes);
        return 0;
    }
    scene->ref();
    requireSceneHolds(*scene, bytes);
    scene->unref();
    return 0;
}
