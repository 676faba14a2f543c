/*
 * Feeds program, scene and drawing files to a document and checks the scene graph and the messages
 * that come out. A typical test copies or writes an input into its own folder, hands the path to
 * OnOpenDocument or ImportFile, then reads the nodes below Lomar(), Cad() or the root. The
 * workpiece group starts with one child, so the expected counts there are one plus what was added.
 * Where a message box is expected its answer is queued before the call, because the box comes up
 * while the call runs. Refused files must leave both the workpiece and the root node as they were.
 */
#include "Applications/Tools/Vistagen/tests/VistagenFixture.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/VRMLnodes/SoVRMLIndexedFaceSet.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoMarkerSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoPickStyle.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoText2.h>
#include <Inventor/nodes/SoTransform.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vistagentest {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testing::UnorderedElementsAre;

class DocumentTest : public VistagenFixture {};

TEST_F(DocumentTest, EachRobtargetOfEveryModuleIsAMarkerPlacedInMetresWithItsLabel)
{
    ASSERT_TRUE(m_document->OnOpenDocument(copyOfData("TwoModules.prg").string()));
    SoSeparator* lomar = m_document->Lomar();
    ASSERT_EQ(lomar->getNumChildren(), 3);
    EXPECT_THAT(labelsBelow(lomar), UnorderedElementsAre("  p10", "  p20", "  p30"));
    // The marker is looked up by name, since the labels above are compared without regard to order
    // and so no index is promised for p10.
    SoSeparator* p10 = nullptr;
    for (int child = 0; child < lomar->getNumChildren(); ++child)
        if (lomar->getChild(child)->getName() == SbName("p10"))
            p10 = static_cast<SoSeparator*>(lomar->getChild(child));
    ASSERT_NE(p10, nullptr);
    // The static_casts below check nothing at run time, so the number of children is asserted
    // first and each position stands for one node type.
    ASSERT_EQ(p10->getNumChildren(), 5);
    EXPECT_EQ(static_cast<SoCoordinate3*>(p10->getChild(0))->point[0], SbVec3f(1, 0, 0.5f));
    EXPECT_EQ(static_cast<SoMarkerSet*>(p10->getChild(1))->markerIndex[0], 0);
    // The transform repeats the marker's point for the label, which takes its place from the
    // current transform. It has to follow the marker set: placed before it, it would move the
    // marker a second time, to 2, 0, 1.
    EXPECT_EQ(static_cast<SoTransform*>(p10->getChild(2))->translation.getValue(), SbVec3f(1, 0, 0.5f));
    // A pick style acts on the nodes after it, so the label cannot be picked while the marker, two
    // places earlier, still can.
    EXPECT_EQ(static_cast<SoPickStyle*>(p10->getChild(3))->style.getValue(), SoPickStyle::UNPICKABLE);
    EXPECT_TRUE(p10->getChild(4)->isOfType(SoText2::getClassTypeId()));
    EXPECT_TRUE(messages().empty());
}

TEST_F(DocumentTest, TheSceneHoldsItsThreeNamedPartsInOrder)
{
    SoSeparator* root = m_document->IvfGetDocSceneGraph();
    ASSERT_EQ(root->getNumChildren(), 7);
    EXPECT_TRUE(root->getChild(0)->isOfType(SoShapeHints::getClassTypeId()));
    EXPECT_EQ(root->getChild(3), m_document->Lomar());
    EXPECT_EQ(root->getChild(4), m_document->Cad());
    EXPECT_EQ(root->getChild(5), m_document->Stack());
    EXPECT_EQ(m_document->Cad()->getName(), SbName("CAD"));
    // Both sides are the same node, shared by the root and the workpiece group. It is the one
    // child that an empty workpiece has.
    EXPECT_EQ(m_document->Cad()->getChild(0), root->getChild(6));
}

TEST_F(DocumentTest, OnlyTheExtensionOfTheFileNameMakesItASceneFile)
{
    struct Case {
        const char* path;
        bool scene;
    };
    // The cases separate the last extension of the file name from look-alikes: a folder called
    // work.ivy or x.iv, an extension that merely begins with .iv, and a .wrl that is followed by
    // .prg. Upper and lower case count as equal.
    for (const Case& c : {Case{"/data/work.ivy/prog.mod", false}, Case{"/data/part.WRL", true},
                          Case{"/data/part.Iv", true}, Case{"/data/part.ivy", false},
                          Case{"/data/part.wrl.prg", false}, Case{"/data/x.iv/prog", false}})
        EXPECT_EQ(vistagen::CVistagenDoc::IsSceneFile(c.path), c.scene) << c.path;
}

TEST_F(DocumentTest, AProgramInAFolderNamedLikeASceneOpensAsAProgramAndAnUpperCaseWrlAsAScene)
{
    // The second argument names the copy, here with a folder whose name contains .iv.
    ASSERT_TRUE(m_document->OnOpenDocument(copyOfData("TwoModules.prg", "work.ivy/prog.prg").string()));
    EXPECT_EQ(m_document->Lomar()->getNumChildren(), 3);

    ASSERT_TRUE(m_document->OnOpenDocument(copyOfData("Triangle.wrl", "PART.WRL").string()));
    SoSeparator* root = m_document->IvfGetDocSceneGraph();
    EXPECT_TRUE(holds<SoVRMLIndexedFaceSet>(root));
    // findChild gives -1 for a node that is no child: once a scene file is open, the group of the
    // program's markers is not directly under the root.
    EXPECT_EQ(root->findChild(m_document->Lomar()), -1);
    EXPECT_TRUE(messages().empty());
}

TEST_F(DocumentTest, AProgramWithoutRobtargetsOpensEmptyAndFarTargetsAreLeftOutWithAWarning)
{
    ASSERT_TRUE(m_document->OnOpenDocument(copyOfData("NoTargets.mod").string()));
    EXPECT_EQ(m_document->Lomar()->getNumChildren(), 0);
    EXPECT_TRUE(messages().empty());

    m_prompts.answerMessageBox(IDOK);
    // Leaving out a target is a warning and no failure, so opening still succeeds and pNear is
    // kept.
    ASSERT_TRUE(m_document->OnOpenDocument(copyOfData("HugeCoordinates.mod").string()));
    EXPECT_THAT(labelsBelow(m_document->Lomar()), ElementsAre("  pNear"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_THAT(messages()[0], HasSubstr("1 robtarget(s) of "));
    // A recorded message is the text of its box, then " | " and the caption. The path stands
    // between the two parts compared here.
    EXPECT_THAT(messages()[0], HasSubstr("left out. | Vistagen"));
}

TEST_F(DocumentTest, ImportedVrmlAndDxfFacesGoUnderCadWithClockwiseShapeHints)
{
    ASSERT_TRUE(m_document->ImportFile(copyOfData("Triangle.wrl").string()));
    ASSERT_TRUE(m_document->ImportFile(copyOfData("TwoFaces.dxf").string()));
    SoSeparator* cad = m_document->Cad();
    // One child from the start and one for each import, in the order of the imports.
    ASSERT_EQ(cad->getNumChildren(), 3);
    auto* vrml = static_cast<SoSeparator*>(cad->getChild(1));
    EXPECT_TRUE(holds<SoVRMLIndexedFaceSet>(vrml));
    // The hints are expected as the last child of the imported group, so the type is asserted
    // before anything is read through the unchecked cast.
    auto* hints = static_cast<SoShapeHints*>(vrml->getChild(vrml->getNumChildren() - 1));
    ASSERT_TRUE(hints->isOfType(SoShapeHints::getClassTypeId()));
    EXPECT_EQ(hints->vertexOrdering.getValue(), SoShapeHints::CLOCKWISE);
    EXPECT_EQ(hints->shapeType.getValue(), SoShapeHints::UNKNOWN_SHAPE_TYPE);

    auto* dxf = static_cast<SoSeparator*>(cad->getChild(2));
    auto* faces = firstBelow<SoIndexedFaceSet>(dxf);
    ASSERT_NE(faces, nullptr);
    std::vector<int> indices(faces->coordIndex.getValues(0), faces->coordIndex.getValues(0) + faces->coordIndex.getNum());
    // A -1 closes each face: a triangle of corners 0 to 2, then a quadrilateral of corners 3 to 6.
    // The faces share no corners, which gives the 3 + 4 = 7 points checked below.
    EXPECT_THAT(indices, ElementsAre(0, 1, 2, -1, 3, 4, 5, 6, -1));
    auto* corners = firstBelow<SoCoordinate3>(dxf);
    ASSERT_EQ(corners->point.getNum(), 7);
    EXPECT_EQ(corners->point[6], SbVec3f(0, 1, 1));
    EXPECT_TRUE(messages().empty());
}

TEST_F(DocumentTest, AWorkpieceThatCannotBeReadIsReportedAndAddsNothing)
{
    // Writes 500000 triangles, each at its own height. A 3DFACE has four corners, and a triangle
    // repeats its third as the fourth, as groups 13, 23 and 33 do here.
    auto manyFacesDxf = [this] {
        std::ostringstream text;
        text << "0\nSECTION\n2\nENTITIES\n";
        for (int face = 0; face < 500000; ++face)
            text << "0\n3DFACE\n8\n0\n10\n0\n20\n0\n30\n" << face << "\n11\n1\n21\n0\n31\n" << face
                 << "\n12\n1\n22\n1\n32\n" << face << "\n13\n1\n23\n1\n33\n" << face << "\n";
        text << "0\nENDSEC\n0\nEOF\n";
        return m_folder.write("Many.dxf", text.str());
    };
    // All faces use the same three points, so it is the number of faces that passes the limit, not
    // the number of corners.
    auto manyFacesVrml = [this] {
        std::ostringstream text;
        text << "#VRML V2.0 utf8\nShape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] }"
                " coordIndex [\n";
        for (int face = 0; face < 500000; ++face)
            text << "0 1 2 -1\n";
        text << "] } }\n";
        return m_folder.write("Many.wrl", text.str());
    };
    // 1e300 is a valid double but far beyond the largest float, about 3.4e38, which is what a
    // scene coordinate is stored in.
    auto hugeCornerDxf = [this] {
        return m_folder.write("Huge.dxf", "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\n0\n10\n1e300\n20\n0\n30\n0\n"
                                          "11\n1\n21\n0\n31\n0\n12\n1\n22\n1\n32\n0\n13\n1\n23\n1\n33\n0\n"
                                          "0\nENDSEC\n0\nEOF\n");
    };
    // The files are all made while this list is built, before the first import. missing.wrl is
    // only named, not written, and NoTargets.mod is a program, whose extension leads to the DXF
    // reader's message.
    const std::vector<std::pair<std::filesystem::path, std::string>> cases{
        {copyOfData("Broken.wrl"), "broken or truncated"},
        {copyOfData("Truncated.wrl"), "broken or truncated"},
        {copyOfData("TruncatedFaces.dxf"), "nor a complete DXF file"},
        {copyOfData("NoTargets.mod"), "nor a complete DXF file"},
        {m_folder.file("missing.wrl"), "cannot be read"},
        {m_folder.file(""), "cannot be read"},
        {hugeCornerDxf(), "a corner that is no number or too large"},
        {manyFacesDxf(), "more than the 200000"},
        {manyFacesVrml(), "more than the 200000"},
    };
    for (const auto& [file, reason] : cases) {
        // One answer for each refusal, queued anew in each round.
        m_prompts.answerMessageBox(IDOK);
        EXPECT_FALSE(m_document->ImportFile(file.string())) << file;
        EXPECT_THAT(messages().back(), StartsWith("Unable to import " + file.string() + ": ")) << file;
        EXPECT_THAT(messages().back(), HasSubstr(reason)) << file;
        EXPECT_EQ(m_document->Cad()->getNumChildren(), 1) << file;
    }
}

// One face after an entity given by its groups (its name first).
std::string dxfWith(const std::string& entity)
{
    // The group code 0 before the entity is written here, so the text passed in starts with the
    // entity's name. It must not end in a line break, because the next piece begins with one: an
    // empty line would shift the pairs of code and value that follow.
    return "0\nSECTION\n2\nENTITIES\n0\n" + entity +
           "\n0\n3DFACE\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n1\n22\n1\n32\n0\n13\n1\n23\n1\n33\n0\n"
           "0\nENDSEC\n0\nEOF\n";
}

// Each drawing written here has 19 groups, so even a count of 44 is too much for it. The other
// values probe the edges of 32 bits: 2147483648 is one above the largest int, 4294967296 would
// wrap to 0 and 4294967301 to a harmless looking 5.
TEST_F(DocumentTest, ACountTheDxfFileCannotHoldIsRefusedBeforeTheLibraryReservesIt)
{
    struct Case {
        const char* entity;
        int groupCode;
        const char* count;
    };
    // dxflib reserves 24 bytes for each announced fit point: 533137521 of them took 12.6 GB.
    const Case cases[] = {
        {"SPLINE", 72, "533137521"},      {"SPLINE", 73, "533137521"},   {"SPLINE", 74, "533137521"},
        {"LWPOLYLINE", 90, "533137521"},  {"POLYLINE", 90, "533137521"}, {"LEADER", 76, "533137521"},
        {"HATCH", 91, "533137521"},       {"HATCH", 93, "533137521"},    {"HATCH", 95, "533137521"},
        {"HATCH", 96, "533137521"},       {"HATCH", 97, "533137521"},    {"HATCH", 98, "533137521"},
        {"SPLINE", 74, "-1"},             {"SPLINE", 74, "2147483648"},  {"SPLINE", 74, "4294967296"},
        {"LWPOLYLINE", 90, "4294967301"}, {"SPLINE", 73, "   44 points"},
    };
    std::vector<std::pair<std::filesystem::path, std::string>> files{
        {copyOfData("HugeSplineCount.dxf"), "a SPLINE of the DXF file announces a count of 533137521 (group 74)"}};
    for (const Case& c : cases) {
        // The parentheses make a std::string first; without them two character pointers would be
        // added, which does not compile.
        const std::string entity = c.entity + ("\n" + std::to_string(c.groupCode)) + "\n" + c.count;
        // The list already holds one file, so the names start at 1.dxf and none is used twice.
        // strtol skips leading blanks and stops at the first letter, so "   44 points" is expected
        // to be reported as 44.
        files.emplace_back(m_folder.write(std::to_string(files.size()) + ".dxf", dxfWith(entity)),
                           "a " + std::string(c.entity) + " of the DXF file announces a count of " +
                               std::to_string(std::strtol(c.count, nullptr, 10)) + " (group " +
                               std::to_string(c.groupCode) + ")");
    }
    SoSeparator* root = m_document->IvfGetDocSceneGraph();
    for (const auto& [file, reason] : files) {
        m_prompts.answerMessageBox(IDOK);
        EXPECT_FALSE(m_document->ImportFile(file.string())) << file;
        // The whole message is compared, so the entity, the count and the group code must all be
        // right.
        EXPECT_EQ(messages().back(),
                  "Unable to import " + file.string() + ": " + reason + " that the file cannot hold. | Error")
            << file;
        EXPECT_EQ(m_document->IvfGetDocSceneGraph(), root) << file;
        EXPECT_EQ(m_document->Cad()->getNumChildren(), 1) << file;
    }
}

// The spline announces four knots and two control points and has exactly four groups 40 and two
// points; the polyline likewise holds its two vertices. The number in the TEXT is the very one
// refused as a count elsewhere.
TEST_F(DocumentTest, CountsTheDxfFileHoldsAndNumbersThatCountNothingAreRead)
{
    // A text's justification and a viewport's status share their group codes with counts of other entities.
    const char* const entities[] = {
        "SPLINE\n71\n1\n72\n4\n40\n0\n40\n0\n40\n1\n40\n1\n73\n2\n10\n0\n20\n0\n30\n0\n10\n1\n20\n1\n30\n0\n74\n0",
        "LWPOLYLINE\n90\n2\n70\n0\n10\n0\n20\n0\n10\n1\n20\n1",
        "TEXT\n73\n533137521",
        "VIEWPORT\n90\n557104",
    };
    // Each drawing overwrites the one before, which works because an import has finished with its
    // file when it returns.
    for (const char* entity : entities)
        EXPECT_TRUE(m_document->ImportFile(m_folder.write("drawing.dxf", dxfWith(entity)).string())) << entity;
    EXPECT_EQ(m_document->Cad()->getNumChildren(), 5);
    EXPECT_TRUE(messages().empty());
}

// Many entities after one face, each given by its groups (its name first), the first of them by its own.
std::string dxfWithMany(const std::string& first, const std::string& each, int count)
{
    // The result has count + 1 entities, the first followed by count copies of the other, and
    // dxfWith puts its face after them.
    std::string entities = first;
    for (int index = 0; index < count; ++index)
        entities += "\n0\n" + each;
    return dxfWith(entities);
}

// The groups of the items an entity holds, a group of each code for each item.
std::string heldItems(int count, std::initializer_list<int> codes)
{
    std::string groups;
    for (int index = 0; index < count; ++index)
        for (const int code : codes)
            groups += "\n" + std::to_string(code) + "\n" + std::to_string(index);
    return groups;
}

TEST_F(DocumentTest, CountsThatTogetherOutgrowTheDxfFileAreRefusedBeforeTheLibraryWalksThem)
{
    // Each count alone fits the file: announced anew by each entity, or walked again by each entity that
    // announces none, they add up to the square of the file.
    constexpr int entities = 2000;
    // The strings below spell this number out as 3000, so the two must be changed together.
    constexpr int count = 3000;
    const struct Case {
        const char* label;
        std::string first;
        std::string each;
        // The total the message must name: the first entity and its 2000 followers, 2001 times
        // 3000, make 6003000. The followers count in full even where they announce nothing and
        // inherit the first one's count.
        long sum;
    } cases[] = {
        {"spline knots", "SPLINE\n72\n3000", "SPLINE\n72\n3000", long(entities + 1) * count},
        {"spline control points", "SPLINE\n73\n3000", "SPLINE\n73\n3000", long(entities + 1) * count},
        {"spline fit points inherited", "SPLINE\n74\n3000" + heldItems(count, {11, 21, 31}), "SPLINE",
         long(entities + 1) * count},
        {"polyline vertices inherited", "LWPOLYLINE\n90\n3000" + heldItems(count, {10, 20}), "LWPOLYLINE",
         long(entities + 1) * count},
        {"leader vertices inherited", "LEADER\n76\n3000" + heldItems(count, {10, 20, 30}), "LEADER",
         long(entities + 1) * count},
    };
    SoSeparator* root = m_document->IvfGetDocSceneGraph();
    for (const Case& c : cases) {
        const std::filesystem::path file =
            m_folder.write(std::string(c.label) + ".dxf", dxfWithMany(c.first, c.each, entities));
        m_prompts.answerMessageBox(IDOK);
        const std::size_t messagesBefore = messages().size();
        EXPECT_FALSE(m_document->ImportFile(file.string())) << c.label;
        // Exactly one new message: the refusal is not reported twice, and back() below is not a
        // leftover of an earlier case.
        ASSERT_EQ(messages().size(), messagesBefore + 1) << c.label;
        EXPECT_EQ(messages().back(), "Unable to import " + file.string() +
                                         ": the counts the DXF file announces add up to " + std::to_string(c.sum) +
                                         ", more than the file can hold. | Error")
            << c.label;
        EXPECT_EQ(m_document->IvfGetDocSceneGraph(), root) << c.label;
        EXPECT_EQ(m_document->Cad()->getNumChildren(), 1) << c.label;
    }
}

TEST_F(DocumentTest, ABigDxfFileOfManyHonestCountsIsReadWhole)
{
    // Each count is followed by as many items as it says: 4 knots, 2 control points and 2 fit
    // points. With 3 vertices for the polyline and 2 for the leader, the counts add up to 8 + 6000
    // * 13 = 78008, while the file has more than 228000 groups to hold them.
    const std::string spline = "SPLINE\n71\n1\n72\n4" + heldItems(4, {40}) + "\n73\n2" + heldItems(2, {10, 20, 30}) +
                               "\n74\n2" + heldItems(2, {11, 21, 31});
    const std::string polyline = "LWPOLYLINE\n90\n3\n70\n0" + heldItems(3, {10, 20});
    const std::string leader = "LEADER\n76\n2" + heldItems(2, {10, 20, 30});
    const std::filesystem::path file =
        m_folder.write("honest.dxf", dxfWithMany(spline, spline + "\n0\n" + polyline + "\n0\n" + leader, 6000));
    ASSERT_TRUE(m_document->ImportFile(file.string()));
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(m_document->Cad()->getNumChildren(), 2);
    auto* faces = firstBelow<SoIndexedFaceSet>(m_document->Cad()->getChild(1));
    ASSERT_NE(faces, nullptr);
    // Just the closing triangle becomes a face: three corners and the -1 that ends it. Splines,
    // polylines and leaders add none.
    EXPECT_EQ(faces->coordIndex.getNum(), 4);
}

TEST_F(DocumentTest, ABrokenSceneFileIsReportedAndNotOpened)
{
    m_prompts.answerMessageBox(IDOK);
    SoSeparator* root = m_document->IvfGetDocSceneGraph();
    EXPECT_FALSE(m_document->OnOpenDocument(copyOfData("Truncated.wrl").string()));
    EXPECT_THAT(messages().back(), StartsWith("Unable to open "));
    // The same root node as before, so a failed open does not replace the scene on show.
    EXPECT_EQ(m_document->IvfGetDocSceneGraph(), root);
}

TEST_F(DocumentTest, SaveWritesTheWorkpieceAsVrml2ThatReadsBack)
{
    ASSERT_TRUE(m_document->OnOpenDocument(copyOfData("TwoModules.prg").string()));
    ASSERT_TRUE(m_document->ImportFile(copyOfData("TwoFaces.dxf").string()));
    m_document->AddPickedPoint(SbVec3f(0, 0, 0), "p1");
    m_document->AddPickedPoint(SbVec3f(1, 0, 0), "p2");
    m_document->AddPickedPoint(SbVec3f(0, 1, 0), "p3");
    const std::filesystem::path file = m_folder.file("scene.wrl");
    m_prompts.answerSaveFileDialog(file.string());
    m_document->OnFileSaveAs();
    // A single prompt means that the file dialog was the only one, with no error box after it. It
    // also guards the index 0 used next.
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].filter, "VMRL Files (*.wrl)|*.wrl|");
    EXPECT_EQ(m_prompts.prompts()[0].defaultExtension, "wrl");

    const std::string text = testing_support::TemporaryFolder::read(file);
    EXPECT_THAT(text, StartsWith("#VRML V2.0 utf8"));
    EXPECT_THAT(text, HasSubstr("IndexedFaceSet"));
    // p10 is the name of a marker from the program; the saved workpiece must not carry the
    // program's targets.
    EXPECT_THAT(text, testing::Not(HasSubstr("p10")));
    SoInput input;
    ASSERT_TRUE(input.openFile(file.c_str()));
    SoSeparator* read = SoDB::readAll(&input);
    ASSERT_NE(read, nullptr);
    // A node fresh from readAll has no references, and an action applied to it could delete it on
    // the way out. The reference keeps it until unref() below frees it.
    read->ref();
    // The face set came in from a DXF file as an Inventor node and must come back as its VRML 2
    // counterpart.
    EXPECT_TRUE(holds<SoVRMLIndexedFaceSet>(read));
    read->unref();
}

TEST_F(DocumentTest, AFailedSaveSaysSoAndKeepsTheOlderFile)
{
    const std::filesystem::path file = m_folder.write("scene.wrl", "older");
    // With read permission alone the file cannot be written in place, yet the test can still read
    // it back to compare.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    m_prompts.answerMessageBox(IDOK);
    EXPECT_FALSE(m_document->SaveCad(file.string()));
    EXPECT_THAT(messages().back(), StartsWith("Unable to save " + file.string()));
    EXPECT_EQ(testing_support::TemporaryFolder::read(file), "older");
}

TEST_F(DocumentTest, ANewDocumentAfterAnImportShowsAnEmptyWorkpiece)
{
    ASSERT_TRUE(m_document->ImportFile(copyOfData("Cube.iv").string()));
    // The same file a second time is added again, not recognised as a duplicate: 1 + 2 = 3
    // children.
    ASSERT_TRUE(m_document->ImportFile(copyOfData("Cube.iv").string()));
    EXPECT_EQ(m_document->Cad()->getNumChildren(), 3);
    m_document->OnNewDocument();
    EXPECT_EQ(m_document->Cad()->getNumChildren(), 1);
    // The child left after a new document is the material that the workpiece group starts with.
    EXPECT_TRUE(m_document->Cad()->getChild(0)->isOfType(SoMaterial::getClassTypeId()));
}

} // namespace
} // namespace vistagentest
