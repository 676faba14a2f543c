// Any workpiece point file that loads is stored and loads again with the same lines, its next store writes the
// same bytes, and the scene made of the stored file is the scene made of the file itself, to the eight decimals
// the file keeps.

#include "fuzz/FuzzCheck.h"
#include "fuzz/SameSceneText.h"

#include "Applications/Tools/Vrmlout/CWorkPieceData.h"
#include "Applications/Tools/Vrmlout/VrmlPolylineWriter.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

using vrmlout::CWorkPieceData;
using vrmlout::VrmlPolylineWriter;

std::string stored(const CWorkPieceData& points)
{
    std::ostringstream out;
    points.Store(out);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A few kilobytes hold every shape of point and comment line.
    if (size > 64 * 1024)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream in(bytes);
    CWorkPieceData points;
    if (!points.Load(in))
        return 0;
    const std::string first = stored(points);
    std::istringstream storedFile(first);
    CWorkPieceData reloaded;
    kelvanefuzz::require(reloaded.Load(storedFile), "a stored point file loads", first);
    kelvanefuzz::require(reloaded.GetSize() == points.GetSize() && stored(reloaded) == first,
                         "a stored point file loads with the same lines and stores the same bytes again",
                         bytes + "\n-- stored:\n" + first + "\n-- again:\n" + stored(reloaded));
    kelvanefuzz::require(kelvanefuzz::sameSceneText(VrmlPolylineWriter::SceneText(reloaded),
                                                   VrmlPolylineWriter::SceneText(points)),
                         "a stored point file makes the same scene", bytes + "\n-- stored:\n" + first);
    return 0;
}
