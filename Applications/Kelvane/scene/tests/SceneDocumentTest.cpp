/*
 * Checks the scene graph that a document derives from the lines of a robot program. A test builds
 * its own documents, sets flags, machine or frame fields on them and lets Parse fill the program
 * node with module, routine and movement groups; it then inspects single nodes or compares the
 * scene, written as text, with a golden file or a second scene. Where a scene is updated in place,
 * node addresses tell kept nodes from replaced ones. Settings that shape the nodes go in before
 * Parse, or are followed by a rebuild or a refill of the frame glyph.
 */
#include "Platform/Testing/BuildFolders.h"
#include "SceneText.h"
#include "TestSceneDocument.h"

#include "Applications/Kelvane/scene/SceneDisplayFlags.h"
#include "Applications/Kelvane/scene/SceneGroup.h"
#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TextFileLines.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Routine.h"

#include <Inventor/SbBox.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/draggers/SoTranslate1Dragger.h>
#include <Inventor/nodekits/SoShapeKit.h>
#include <Inventor/nodes/SoEventCallback.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoNurbsCurve.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSwitch.h>
#include <Inventor/nodes/SoText2.h>
#include <Inventor/nodes/SoTransform.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using kelvane::SceneDisplayFlags;
using kelvane::SceneMarkers;
using scene_test::TestSceneDocument;

// The position is pasted in as "x,y,z" text; the orientation is the identity quaternion, so the
// target frames are not turned.
std::string SceneRobtarget(const std::string& name, const std::string& position)
{
    return "  CONST robtarget " + name + ":=[[" + position +
           "],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];";
}

// Centre (1000, 200, 500), radius 200 in the XY plane: p2 at 0 degrees, p3 at 100, p4 at 200; p1 lies
// straight along -Y from p2.
std::vector<std::string> ArcProgram()
{
    // The arc points are centre plus radius times cosine and sine: p4 at 200 degrees is 1000 -
    // 187.94 = 812.06 and 200 - 68.40 = 131.60. Adding a line ahead of the first movement, now at
    // index 6, would break the line number expected in the shift test.
    return {"MODULE M1",
            SceneRobtarget("p1", "1200,0,500"),
            SceneRobtarget("p2", "1200,200,500"),
            SceneRobtarget("p3", "965.27036,396.96155,500"),
            SceneRobtarget("p4", "812.06148,131.59597,500"),
            "  PROC R1()",
            "    MoveL p1,v500,z80,tool0;",
            "    MoveL p2,v500,z80,tool0;",
            "    MoveC p3,p4,v500,z80,tool0;",
            "  ENDPROC",
            "ENDMODULE"};
}

std::vector<std::string> ExampleLines(const std::string& name)
{
    const std::string examples = testing_support::BuildFolders::inSources(KELVANE_EXAMPLES);
    return testing_support::TextFileLines::read(examples + "/" + name);
}

// The actual text is kept before the comparison fails, so that it can be laid beside the golden
// file. EXPECT lets the caller go on, so a loop over several scenes reports each mismatch.
void ExpectGolden(SoNode* node, const std::string& golden)
{
    const std::string actual = scene_test::WriteScene(node);
    if (actual != scene_test::ReadGolden(golden))
        scene_test::KeepActual(golden, actual);
    EXPECT_EQ(actual, scene_test::ReadGolden(golden)) << "written beside the test program as " << golden << ".actual";
}

// Both casts are unchecked: the caller must know that the index exists and that the child is a
// group. For a leaf such as a transform or a text, call getChild on the result instead.
SoGroup* Child(SoNode* group, int index)
{
    return static_cast<SoGroup*>(static_cast<SoGroup*>(group)->getChild(index));
}

// Goes from the program node to the first module and its first routine. Modules and routines
// without movements get no group, so index 0 is the first one that moves and not necessarily the
// first in the text.
SoGroup* RoutineGroup(TestSceneDocument& document)
{
    return Child(Child(document.GetProgramNode(), 0), 0);
}

class SceneDocumentTest : public ::testing::Test {
protected:
    static void Parse(TestSceneDocument& document) { document.ParseAll(kelvane::HintOrigin::document); }
};

TEST_F(SceneDocumentTest, ANewDocumentHoldsTwelveChildrenInOrderAndASecondNewDocumentKeepsThem)
{
    TestSceneDocument document;
    SoSeparator* root = document.IvfGetDocSceneGraph();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getNumChildren(), 12);
    EXPECT_TRUE(root->getChild(0)->isOfType(SoMaterial::getClassTypeId()));
    // Entry n belongs to child n + 1, as the material comes first. The empty second entry is the
    // switch at child 2, because the name Workpiece sits on the node inside it.
    const char* named[] = {"LomarProgram", "", "Selection", "RcsTrack", "Floor", "CCStart",
                           "ProceedCC", "MoveCCPos", "Workobject", "Visualization"};
    for (int index = 0; index < 10; ++index)
        EXPECT_EQ(std::string(root->getChild(index + 1)->getName().getString()), named[index]) << index;
    ASSERT_TRUE(root->getChild(2)->isOfType(SoSwitch::getClassTypeId()));
    EXPECT_EQ(std::string(Child(root, 2)->getChild(0)->getName().getString()), "Workpiece");
    EXPECT_TRUE(root->getChild(11)->isOfType(SoEventCallback::getClassTypeId()));
    EXPECT_EQ(document.GetProgramNode()->getNumChildren(), 0);
    EXPECT_EQ(document.m_nDisplayFlags, 48095u);

    std::vector<SoNode*> before;
    for (int index = 0; index < root->getNumChildren(); ++index)
        before.push_back(root->getChild(index));
    ASSERT_TRUE(document.OnNewDocument());
    EXPECT_EQ(document.IvfGetDocSceneGraph(), root);
    ASSERT_EQ(root->getNumChildren(), 12);
    for (int index = 0; index < root->getNumChildren(); ++index)
        EXPECT_EQ(root->getChild(index), before[static_cast<std::size_t>(index)]) << index;
}

// A program shown only as text never pays for Coin: its scene is made when something first asks for it, with the
// frame glyph of the graphics settings the document has by then.
TEST_F(SceneDocumentTest, TheSceneIsMadeWhenFirstAskedForWithTheFrameSetBefore)
{
    TestSceneDocument deferred(ArcProgram());
    ASSERT_TRUE(deferred.OnNewDocument());
    deferred.m_bUse3DBasisFrame = 1;
    deferred.m_dAxisLength = 0.25;
    // With no scene yet, this call must not create one; the frame fields take effect when
    // IvfGetDocSceneGraph makes the scene.
    deferred.BuildFrameGlyph();
    EXPECT_FALSE(deferred.HasFixedScene());
    ASSERT_NE(deferred.IvfGetDocSceneGraph(), nullptr);
    EXPECT_TRUE(deferred.HasFixedScene());

    // The opposite order: the scene exists first, and BuildFrameGlyph has to refill its glyph.
    // Both ways must write the same text.
    TestSceneDocument changed(ArcProgram());
    changed.IvfGetDocSceneGraph();
    changed.m_bUse3DBasisFrame = 1;
    changed.m_dAxisLength = 0.25;
    changed.BuildFrameGlyph();
    EXPECT_EQ(scene_test::WriteScene(deferred.GetFrameNode()), scene_test::WriteScene(changed.GetFrameNode()));
}

TEST_F(SceneDocumentTest, ADocumentWhoseSceneWasNeverAskedForSavesItWhole)
{
    testing_support::TemporaryFolder folder;
    const std::filesystem::path file = folder.file("scene.iv");
    TestSceneDocument document;
    // Nothing has asked for the scene yet, so saving has to make it first; otherwise the file
    // would lack the twelve children.
    ASSERT_TRUE(document.IvfOnSaveDocument(file.string()));
    SoSeparator* read = kvshared::CIvfDocument::IvfReadAll(file.string());
    ASSERT_NE(read, nullptr);
    // Inventor nodes are reference counted and start at zero, so the result is referenced while it
    // is used and given up by the unref at the end.
    read->ref();
    EXPECT_EQ(read->getNumChildren(), 12);
    read->unref();
}

TEST_F(SceneDocumentTest, TwoMoveLAndAMoveCOver200DegreesGiveTheGoldenTree)
{
    TestSceneDocument document(ArcProgram());
    Parse(document);
    ExpectGolden(document.GetProgramNode(), "ArcProgram.iv");
}

// The whole scene of a painting program, on a robot with the default display and on a side machine with every
// kind of content shown, node for node as the build has always made it.
TEST_F(SceneDocumentTest, TheDoorProgramGivesTheGoldenScene)
{
    struct Case {
        unsigned flags;
        int machine;
        double sideOffsetY;
        const char* golden;
    };
    // Machine 16 counts two applicators once it has a side offset, as
    // ApplicatorCountFollowsTheMachine checks; 0xFFFF sets each of the low sixteen flag bits.
    const Case cases[] = {{SceneDisplayFlags::kDefault, 1, 0, "DoorDefault.iv"},
                          {0xFFFF, 16, 800, "DoorEverything.iv"}};
    for (const Case& scene : cases) {
        TestSceneDocument document(ExampleLines("painting/DOOR.PRG"));
        ASSERT_GT(document.Lines().size(), 30u);
        document.m_nDisplayFlags = scene.flags;
        document.m_nMachineType = scene.machine;
        document.m_dSideOffsetY = scene.sideOffsetY;
        Parse(document);
        document.ApplyDisplayFlags();
        ExpectGolden(document.IvfGetDocSceneGraph(), scene.golden);
    }
}

// The frame glyph every target marker shares is refilled when the scene is rebuilt: the rebuilt targets show
// the new frame, as a scene built with that frame from the start does.
TEST_F(SceneDocumentTest, ARebuildAfterTheFrameChangesShowsTheNewFrameOnEveryTarget)
{
    TestSceneDocument rebuilt(ArcProgram());
    Parse(rebuilt);
    const std::string before = scene_test::WriteScene(rebuilt.GetProgramNode());
    rebuilt.m_bUse3DBasisFrame = 1;
    rebuilt.m_dAxisLength = 0.25;
    rebuilt.RebuildProgramNode();

    TestSceneDocument fresh(ArcProgram());
    fresh.m_bUse3DBasisFrame = 1;
    fresh.m_dAxisLength = 0.25;
    Parse(fresh);
    const std::string after = scene_test::WriteScene(rebuilt.GetProgramNode());
    // Without this check the equality below would also hold if the frame fields had no effect at
    // all.
    EXPECT_NE(after, before);
    EXPECT_EQ(after, scene_test::WriteScene(fresh.GetProgramNode()));
}

TEST_F(SceneDocumentTest, AnInlineTargetIsLabelledWithAStarAndZ80GivesASphere)
{
    // The two adjacent literals join into one program line, so the movement has its target written
    // in place and no declared name to show.
    TestSceneDocument document({"MODULE M1", "  PROC R1()",
                                "    MoveL [[100,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]],"
                                "v500,z80,tool0;",
                                "  ENDPROC", "ENDMODULE"});
    document.m_nDisplayFlags |= SceneDisplayFlags::kTargetNames | SceneDisplayFlags::kZones;
    Parse(document);
    ExpectGolden(document.GetProgramNode(), "InlineTarget.iv");
}

TEST_F(SceneDocumentTest, AModifiedMoveLRebuildsItsGroupAndTheNextOnly)
{
    TestSceneDocument document(ArcProgram());
    Parse(document);
    SoGroup* routine = RoutineGroup(document);
    // Each movement takes one child and the label the other three: 3 + 3 = 6 here, and 7 for a
    // routine with four movements.
    ASSERT_EQ(routine->getNumChildren(), 6) << "three movements and the routine label";
    std::vector<SoNode*> points;
    for (int index = 0; index < 3; ++index) {
        points.push_back(Child(routine, index)->getChild(0));
        // The references keep replaced nodes alive. Without them a freed address could be given to
        // a new node, and the inequality checks below could fail for a node that was in fact
        // replaced.
        points.back()->ref();
    }
    kelvane::CLomar_Move* second = document.GetProgram().FindRoutine("R1")->GetMoveAt(1);
    second->SetZone("z10");
    // The scene learns of the new zone through this call. The third movement is rebuilt too, since
    // its path starts at the target of the second.
    document.NotifyModify(second->GetLine(), kelvane::HintOrigin::itemEdit);

    EXPECT_EQ(Child(routine, 0)->getChild(0), points[0]);
    EXPECT_NE(Child(routine, 1)->getChild(0), points[1]);
    EXPECT_NE(Child(routine, 2)->getChild(0), points[2]);
    const std::string incremental = scene_test::WriteScene(document.GetProgramNode());
    document.RebuildProgramNode();
    EXPECT_EQ(incremental, scene_test::WriteScene(document.GetProgramNode()));
    for (SoNode* point : points)
        point->unref();
}

TEST_F(SceneDocumentTest, ADeletedRoutineLeavesItsModuleGroupAndTheOtherRoutine)
{
    std::vector<std::string> lines = ArcProgram();
    lines.insert(lines.end() - 1, {"  PROC R2()", "    MoveL p1,v500,z80,tool0;", "  ENDPROC"});
    TestSceneDocument document(lines);
    Parse(document);
    SoGroup* module = Child(document.GetProgramNode(), 0);
    ASSERT_EQ(module->getNumChildren(), 2);
    SoNode* first = module->getChild(0);
    // Removal hands over ownership, and the item has to outlive the notification below, which gets
    // only a raw pointer to it.
    const std::unique_ptr<kelvane::CLomar_Item> removed =
        document.GetProgram().RemoveItemAtLine(document.GetProgram().GetRoutineFirstLine("R2"));
    document.NotifyItem(kelvane::CHint::kDelete, kelvane::HintOrigin::model, removed.get(), "");
    ASSERT_EQ(module->getNumChildren(), 1);
    EXPECT_EQ(module->getChild(0), first);
    EXPECT_EQ(Child(document.GetProgramNode(), 0), module);
}

TEST_F(SceneDocumentTest, AShiftOfMoreThanOneLineRebuildsTheSceneOnceAndOfOneLineLeavesIt)
{
    TestSceneDocument document(ArcProgram());
    Parse(document);
    SoNode* module = document.GetProgramNode()->getChild(0);
    module->ref();
    document.ShiftLines(1, 1, kelvane::HintOrigin::text);
    EXPECT_EQ(document.GetProgramNode()->getChild(0), module);
    document.ShiftLines(1, 2, kelvane::HintOrigin::text);
    EXPECT_NE(document.GetProgramNode()->getChild(0), module);
    EXPECT_EQ(document.m_bSceneUpdate, 1);
    // Lines count from 0: the first movement of ArcProgram is at 6, and the shifts by 1 and by 2
    // bring it to 9. The shift that left the scene alone still moved the model's lines.
    EXPECT_EQ(document.GetProgram().FindRoutine("R1")->GetMoveAt(0)->GetLine(), 9);
    module->unref();
}

TEST_F(SceneDocumentTest, TheSceneIsSavedAsAnInventorFileThatReadsBackAndAMissingFileReadsAsNothing)
{
    testing_support::TemporaryFolder folder;
    TestSceneDocument document(ArcProgram());
    Parse(document);
    const std::filesystem::path file = folder.file("scene.iv");
    ASSERT_TRUE(document.IvfOnSaveDocument(file.string()));
    SoSeparator* read = kvshared::CIvfDocument::IvfReadAll(file.string());
    ASSERT_NE(read, nullptr);
    read->ref();
    EXPECT_EQ(read->getNumChildren(), 12);
    EXPECT_EQ(std::string(read->getChild(1)->getName().getString()), "LomarProgram");
    EXPECT_EQ(Child(Child(read->getChild(1), 0), 0)->getNumChildren(), 6);
    read->unref();
    EXPECT_EQ(kvshared::CIvfDocument::IvfReadAll(folder.file("missing.iv").string()), nullptr);
    EXPECT_FALSE(document.IvfOnSaveDocument(folder.file("no/such/folder/scene.iv").string()));
}

// No window has shown a scene in this test program: the document alone makes node kits and draggers readable.
TEST_F(SceneDocumentTest, AWorkpieceWithANodeKitAndADraggerReadsWithoutAnyViewer)
{
    testing_support::TemporaryFolder folder;
    const std::filesystem::path file = folder.file("workpiece.iv");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(file) << "#Inventor V2.1 ascii\n\nSeparator {\n  SoShapeKit { }\n  SoTranslate1Dragger { }\n}\n";
    // Has to stand before the read, although nothing below uses it by name.
    TestSceneDocument document(ArcProgram());
    SoSeparator* read = kvshared::CIvfDocument::IvfReadAll(file.string());
    ASSERT_NE(read, nullptr);
    read->ref();
    ASSERT_EQ(read->getNumChildren(), 2);
    EXPECT_EQ(read->getChild(0)->getTypeId(), SoShapeKit::getClassTypeId());
    EXPECT_EQ(read->getChild(1)->getTypeId(), SoTranslate1Dragger::getClassTypeId());
    read->unref();
}

TEST_F(SceneDocumentTest, ModelSwitchedOffShowsSynchronizationDisabled)
{
    TestSceneDocument document(ArcProgram());
    Parse(document);
    document.SetModelActive(0);
    SoSeparator* program = document.GetProgramNode();
    ASSERT_EQ(program->getNumChildren(), 3);
    auto* text = dynamic_cast<SoText2*>(program->getChild(2));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text->string[0].getString()), "Synchronization Disabled...");
    EXPECT_EQ(text->justification.getValue(), SoText2::RIGHT);
}

TEST_F(SceneDocumentTest, WithoutAGraphicViewTheSceneIgnoresNotifications)
{
    TestSceneDocument document(ArcProgram());
    // Has to be cleared before Parse, whose notifications would otherwise fill the program node.
    document.m_bGraphicView = false;
    Parse(document);
    EXPECT_EQ(document.GetProgramNode()->getNumChildren(), 0);
}

TEST_F(SceneDocumentTest, CadDataOffHidesWorkpiecesAndToolAndOnShowsThem)
{
    TestSceneDocument document(ArcProgram());
    Parse(document);
    // The exclusive or turns the bit off here, since it is set by default, and on again when
    // repeated.
    document.m_nDisplayFlags ^= SceneDisplayFlags::kCadData;
    document.ApplyDisplayFlags();
    // In Inventor a whichChild of -1 shows no child and -3 shows all of them; the children stay in
    // the switch either way.
    EXPECT_EQ(document.GetWorkpieceSwitch()->whichChild.getValue(), -1);
    EXPECT_EQ(document.GetToolSwitch()->whichChild.getValue(), -1);
    document.m_nDisplayFlags ^= SceneDisplayFlags::kCadData;
    document.ApplyDisplayFlags();
    EXPECT_EQ(document.GetWorkpieceSwitch()->whichChild.getValue(), -3);
    EXPECT_EQ(document.GetToolSwitch()->whichChild.getValue(), -3);
}

TEST_F(SceneDocumentTest, RoutinesAndModulesWithoutMovementsGetNoGroup)
{
    TestSceneDocument document({"MODULE Empty", "  PROC Nothing()", "    WaitTime 1;", "  ENDPROC", "ENDMODULE",
                                "MODULE M1", SceneRobtarget("p1", "0,0,0"), "  PROC Still()", "    WaitTime 1;",
                                "  ENDPROC", "  PROC R1()", "    MoveL p1,v500,z80,tool0;", "  ENDPROC",
                                "ENDMODULE"});
    Parse(document);
    SoSeparator* program = document.GetProgramNode();
    // Empty has no movement in its routine and gets no module group; M1 gets one, but its routine
    // Still does not. Child indices therefore do not match positions in the text.
    ASSERT_EQ(program->getNumChildren(), 1);
    EXPECT_EQ(std::string(program->getChild(0)->getName().getString()), "M1");
    ASSERT_EQ(Child(program, 0)->getNumChildren(), 1);
    EXPECT_EQ(std::string(Child(program, 0)->getChild(0)->getName().getString()), "R1");
}

TEST_F(SceneDocumentTest, SpeedAndZoneNamesNotFoundInTheBuiltInTextsAreListedEachTime)
{
    TestSceneDocument document({"MODULE M1", SceneRobtarget("p1", "0,0,0"), "  PROC R1()",
                                "    MoveL p1,v1,z80,tool0;", "    MoveL p1,v42,z7,tool0;",
                                "    MoveL p1,v42,fine,tool0;", "  ENDPROC", "ENDMODULE"});
    Parse(document);
    // v42 is used twice and listed twice, so repeated names are not merged. v1 and z80 count as
    // found, and fine is not reported either.
    EXPECT_EQ(document.GetSpeedDataNames(), "v42,v42");
    EXPECT_EQ(document.GetZoneDataNames(), "z7");
}

TEST_F(SceneDocumentTest, BadTargetsAndZonesDrawNothingThatIsNotFinite)
{
    // p9 is not declared; "fine" has no digits; the MoveC runs through three points on one line.
    TestSceneDocument document({"MODULE M1", SceneRobtarget("p1", "0,0,0"), SceneRobtarget("p2", "100,0,0"),
                                SceneRobtarget("p3", "200,0,0"), "  PROC R1()", "    MoveL p1,v500,fine,tool0;",
                                "    MoveL p9,v500,z10,tool0;", "    MoveL p1,v500,z10,tool0;",
                                "    MoveC p2,p3,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"});
    // With zones shown, a zone such as z80 gives a sphere, so a missing sphere at the first target
    // is due to its zone and not to the flag.
    document.m_nDisplayFlags |= SceneDisplayFlags::kZones;
    Parse(document);
    SoGroup* routine = RoutineGroup(document);
    ASSERT_EQ(routine->getNumChildren(), 7) << "four movements and the routine label";

    SoGroup* fineTarget = Child(Child(routine, 0)->getChild(0), 0);
    EXPECT_EQ(fineTarget->getNumChildren(), 2) << "transform and frame, no sphere";

    // The expected place is taken from the model rather than written as numbers: whatever point it
    // returns for the undeclared p9 has to be the one drawn.
    const kelvane::CLomarRobtarget undeclared =
        document.GetProgram().FindRoutine("R1")->GetMoveAt(1)->GetToPointInWorld(document.GetProgram());
    // The target is child 0 in the first movement but child 1 here, while child 1 of the MoveC is
    // its path, so an index cannot be carried over from one movement to another.
    auto* transform = static_cast<SoTransform*>(Child(Child(routine, 1)->getChild(0), 1)->getChild(0));
    EXPECT_EQ(transform->translation.getValue(),
              SceneMarkers::ToScene(kvmath::CVector3(undeclared.GetTrans().GetXValue(),
                                                     undeclared.GetTrans().GetYValue(),
                                                     undeclared.GetTrans().GetZValue())));

    SoGroup* arcPath = Child(Child(routine, 3)->getChild(0), 1);
    // Confirms that this is the path group, or the loop below would pass on any group without a
    // curve. The arc would run from 0 over 100 to 200 on the X axis, and no circle goes through
    // three points on a line.
    EXPECT_TRUE(kelvane::SceneGroup::IsPart(arcPath, kelvane::SceneGroup::Part::kPath));
    for (int index = 0; index < arcPath->getNumChildren(); ++index)
        EXPECT_FALSE(arcPath->getChild(index)->isOfType(SoNurbsCurve::getClassTypeId()));

    SoGetBoundingBoxAction bounds(SbViewportRegion(640, 480));
    bounds.apply(document.IvfGetDocSceneGraph());
    const SbBox3f box = bounds.getBoundingBox();
    // An empty box has finite limits as well and would pass the checks below without showing
    // anything.
    ASSERT_FALSE(box.isEmpty());
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_TRUE(std::isfinite(box.getMin()[axis]));
        EXPECT_TRUE(std::isfinite(box.getMax()[axis]));
    }
}

TEST_F(SceneDocumentTest, ApplicatorCountFollowsTheMachine)
{
    TestSceneDocument document;
    const std::pair<int, int> cases[] = {{1, 1}, {16, 1}, {256, 3}, {1024, 3}, {512, 4}, {2048, 1}};
    for (const auto& [machine, count] : cases) {
        document.m_nMachineType = machine;
        EXPECT_EQ(document.GetApplicatorCount(), count) << machine;
    }
    // Machine 16 counted 1 in the table; the side offset of 800 alone raises it to 2.
    document.m_nMachineType = 16;
    document.m_dSideOffsetY = 800;
    EXPECT_EQ(document.GetApplicatorCount(), 2);
}

} // namespace
