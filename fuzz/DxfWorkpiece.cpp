// Any file imported as a DXF workpiece is refused with a reason or becomes faces whose corners are finite
// floats, each face indexing corners the scene holds, and no more faces than allowed. A file taken holds what
// its counts announce: dxflib reserves memory for each count of a SPLINE, LWPOLYLINE or LEADER and walks it, so
// the counts add up to no more than the file's groups, and the items dxflib then hands on are no more either.
// The input is read as a file, and also generates a drawing of such entities, each count as many as the items
// that follow it, left out, or off by what the input chooses, which the same holds for; a generated drawing whose
// counts are all there and exact is taken, with each of its 3DFACEs. The corners of the generated faces come from
// the input: whenever the generated drawing is taken, the scene holds exactly those corners, face by face, each
// as the float nearest the number written (a triangle, whose fourth corner repeats its third, with three).

#include "fuzz/CoinDatabase.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/InputDeadline.h"

#include "Applications/Tools/Vistagen/DxfWorkpieceReader.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoSeparator.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int maxFaces = 1000;

const testing_support::TemporaryFolder& folder()
{
    static const testing_support::TemporaryFolder kept;
    return kept;
}

// The faces the scene holds.
int requireSceneHolds(SoSeparator& scene, const std::string& bytes)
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
    return faceCount;
}

// The groups of the file as dxflib reads them (its own line reader), and the counts it reserves memory for.
struct AnnouncedCounts {
    long groups = 0;
    long sum = 0;
    bool negative = false;
};

bool reservesFor(const std::string& entity, long groupCode)
{
    if (entity == "SPLINE")
        return groupCode == 72 || groupCode == 73 || groupCode == 74;
    return (entity == "LWPOLYLINE" && groupCode == 90) || (entity == "LEADER" && groupCode == 76);
}

AnnouncedCounts announcedCountsOf(const std::string& path)
{
    AnnouncedCounts counts;
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rt"), &std::fclose);
    std::string code;
    std::string value;
    std::string entity;
    while (file && !std::feof(file.get())) {
        if (!DL_Dxf::getStrippedLine(code, DL_DXF_MAXLINE, file.get(), true) ||
            !DL_Dxf::getStrippedLine(value, DL_DXF_MAXLINE, file.get(), false))
            continue;
        ++counts.groups;
        const long groupCode = static_cast<unsigned>(static_cast<int>(std::strtol(code.c_str(), nullptr, 10)));
        if (groupCode == 0 || groupCode == 9)
            entity = value;
        if (!reservesFor(entity, groupCode))
            continue;
        const long count = std::strtol(value.c_str(), nullptr, 10);
        counts.negative = counts.negative || count < 0;
        // Far beyond any input's groups, so that the sum of a few hundred thousand stays a number.
        constexpr long beyondAnyInput = 1L << 40;
        counts.sum += count > 0 ? std::min(count, beyondAnyInput) : 0;
    }
    return counts;
}

// The items dxflib hands on for the counts it walks.
class HandedItems : public DL_CreationAdapter {
public:
    void addKnot(const DL_KnotData&) override { ++m_items; }
    void addControlPoint(const DL_ControlPointData&) override { ++m_items; }
    void addFitPoint(const DL_FitPointData&) override { ++m_items; }
    void addVertex(const DL_VertexData&) override { ++m_items; }
    void addLeaderVertex(const DL_LeaderVertexData&) override { ++m_items; }

    long m_items = 0;
};

void requireCountsHeld(const std::string& path, const std::string& bytes)
{
    const AnnouncedCounts counts = announcedCountsOf(path);
    kelvanefuzz::require(!counts.negative, "a workpiece taken announces no count below 0", bytes);
    kelvanefuzz::require(counts.sum <= counts.groups, "the counts of a workpiece taken add up to its groups at most",
                         bytes);
    HandedItems handed;
    DL_Dxf dxf;
    dxf.in(path, &handed);
    kelvanefuzz::require(handed.m_items <= counts.groups,
                         "dxflib hands on no more items of a workpiece taken than it has groups", bytes);
}

// A count group of an entity and the groups of each item it counts.
struct CountedItems {
    const char* countCode;
    std::vector<const char*> itemCodes;
};

struct EntityShape {
    const char* name;
    std::vector<CountedItems> counts;
};

const EntityShape entityShapes[] = {
    {"SPLINE", {{"72", {"40"}}, {"73", {"10", "20", "30"}}, {"74", {"11", "21", "31"}}}},
    {"LWPOLYLINE", {{"90", {"10", "20"}}}},
    {"LEADER", {{"76", {"10", "20", "30"}}}},
    {"HATCH", {{"91", {"92"}}}},
    {"3DFACE", {}},
};

// A coordinate written as the input chooses (a whole number, a decimal fraction, a mantissa with an exponent
// far either way from 1, never beyond a float's range, which a workpiece refuses), and the number it names.
struct WrittenCoordinate {
    std::string text;
    double value;
};

WrittenCoordinate generatedCoordinate(FuzzedDataProvider& input)
{
    const long long mantissa = input.ConsumeIntegralInRange<long long>(-99999999, 99999999);
    const int exponent = input.ConsumeIntegralInRange(-40, 30);
    char text[64];
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        std::snprintf(text, sizeof text, "%lld", mantissa);
        break;
    case 1:
        std::snprintf(text, sizeof text, "%.*f", input.ConsumeIntegralInRange(0, 9), double(mantissa) / 1000.0);
        break;
    default:
        std::snprintf(text, sizeof text, "%llde%d", mantissa, exponent);
        break;
    }
    return {text, std::strtod(text, nullptr)};
}

// The groups of a 3DFACE with corners from the input; its corners as the scene should hold them go to corners.
std::string generatedFace(FuzzedDataProvider& input, std::vector<SbVec3f>& corners)
{
    std::array<std::array<WrittenCoordinate, 3>, 4> written;
    for (auto& corner : written)
        for (WrittenCoordinate& coordinate : corner)
            coordinate = generatedCoordinate(input);
    if (input.ConsumeBool())
        written[3] = written[2];
    std::string groups;
    for (int corner = 0; corner < 4; ++corner)
        for (int axis = 0; axis < 3; ++axis)
            groups += std::to_string(10 * (axis + 1) + corner) + "\n" + written[corner][axis].text + "\n";
    const auto sameValue = [](const WrittenCoordinate& left, const WrittenCoordinate& right) {
        return left.value == right.value;
    };
    const bool triangle = std::equal(written[3].begin(), written[3].end(), written[2].begin(), sameValue);
    for (int corner = 0; corner < (triangle ? 3 : 4); ++corner)
        corners.emplace_back(float(written[corner][0].value), float(written[corner][1].value),
                             float(written[corner][2].value));
    return groups;
}

// Whether the count is announced and as many as the items that follow it.
bool appendCountedItems(FuzzedDataProvider& input, const CountedItems& counted, std::string& text)
{
    const int items = input.ConsumeIntegralInRange(0, 6);
    // Mostly as many as follow; else one more, many more, below 0, or the most dxflib's int counts hold.
    constexpr long mostAnIntHolds = std::numeric_limits<int>::max();
    constexpr long offsets[] = {0, 0, 0, 1, 1000, 100000, -7, mostAnIntHolds};
    const long offset = input.PickValueInArray(offsets);
    const long announced = offset == mostAnIntHolds ? offset : items + offset;
    const bool isAnnounced = input.ConsumeIntegralInRange(0, 3) != 0;
    if (isAnnounced)
        text += std::string(counted.countCode) + "\n" + std::to_string(announced) + "\n";
    for (int item = 0; item < items; ++item)
        for (const char* code : counted.itemCodes)
            text += std::string(code) + "\n" + std::to_string(item) + "\n";
    return isAnnounced && offset == 0;
}

// A generated drawing, whether every count in it is announced and exact, the 3DFACEs it holds and their corners.
struct GeneratedDrawing {
    std::string text;
    bool honest = true;
    int faces = 0;
    std::vector<SbVec3f> corners;
};

GeneratedDrawing generatedDrawing(FuzzedDataProvider& input)
{
    GeneratedDrawing drawing;
    drawing.text = "0\nSECTION\n2\nENTITIES\n";
    for (int entity = input.ConsumeIntegralInRange(0, 12); entity > 0; --entity) {
        const EntityShape& shape =
            entityShapes[input.ConsumeIntegralInRange<std::size_t>(0, std::size(entityShapes) - 1)];
        drawing.text += "0\n" + std::string(shape.name) + "\n";
        for (const CountedItems& counted : shape.counts)
            drawing.honest = appendCountedItems(input, counted, drawing.text) && drawing.honest;
        if (shape.counts.empty()) {
            drawing.text += generatedFace(input, drawing.corners);
            ++drawing.faces;
        }
    }
    drawing.text += "0\n3DFACE\n" + generatedFace(input, drawing.corners) + "0\nENDSEC\n0\nEOF\n";
    ++drawing.faces;
    return drawing;
}

// The corners of the scene are the generated ones, in order, and each face indexes its own.
void requireCornersAsWritten(SoSeparator& scene, const std::vector<SbVec3f>& written, const std::string& bytes)
{
    const auto* corners = static_cast<SoCoordinate3*>(scene.getChild(0));
    const auto* faces = static_cast<SoIndexedFaceSet*>(scene.getChild(1));
    std::string listed;
    for (int index = 0; index < corners->point.getNum(); ++index) {
        const SbVec3f& corner = corners->point[index];
        char line[128];
        std::snprintf(line, sizeof line, "%.9g %.9g %.9g\n", corner[0], corner[1], corner[2]);
        listed += line;
    }
    const bool same = std::size_t(corners->point.getNum()) == written.size() &&
                      std::equal(written.begin(), written.end(), corners->point.getValues(0));
    kelvanefuzz::require(same, "a drawing taken holds the corners written, in order",
                         bytes + "\n-- corners read:\n" + listed);
    int nextCorner = 0;
    for (int index = 0; index < faces->coordIndex.getNum(); ++index) {
        const int corner = faces->coordIndex[index];
        if (corner != -1)
            kelvanefuzz::require(corner == nextCorner++, "each face of a drawing taken indexes its own corners",
                                 bytes);
    }
}

// A workpiece taken, or nothing and the reason it was refused; a generated drawing taken holds what was written.
void requireWorkpieceOrReason(const std::string& name, const std::string& bytes, const GeneratedDrawing* generated)
{
    const std::string path = folder().write(name, bytes).string();
    std::string reason;
    SoSeparator* scene = vistagen::DxfWorkpieceReader::read(path, maxFaces, reason);
    const bool honest = generated != nullptr && generated->honest;
    // A drawing whose every count is announced and exact is no reason to refuse: a reader refusing it (or every
    // file) would pass every other check here.
    if (honest)
        kelvanefuzz::require(scene != nullptr, "a drawing with every count exact is taken",
                             bytes + "\n-- refused: " + reason);
    if (scene == nullptr) {
        kelvanefuzz::require(!reason.empty(), "a refused workpiece says why", bytes);
        return;
    }
    scene->ref();
    const int faceCount = requireSceneHolds(*scene, bytes);
    if (honest)
        kelvanefuzz::require(faceCount == generated->faces, "a drawing taken holds each of its 3DFACEs", bytes);
    if (generated != nullptr)
        requireCornersAsWritten(*scene, generated->corners, bytes);
    scene->unref();
    requireCountsHeld(path, bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A face takes about a hundred bytes: the input holds more faces than allowed, and its time is bounded.
    if (size > 256 * 1024)
        return 0;
    kelvanefuzz::initCoinDatabase();
    const kelvanefuzz::InputDeadline deadline(size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    requireWorkpieceOrReason("workpiece.dxf", bytes, nullptr);
    FuzzedDataProvider input(data, size);
    const GeneratedDrawing drawing = generatedDrawing(input);
    requireWorkpieceOrReason("generated.dxf", drawing.text, &drawing);
    return 0;
}
