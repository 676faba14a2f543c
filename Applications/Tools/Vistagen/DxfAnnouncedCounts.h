#pragma once
// The counts a DXF drawing announces ahead of the items they count: the knots, control points and fit points of
// a SPLINE, the vertices of a polyline or a LEADER, the loops, edges, knots and points of a HATCH. dxflib
// reserves memory for an announced number and walks all of it whether the items follow or not, so a file of a
// hundred bytes could take gigabytes, and many entities that each announce a large count take time growing with
// the square of the file; counts are believable only when the file holds a group for each item they count.

#include "Applications/Tools/Vistagen/DxfReadProgress.h"

#include <string>

namespace vistagen {

class DxfAnnouncedCounts {
public:
    // Whether every count the file announces is at least 0 and the counts the library acts on add up to at most
    // the number of groups the file holds; when not, says why, as a sentence for the user. The file is read group
    // by group as dxflib reads it, so the counts checked are those the library would act on; as the first pass of
    // the read, it tells progress and stops (not fitting) when progress says so. A file that cannot be opened fits.
    static bool fitTheFile(const std::string& path, std::string& reason, DxfReadProgress& progress);
};

} // namespace vistagen
