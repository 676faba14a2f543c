/*
 * Checks how a scene document loads, names, places and removes workpieces and the tool model,
 * which markers it draws for a selected target, and when it builds the floor grid. The tests act
 * on an in-memory document and then inspect its Inventor nodes directly, so they depend on the
 * order of children under a node. Dialogs and message boxes are answered by a scripted prompt
 * service, whose answers have to be queued before the call that asks for them. Lengths go in as
 * millimetres and appear in the scene graph as metres.
 */
#include "Platform/Testing/BuildFolders.h"
#include "TestSceneDocument.h"

#include "Applications/Kelvane/scene/SceneDisplayFlags.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/CLomarText.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoLabel.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoPointSet.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoText2.h>
#include <Inventor/nodes/SoTransform.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using kelvane::SceneDisplayFlags;
using scene_test::TestSceneDocument;

std::string DataFile(const std::string& name)
{
    return testing_support::BuildFolders::inSources(KELVANE_TEST_DATA) + "/" + name;
}

// Tests compare the whole message, so a change to its wording or spacing has to be made here too.
std::string FileError(const std::string& path)
{
    return "File \"" + path + "\" doesn't exist/ is invalid.";
}

// The prompt service is declared before the document, so it is constructed first and destroyed
// last, and is there for the document's whole life.
class WorkpieceTest : public ::testing::Test {
protected:
    // Runs after each test of this fixture, so a fault recorded by the prompt service fails a test
    // whose own checks passed.
    void TearDown() override { EXPECT_TRUE(m_prompts.faults().empty()); }

    platform::ScriptedPromptService m_prompts;
    TestSceneDocument m_document;
};

TEST_F(WorkpieceTest, ASecondCopyIsNumberedOneAndTheBarePathFindsTheFirst)
{
    const std::string path = DataFile("Cube.iv");
    ASSERT_EQ(m_document.AddWorkpiece(path), 1);
    ASSERT_EQ(m_document.AddWorkpiece(path), 1);
    // The result 1 of AddWorkpiece means success and is not the copy's number: both calls return
    // it, while the names end in (0) and (1).
    EXPECT_EQ(m_document.m_WorkpieceNames, (std::vector<std::string>{path + " (0)", path + " (1)"}));
    ASSERT_EQ(m_document.GetWorkpieceCount(), 2);
    EXPECT_EQ(m_document.GetWorkpieceName(1), path + " (1)");
    // Index 2 is one past the last of two workpieces and gives an empty name instead of failing.
    EXPECT_EQ(m_document.GetWorkpieceName(2), "");

    auto* first = static_cast<SoGroup*>(m_document.GetWorkpieceNode()->getChild(0));
    // The positions are fixed: transform, name, shape hints, then a fourth child that is not
    // examined here. The scale and placement test reads child 0 as the transform without a type
    // check, so a node put in front would break it.
    ASSERT_EQ(first->getNumChildren(), 4);
    EXPECT_EQ(std::string(first->getChild(0)->getName().getString()), "Transform");
    EXPECT_TRUE(first->getChild(0)->isOfType(SoTransform::getClassTypeId()));
    EXPECT_EQ(std::string(first->getChild(1)->getName().getString()), "Name");
    auto* hints = dynamic_cast<SoShapeHints*>(first->getChild(2));
    ASSERT_NE(hints, nullptr);
    // With the shape type unknown Inventor does not cull back faces, although the vertex order is
    // given, so models with open surfaces stay visible from both sides.
    EXPECT_EQ(hints->vertexOrdering.getValue(), SoShapeHints::CLOCKWISE);
    EXPECT_EQ(hints->shapeType.getValue(), SoShapeHints::UNKNOWN_SHAPE_TYPE);

    EXPECT_EQ(m_document.FindWorkpiece(path), first);
    EXPECT_EQ(m_document.FindWorkpiece(path + " (1)"), m_document.GetWorkpieceNode()->getChild(1));
    EXPECT_EQ(m_document.RemoveWorkpiece(path), 0) << "removal takes the exact name only";
    EXPECT_EQ(m_document.RemoveWorkpiece(path + " (0)"), 1);
    EXPECT_EQ(m_document.m_WorkpieceNames, (std::vector<std::string>{path + " (1)"}));
    // The bare path stands for copy (0) and not for whichever copy is left: copy (1) is still
    // loaded here and yet is not found.
    EXPECT_EQ(m_document.FindWorkpiece(path), nullptr);
    // The number is not the position in the list. With only copy (1) left, the new copy takes the
    // free number 0 but is appended at index 1.
    ASSERT_EQ(m_document.AddWorkpiece(path), 1);
    EXPECT_EQ(m_document.GetWorkpieceName(1), path + " (0)") << "the freed number is taken again";
}

TEST_F(WorkpieceTest, AVrmlFileLoadsAsAWorkpiece)
{
    EXPECT_EQ(m_document.AddWorkpiece(DataFile("Box.wrl")), 1);
    EXPECT_EQ(m_document.GetWorkpieceCount(), 1);
}

TEST_F(WorkpieceTest, AFileWithoutAnInventorOrVrmlSceneIsReportedAndAddsNothing)
{
    // An empty name makes DataFile return the data folder itself with a trailing slash, so the
    // third path tries a folder in place of a file.
    for (const std::string& path : {DataFile("Part.dxf"), DataFile("Missing.wrl"), DataFile("")}) {
        m_prompts.answerMessageBox(IDOK);
        EXPECT_EQ(m_document.AddWorkpiece(path), 0) << path;
        ASSERT_FALSE(m_prompts.prompts().empty());
        const platform::RecordedPrompt& shown = m_prompts.prompts().back();
        EXPECT_EQ(shown.text, FileError(path));
        EXPECT_EQ(shown.caption, "Error");
        EXPECT_EQ(shown.icon, MB_ICONERROR);
    }
    EXPECT_EQ(m_document.GetWorkpieceCount(), 0);
    EXPECT_TRUE(m_document.m_WorkpieceNames.empty());
}

TEST_F(WorkpieceTest, TransformAndScaleReadBackInMillimetresAndPercent)
{
    const std::string path = DataFile("Cube.iv");
    ASSERT_EQ(m_document.AddWorkpiece(path), 1);
    kvmath::CTransformationMatrix placed;
    // The first three values are millimetres: y = -250 has to arrive in the transform node as
    // -0.25. Scale is set in percent, so 50 becomes a factor of 0.5 on all three axes.
    placed.SetPoseEuler(100, -250, 30, 0.1, 0.2, 0.3);
    EXPECT_EQ(m_document.SetWorkpieceTransform(path, placed), 1);
    EXPECT_EQ(m_document.SetWorkpieceScale(path, 50), 1);

    auto* transform = static_cast<SoTransform*>(static_cast<SoGroup*>(m_document.FindWorkpiece(path))->getChild(0));
    EXPECT_EQ(transform->scaleFactor.getValue(), SbVec3f(0.5f, 0.5f, 0.5f));
    EXPECT_NEAR(transform->translation.getValue()[1], -0.25f, 1e-7);
    EXPECT_DOUBLE_EQ(m_document.GetWorkpieceScale(path), 50);
    // The pose is read after the scale was set, so this also shows that the scale stays out of the
    // returned matrix.
    const std::unique_ptr<kvmath::CTransformationMatrix> readBack = m_document.GetWorkpieceTransform(path);
    ASSERT_NE(readBack, nullptr);
    double pose[6];
    readBack->GetPoseEuler(pose[0], pose[1], pose[2], pose[3], pose[4], pose[5]);
    const double expected[6] = {100, -250, 30, 0.1, 0.2, 0.3};
    // The node holds single precision metres, so an error grows a thousandfold on the way back to
    // millimetres; the three positions therefore get a wider tolerance than the angles.
    for (int index = 0; index < 6; ++index)
        EXPECT_NEAR(pose[index], expected[index], index < 3 ? 1e-3 : 1e-6) << index;
}

TEST_F(WorkpieceTest, AnUnknownNameChangesNothing)
{
    ASSERT_EQ(m_document.AddWorkpiece(DataFile("Cube.iv")), 1);
    // Workpieces are known by their full path, so the file name alone matches nothing. An unknown
    // name reads as scale 100, the same as an unscaled workpiece, and only the null transform
    // tells the two apart.
    EXPECT_EQ(m_document.GetWorkpieceTransform("Cube.iv"), nullptr);
    EXPECT_EQ(m_document.SetWorkpieceTransform("Cube.iv", kvmath::CTransformationMatrix()), 0);
    EXPECT_DOUBLE_EQ(m_document.GetWorkpieceScale("Cube.iv"), 100);
    EXPECT_EQ(m_document.SetWorkpieceScale("Cube.iv", 50), 0);
}

TEST_F(WorkpieceTest, TheWorkpieceDialogAddsTheChosenFileAndShowsTheCadData)
{
    // The CAD data is hidden first, so that the switch showing all its children below is the work
    // of OpenWorkpieceFile.
    m_document.m_nDisplayFlags &= ~SceneDisplayFlags::kCadData;
    m_prompts.answerOpenFileDialog(DataFile("Box.wrl"));
    EXPECT_EQ(m_document.OpenWorkpieceFile(), 1);
    EXPECT_TRUE(m_document.IsModified());
    EXPECT_EQ(m_document.GetWorkpieceCount(), 1);
    EXPECT_EQ(m_document.GetWorkpieceSwitch()->whichChild.getValue(), SO_SWITCH_ALL);
    const platform::RecordedPrompt& dialog = m_prompts.prompts().front();
    EXPECT_EQ(dialog.caption, "Workpiece - Files");
    EXPECT_EQ(dialog.filter, "VRML Files (*.wrl)|*.wrl|AutoCAD Dateien (*.dxf)|*.dxf||");
}

// Cancel in the tool file dialog changes nothing: the tool model stays and the program is not marked modified.
TEST_F(WorkpieceTest, TheToolModelIsReplacedAndACancelledToolDialogKeepsItUnmodified)
{
    m_document.LoadToolModel(DataFile("Cube.iv"));
    EXPECT_EQ(m_document.m_strToolFile, DataFile("Cube.iv"));
    EXPECT_EQ(m_document.m_bToolFrameKnown, 0) << "no companion file";
    ASSERT_EQ(m_document.GetToolSwitch()->getNumChildren(), 1);
    m_document.LoadToolModel(DataFile("Box.wrl"));
    EXPECT_EQ(m_document.GetToolSwitch()->getNumChildren(), 1);
    EXPECT_EQ(m_document.m_strToolFile, DataFile("Box.wrl"));

    // Clears whatever the two loads left in the flag, so the check below sees only the effect of
    // the cancelled dialog.
    m_document.SetModifiedFlag(false);
    // An empty optional is the scripted form of Cancel.
    m_prompts.answerOpenFileDialog(std::nullopt);
    m_document.OpenToolFile();
    EXPECT_EQ(m_document.GetToolSwitch()->getNumChildren(), 1);
    EXPECT_EQ(m_document.m_strToolFile, DataFile("Box.wrl"));
    EXPECT_FALSE(m_document.IsModified());
    EXPECT_EQ(m_prompts.prompts().front().caption, "VRML - Files");
}

TEST_F(WorkpieceTest, AToolFileWithoutASceneIsReportedAndLeavesTheSwitchEmpty)
{
    for (const std::string& path : {DataFile("Part.dxf"), DataFile("Missing.wrl")}) {
        m_prompts.answerMessageBox(IDOK);
        m_document.LoadToolModel(path);
        ASSERT_FALSE(m_prompts.prompts().empty());
        EXPECT_EQ(m_prompts.prompts().back().text, FileError(path));
        // No tool was loaded before, so the empty name and switch show that a failed load stores
        // nothing. That an earlier tool survives a bad choice is checked through OpenToolFile in
        // the next test.
        EXPECT_EQ(m_document.m_strToolFile, "");
        EXPECT_EQ(m_document.GetToolSwitch()->getNumChildren(), 0);
    }
}

// A chosen workpiece or tool file that yields no scene is told, and the workpieces and the tool model the user
// had stay as they were; the document is not marked changed.
TEST_F(WorkpieceTest, ABadChosenFileIsToldAndLeavesTheWorkpiecesAndTheToolAsTheyWere)
{
    testing_support::TemporaryFolder folder;
    // The length 9 is needed because the bytes contain a zero, at which a plain literal would end
    // after six characters. The literal is split after the first byte because E is a hex digit and
    // would be read as part of the escape.
    const std::string binary = folder.write("binary.wrl", std::string("\x7f" "ELF\x02\x01\x00\xff\xfe", 9)).string();
    const std::string huge = folder.write("huge.wrl", "#VRML V2.0 utf8\nShape { geometry Box {} }\n").string();
    // Grows the file to 200 * 2^20 = 209715200 bytes, past the 128 MB limit. It starts as a valid
    // scene, so its size is the reason for the refusal, and the message differs from the other
    // cases.
    std::filesystem::resize_file(huge, std::uintmax_t(200) << 20);
    const struct {
        const char* name;
        std::string path;
        std::string message;
    } cases[] = {
        {"missing", DataFile("Missing.wrl"), FileError(DataFile("Missing.wrl"))},
        {"empty", folder.write("empty.wrl", "").string(), FileError((folder.path() / "empty.wrl").string())},
        {"binary", binary, FileError(binary)},
        {"a folder", folder.path().string(), FileError(folder.path().string())},
        {"200 MB", huge, "File \"" + huge + "\" is larger than 128 MB and is not read."},
    };
    // One workpiece and one tool are loaded before the cases run; these are what each failed
    // choice has to leave alone.
    ASSERT_EQ(m_document.AddWorkpiece(DataFile("Cube.iv")), 1);
    m_document.LoadToolModel(DataFile("Box.wrl"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_document.SetModifiedFlag(false);
        // Each path goes through both dialogs, the workpiece one first, and the state is compared
        // once after the pair.
        for (const bool tool : {false, true}) {
            const std::size_t before = m_prompts.prompts().size();
            m_prompts.answerOpenFileDialog(c.path);
            m_prompts.answerMessageBox(IDOK);
            if (tool)
                m_document.OpenToolFile();
            else
                EXPECT_EQ(m_document.OpenWorkpieceFile(), 0);
            // Exactly two prompts per attempt: the file dialog and one message box. A second
            // message, or none, fails here before the text is compared.
            ASSERT_EQ(m_prompts.prompts().size(), before + 2);
            EXPECT_EQ(m_prompts.prompts().back().text, c.message);
        }
        EXPECT_EQ(m_document.GetWorkpieceCount(), 1);
        EXPECT_EQ(m_document.m_strToolFile, DataFile("Box.wrl"));
        EXPECT_EQ(m_document.GetToolSwitch()->getNumChildren(), 1);
        EXPECT_FALSE(m_document.IsModified());
    }
}

// Counts the redraws of the selection's markers.
class SelectionCountingDocument : public TestSceneDocument {
public:
    // Does not call the base method, so an update raises the count and draws nothing.
    void UpdateSelectionNode() override { ++m_updates; }
    int m_updates = 0;
};

TEST(ToolModel, ACompanionXmlFileThatLoadsPlacesTheToolThroughItsFrame)
{
    // Declared before the registration runs and before the document, so the store is in place for
    // both and outlives the document.
    testing_support::TemporaryRegistryStore store;
    const std::filesystem::path programFolder = testing_support::BuildFolders::programFolder();
    ASSERT_EQ(testing_support::ComponentRegistration::run(
                  {(programFolder / "kvregsvr").string(), (programFolder / "libQorXml.so").string()}),
              0);
    testing_support::TemporaryFolder folder;
    const std::string withFrame = folder.write("gun.wrl", "#VRML V2.0 utf8\nShape { geometry Box {} }\n").string();
    // The companion has the tool file's folder and base name with the extension xml: gun.wrl goes
    // with gun.xml. nozzle.wrl gets none, and the one for bell.wrl leaves its Frame element open,
    // so it is not well-formed XML.
    folder.write("gun.xml", "<Tool><Frame/></Tool>");
    const std::string withoutFrame = folder.write("nozzle.wrl", "#VRML V2.0 utf8\nShape { geometry Box {} }\n").string();
    const std::string badCompanion = folder.write("bell.wrl", "#VRML V2.0 utf8\nShape { geometry Box {} }\n").string();
    folder.write("bell.xml", "<Tool><Frame></Tool>");

    SelectionCountingDocument document;
    const struct {
        std::string path;
        int frameKnown;
        // A running total over the one document, not a count per load. The first load makes the
        // frame known (1), loading the same file again changes nothing (1), nozzle.wrl loses the
        // frame (2), and bell.wrl leaves it unknown (2).
        int updates;
    } loads[] = {{withFrame, 1, 1}, {withFrame, 1, 1}, {withoutFrame, 0, 2}, {badCompanion, 0, 2}};
    for (const auto& load : loads) {
        document.LoadToolModel(load.path);
        EXPECT_EQ(document.m_bToolFrameKnown, load.frameKnown) << load.path;
        EXPECT_EQ(document.m_updates, load.updates) << load.path << ": the markers follow a changed frame only";
        EXPECT_EQ(document.m_strToolFile, load.path);
    }
}

// Children of each marker that a selected target gets, by kind.
struct MarkerShape {
    int frames = 0;
    int tools = 0;
    int applicators = 0;
    int transforms = 0;
    // Translation of the marker's first transform, in metres.
    SbVec3f position;
};

std::vector<MarkerShape> Markers(TestSceneDocument& document, SoGroup* parent)
{
    std::vector<MarkerShape> shapes;
    for (int index = 0; index < parent->getNumChildren(); ++index) {
        auto* marker = static_cast<SoGroup*>(parent->getChild(index));
        MarkerShape shape;
        for (int child = 0; child < marker->getNumChildren(); ++child) {
            SoNode* node = marker->getChild(child);
            // The order of these tests matters. The tool node and the node named Frame are picked
            // out first, because the last branch counts any remaining separator as an applicator.
            // The transform counter is raised inside the condition, so only the first transform
            // sets the position; a later one, such as the one in front of the tool, is counted and
            // otherwise ignored.
            if (node == document.GetToolNode())
                ++shape.tools;
            else if (std::string(node->getName().getString()) == "Frame")
                ++shape.frames;
            else if (auto* transform = dynamic_cast<SoTransform*>(node); transform && ++shape.transforms == 1)
                shape.position = transform->translation.getValue();
            else if (node->isOfType(SoSeparator::getClassTypeId()))
                ++shape.applicators;
        }
        shapes.push_back(shape);
    }
    return shapes;
}

struct MarkerCase {
    const char* name;
    int machineType;
    // Inserted as text into the target's first external axis; 9E9 marks the axis as unused.
    const char* axisA;
    int toolFrameKnown;
    const char* toolName;
    int applicators;
    // Given in millimetres, whereas markerY is in metres.
    double sideOffsetY;
    // One entry per expected marker, in drawing order, so its size is also the expected number of
    // markers.
    std::vector<float> markerY;
    int tools;
    int applicatorGroups;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const MarkerCase& marker, std::ostream* out)
{
    *out << marker.name;
}

class SelectedTargetMarkerTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(SelectedTargetMarkerTest, EachMachineGetsItsMarkersWithTheToolModel)
{
    const MarkerCase& marker = GetParam();
    TestSceneDocument document({"MODULE M1",
                                "  PERS tooldata tGun:=[TRUE,[[0,0,200],[1,0,0,0]],[1,[0,0,1],[1,0,0,0],0,0,0]];",
                                "ENDMODULE"});
    // The declaration of tGun has to be parsed before a marker can look the tool up by name;
    // tOther is never declared.
    document.ParseAll(kelvane::HintOrigin::document);
    document.m_nMachineType = marker.machineType;
    document.m_bToolFrameKnown = marker.toolFrameKnown;
    document.m_dSideOffsetY = marker.sideOffsetY;
    for (int index = 0; index < marker.applicators; ++index)
        document.m_Applicators.AddTail(new kelvane::CApplicator);
    kelvane::CLomarRobtarget target;
    kelvane::CLomarText text;
    // The target's own y is 0, so the marker positions compared below are purely the machine's
    // offsets.
    text.Add("[[1000,0,500],[1,0,0,0],[0,0,0,0],[" + std::string(marker.axisA) + ",9E9,9E9,9E9,9E9,9E9]]");
    int line = 0;
    int column = 0;
    ASSERT_TRUE(target.Parse(text, line, column));
    SoSeparator* parent = new SoSeparator;
    // A new Inventor node has a reference count of 0 and would be deleted by the first ref and
    // unref pair made on it. Holding a reference keeps it until the unref at the end, which frees
    // it with its children.
    parent->ref();
    document.AddSelectedTargetMarker(target, parent, marker.toolName);

    const std::vector<MarkerShape> shapes = Markers(document, parent);
    ASSERT_EQ(shapes.size(), marker.markerY.size());
    for (std::size_t index = 0; index < shapes.size(); ++index) {
        EXPECT_EQ(shapes[index].frames, 1) << index;
        EXPECT_EQ(shapes[index].tools, marker.tools) << index;
        EXPECT_EQ(shapes[index].applicators, marker.applicatorGroups) << index;
        EXPECT_NEAR(shapes[index].position[1], marker.markerY[index], 1e-6) << index;
    }
    parent->unref();
}

// ThreeBells with axis value 150 gives markers at 0 and 0.15 m to either side, while the unused
// value 9E9 leaves a single one. FourBells with 100 gives half and one and a half times that
// distance on both sides, 0.05 and 0.15. A side machine splits its offset, 400 mm into plus and
// minus 0.2 m, and takes no distance from the axis: with offset 0 and axis 100 there is one
// marker. Applicators replace the tool model, and a known tool frame without a declared tool draws
// the frame alone.
INSTANTIATE_TEST_SUITE_P(
    Machines, SelectedTargetMarkerTest,
    ::testing::Values(MarkerCase{"RobotWithoutToolFrame", 1, "9E9", 0, "tGun", 0, 0, {0}, 1, 0},
                      MarkerCase{"RobotWithTwoApplicators", 1, "9E9", 0, "tGun", 2, 0, {0}, 0, 2},
                      MarkerCase{"RobotToolFrameWithoutName", 1, "9E9", 1, "", 0, 0, {0}, 0, 0},
                      MarkerCase{"RobotToolUnknownToTheProgram", 1, "9E9", 1, "tOther", 0, 0, {0}, 0, 0},
                      MarkerCase{"ThreeBells", 256, "150", 0, "tGun", 0, 0, {0, 0.15f, -0.15f}, 1, 0},
                      MarkerCase{"ThreeBellsUnused", 1024, "9E9", 0, "tGun", 0, 0, {0}, 1, 0},
                      MarkerCase{"FourBells", 512, "100", 0, "tGun", 0, 0, {0.05f, -0.05f, 0.15f, -0.15f}, 1, 0},
                      MarkerCase{"SideMachine", 16, "9E9", 0, "tGun", 0, 400, {0.2f, -0.2f}, 1, 0},
                      MarkerCase{"SideMachineWithoutOffset", 16, "100", 0, "tGun", 0, 0, {0}, 1, 0}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return std::string(info.param.name); });

TEST(SelectedTargetMarker, AKnownToolFrameDrawsTheToolThroughItsInverse)
{
    TestSceneDocument document({"MODULE M1",
                                "  PERS tooldata tGun:=[TRUE,[[0,0,200],[1,0,0,0]],[1,[0,0,1],[1,0,0,0],0,0,0]];",
                                "ENDMODULE"});
    document.ParseAll(kelvane::HintOrigin::document);
    document.m_bToolFrameKnown = 1;
    SoSeparator* parent = new SoSeparator;
    parent->ref();
    document.AddSelectedTargetMarker(kelvane::CLomarRobtarget(), parent, "tGun");
    auto* marker = static_cast<SoGroup*>(parent->getChild(0));
    // The transform must stand directly before the tool node, since Inventor applies it to the
    // siblings that follow.
    ASSERT_EQ(marker->getNumChildren(), 5);
    auto* flange = dynamic_cast<SoTransform*>(marker->getChild(3));
    ASSERT_NE(flange, nullptr);
    // tGun lies 200 mm along z without rotation, so its inverse moves the model by -200 mm, which
    // is -0.2 in the scene.
    EXPECT_NEAR(flange->translation.getValue()[2], -0.2f, 1e-6);
    EXPECT_EQ(marker->getChild(4), document.GetToolNode());
    parent->unref();
}

// The X lines of the grid: where each is drawn, its label and its colour.
struct GridLine {
    float x;
    std::string label;
    SbColor colour;
};

// Walks the children in drawing order and remembers the latest label and colour until a rectangle
// uses them. It relies on the X lines being drawn before those of the other axes.
std::vector<GridLine> XLines(SoGroup* floor)
{
    std::vector<GridLine> lines;
    std::string label;
    SbColor colour;
    for (int index = 0; index < floor->getNumChildren(); ++index) {
        SoNode* node = floor->getChild(index);
        if (auto* text = dynamic_cast<SoText2*>(node))
            label = text->string[0].getString();
        else if (auto* material = dynamic_cast<SoMaterial*>(node))
            colour = material->diffuseColor[0];
        else if (auto* rectangle = dynamic_cast<SoCoordinate3*>(node)) {
            const SbVec3f* corners = rectangle->point.getValues(0);
            // Corners 0 and 2 are opposite, so an equal x means that the rectangle stands at one
            // constant x. The first outline that does not, or that lacks the five points of a
            // closed one, ends the search.
            if (rectangle->point.getNum() != 5 || corners[0][0] != corners[2][0])
                break;
            lines.push_back({corners[0][0], label, colour});
            // The label is cleared so that a line without text does not inherit its neighbour's.
            // The colour is kept, because an Inventor material stays in force until the next one.
            label.clear();
        }
    }
    return lines;
}

class FloorGridTest : public ::testing::Test {
protected:
    // The scene spans x from -0.26 to 1.24 and y from 0 to 0.3 metres. The point set is needed as
    // well, because coordinates without a shape that uses them add nothing to the scene's extent.
    void SetUp() override
    {
        auto* points = new SoCoordinate3;
        points->point.set1Value(0, -0.26f, 0, 0);
        points->point.set1Value(1, 1.24f, 0.3f, 0);
        m_document.GetProgramNode()->addChild(points);
        m_document.GetProgramNode()->addChild(new SoPointSet);
    }

    TestSceneDocument m_document;
};

TEST_F(FloorGridTest, LinesReachOneSpacingBeyondTheSceneAndTheZeroLineIsRed)
{
    ASSERT_EQ(m_document.BuildFloorGrid(), 1);
    const std::vector<GridLine> lines = XLines(m_document.GetFloorNode());
    // Lines stand on multiples of the 0.5 m spacing, and the outermost ones, -1.0 and 1.5, enclose
    // the scene's -0.26 to 1.24. Labels are in millimetres, so the line at -0.5 reads X=-500.00.
    const float expectedX[] = {-1.0f, -0.5f, 0, 0.5f, 1.0f, 1.5f};
    ASSERT_EQ(lines.size(), 6u);
    for (std::size_t index = 0; index < 6; ++index)
        EXPECT_FLOAT_EQ(lines[index].x, expectedX[index]) << index;
    EXPECT_EQ(lines[0].label, "") << "the first line has no label";
    EXPECT_EQ(lines[1].label, "X=-500.00");
    EXPECT_EQ(lines[5].label, "X=1500.00");
    EXPECT_EQ(lines[2].colour, SbColor(0.9f, 0.5f, 0.5f));
    EXPECT_EQ(lines[1].colour, SbColor(0.6f, 0.6f, 0.6f));
}

TEST_F(FloorGridTest, OneSpacingOrAnEmptySceneBuildsNoGrid)
{
    ASSERT_EQ(m_document.BuildFloorGrid(), 1);
    // Takes one of the two spacings away after a grid was built, so the failing call has something
    // to remove.
    m_document.m_dGridSpacingY = 0;
    EXPECT_EQ(m_document.BuildFloorGrid(), 0);
    EXPECT_EQ(m_document.GetFloorNode()->getNumChildren(), 0) << "the old grid is removed";

    TestSceneDocument empty;
    EXPECT_EQ(empty.BuildFloorGrid(), 0);
}

TEST_F(FloorGridTest, ASceneTooLargeForItsSpacingBuildsNoGrid)
{
    // The scene is 1.5 m wide, so this spacing would ask for about 1.5 million X lines.
    m_document.m_dGridSpacingX = 1e-6;
    EXPECT_EQ(m_document.BuildFloorGrid(), 0);
    EXPECT_EQ(m_document.FloorGridRefusal(), kelvane::FloorGrid::Refusal::tooManyLines);
}

// A spacing that is not above 0 draws no lines along its axis: with fewer than two left there is no grid.
TEST_F(FloorGridTest, SpacingsOfZeroBelowZeroOrNotANumberCountAsNone)
{
    using Refusal = kelvane::FloorGrid::Refusal;
    // Comparisons with NaN are false, so a test for above 0 sorts it out together with zero and
    // negative values, while a test for 0 or below would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double x, y, z;
        Refusal refusal;
    } cases[] = {
        {0.5, 0.5, 0, Refusal::none},  {0, 0.5, 0, Refusal::tooFewSpacings},   {-0.5, 0.5, 0, Refusal::tooFewSpacings},
        {nan, 0.5, 0, Refusal::tooFewSpacings}, {nan, nan, nan, Refusal::tooFewSpacings}, {0.5, 0.5, -1, Refusal::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
        m_document.m_dGridSpacingX = c.x;
        m_document.m_dGridSpacingY = c.y;
        m_document.m_dGridSpacingZ = c.z;
        EXPECT_EQ(m_document.BuildFloorGrid(), c.refusal == Refusal::none ? 1 : 0);
        EXPECT_EQ(m_document.FloorGridRefusal(), c.refusal);
        // All cases share one document, so a refused spacing also has to clear the grid drawn by
        // an accepted one before it, as the second case does after the first.
        EXPECT_EQ(m_document.GetFloorNode()->getNumChildren() > 0, c.refusal == Refusal::none);
    }
    TestSceneDocument empty;
    EXPECT_EQ(empty.FloorGridRefusal(), Refusal::emptyScene);
}

// A program edit that rebuilds the whole scene draws a shown grid again over the new extent, and leaves a hidden
// one hidden.
TEST(FloorGridRebuild, AShownGridFollowsEveryFullRebuildAndAHiddenOneStaysHidden)
{
    // Only the second target's position varies, so the extent of the scene along x follows from
    // that one argument.
    const auto program = [](const std::string& secondTarget) {
        const std::string rest = "],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];";
        return std::vector<std::string>{"MODULE M",
                                        "  CONST robtarget p1:=[[0,0,0" + rest,
                                        "  CONST robtarget p2:=[[" + secondTarget + rest,
                                        "  PROC main()",
                                        "    MoveL p1,v500,z10,tool0;",
                                        "    MoveL p2,v500,z10,tool0;",
                                        "  ENDPROC",
                                        "ENDMODULE"};
    };
    // With no grid the result is NaN, which fails both the less-than and the greater-or-equal
    // check below, so a missing grid cannot pass for a position.
    const auto lastXLine = [](TestSceneDocument& document) {
        const std::vector<GridLine> lines = XLines(document.GetFloorNode());
        return lines.empty() ? std::numeric_limits<float>::quiet_NaN() : lines.back().x;
    };
    platform::ScriptedPromptService prompts;
    TestSceneDocument document(program("1000,0,0"));
    document.OnNewDocument();
    document.ParseAll(kelvane::HintOrigin::document);
    document.RebuildProgramNode();
    EXPECT_EQ(document.GetFloorNode()->getNumChildren(), 0) << "no grid until asked";
    ASSERT_EQ(document.BuildFloorGrid(), 1);
    const float before = lastXLine(document);
    EXPECT_LT(before, 2.5f);

    document.ReplaceLines(program("3000,0,0"));
    document.ParseAll(kelvane::HintOrigin::text);
    document.RebuildProgramNode();
    // The target at 3000 mm is at 3.0 m, and one spacing of 0.5 beyond it makes 3.5. Before the
    // edit the last line was below 2.5, so an old grid left in place would fail.
    EXPECT_GE(lastXLine(document), 3.5f) << "the grid reaches the moved target";

    // An empty floor node is what counts as a hidden grid: the rebuild below must find it empty
    // and leave it so.
    document.GetFloorNode()->removeAllChildren();
    document.ReplaceLines(program("1000,0,0"));
    document.ParseAll(kelvane::HintOrigin::text);
    document.RebuildProgramNode();
    EXPECT_EQ(document.GetFloorNode()->getNumChildren(), 0) << "a hidden grid stays hidden";
    // This test has no fixture, so the check that WorkpieceTest makes in TearDown is made here by
    // hand.
    EXPECT_TRUE(prompts.faults().empty());
}

} // namespace
