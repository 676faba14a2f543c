/*
 * Exercises copy, cut and paste of scene parts through the document, checking the scene, the
 * modified flag and the messages after each step. Most tests first pick three points to get a
 * triangle, then address a child of "CAD" by a path, as a selection would. The text one call
 * returns is handed straight to Paste, so no system clipboard takes part. Refused texts must leave
 * both the scene and the modified flag as they were.
 */
#include "Applications/Tools/Vistagen/SceneClipboardText.h"
#include "Applications/Tools/Vistagen/tests/VistagenFixture.h"

#include <Inventor/SoPath.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gmock/gmock.h>

namespace vistagentest {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class ClipboardTest : public VistagenFixture {
protected:
    // One triangle picked from three targets: "CAD" then holds its corners and its face set.
    void PickTriangle()
    {
        m_document->AddPickedPoint(SbVec3f(0, 0, 0), "p10");
        m_document->AddPickedPoint(SbVec3f(1, 0, 0), "p20");
        m_document->AddPickedPoint(SbVec3f(0, 1, 0), "p30");
    }

    // The path from "CAD" to its child at the index, as a selection hands it over.
    SoPath* PathToCadChild(int index)
    {
        auto* path = new SoPath(m_document->Cad());
        path->append(index);
        // The reference taken here is given back in the destructor, so a test can pass the path on
        // without releasing it.
        path->ref();
        m_paths.push_back(path);
        return path;
    }

    // Runs before the base fixture's destructor, so the paths let go of their nodes first.
    ~ClipboardTest() override
    {
        for (SoPath* path : m_paths)
            path->unref();
    }

    std::vector<SoPath*> m_paths;
};

TEST_F(ClipboardTest, ACutFaceSetPastedBackIsAddedUnderCadAndMarksTheDocumentModified)
{
    PickTriangle();
    SoSeparator* cad = m_document->Cad();
    const int childrenWithTriangle = cad->getNumChildren();
    // The cut below relies on the face set being the last child, so this is checked before its
    // index is used.
    ASSERT_TRUE(cad->getChild(childrenWithTriangle - 1)->isOfType(SoIndexedFaceSet::getClassTypeId()));

    const std::string copied = m_document->CopySelection(PathToCadChild(childrenWithTriangle - 1));
    EXPECT_THAT(copied, StartsWith("#Inventor V2.1 ascii"));
    // Copying must leave the flag alone; checked before the cut, which sets it.
    EXPECT_FALSE(m_document->IsModified());

    const std::string cut = m_document->CutSelection(PathToCadChild(childrenWithTriangle - 1));
    EXPECT_EQ(cut, copied);
    EXPECT_EQ(cad->getNumChildren(), childrenWithTriangle - 1);
    EXPECT_TRUE(m_document->IsModified());

    // Cleared so that the flag found set at the end can come only from the paste.
    m_document->SetModifiedFlag(false);
    ASSERT_TRUE(m_document->Paste(cut));
    ASSERT_EQ(cad->getNumChildren(), childrenWithTriangle);
    // The pasted scene arrives as one new last child, so the face set is searched for below that
    // child.
    auto* faces = firstBelow<SoIndexedFaceSet>(cad->getChild(childrenWithTriangle - 1));
    ASSERT_NE(faces, nullptr);
    std::vector<int> indices(faces->coordIndex.getValues(0), faces->coordIndex.getValues(0) + faces->coordIndex.getNum());
    EXPECT_THAT(indices, ElementsAre(0, 1, 2));
    EXPECT_TRUE(m_document->IsModified());
    EXPECT_TRUE(messages().empty());
}

TEST_F(ClipboardTest, CopiedCornersKeepTheirPointsAndAVrmlTextPastesToo)
{
    PickTriangle();
    auto* corners = firstBelow<SoCoordinate3>(m_document->Cad());
    ASSERT_NE(corners, nullptr);
    // The index is looked up, not assumed, so the test does not depend on where the document keeps
    // its coordinates.
    const int cornersIndex = m_document->Cad()->findChild(corners);
    ASSERT_TRUE(m_document->Paste(m_document->CopySelection(PathToCadChild(cornersIndex))));
    auto* pasted = firstBelow<SoCoordinate3>(m_document->Cad()->getChild(m_document->Cad()->getNumChildren() - 1));
    ASSERT_NE(pasted, nullptr);
    ASSERT_EQ(pasted->point.getNum(), 3);
    // Index 1 is the second picked target, (1, 0, 0), which shows that values and order survive
    // the trip through text.
    EXPECT_EQ(pasted->point[1], SbVec3f(1, 0, 0));

    EXPECT_TRUE(m_document->Paste("#VRML V2.0 utf8\nTransform { children [ Shape { geometry Box {} } ] }\n"));
    EXPECT_TRUE(messages().empty());
}

TEST_F(ClipboardTest, NothingWithoutASelectionAndTheDocumentsNamedPartsAreNeverCut)
{
    EXPECT_EQ(m_document->CopySelection(nullptr), "");
    EXPECT_EQ(m_document->CutSelection(nullptr), "");
    // Gives "CAD" a parent inside the path, so the refusal cannot be put down to a path with
    // nothing above the node to remove it from.
    auto* holder = new SoSeparator;
    holder->ref();
    holder->addChild(m_document->Cad());
    auto* pathToCad = new SoPath(holder);
    pathToCad->ref();
    pathToCad->append(0);
    EXPECT_EQ(m_document->CutSelection(pathToCad), "");
    EXPECT_EQ(holder->getNumChildren(), 1);
    EXPECT_FALSE(m_document->IsModified());
    pathToCad->unref();
    holder->unref();
}

TEST_F(ClipboardTest, AClipboardTextThatIsNoSceneIsRefusedWithAMessageAndAddsNothing)
{
    std::string manyFaces = "#Inventor V2.1 ascii\nSeparator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
                            "IndexedFaceSet { coordIndex [";
    // The <= makes one face more than the limit: 200001 faces of 9 characters, about 1.8 MB, which
    // stays below the text limit, so the face count is what refuses it.
    for (int face = 0; face <= vistagen::CVistagenDoc::maxWorkpieceFaces; ++face)
        manyFaces += "0,1,2,-1,";
    manyFaces += "] } }\n";
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "does not hold an Inventor or VRML scene"},
        {"MODULE m\nENDMODULE\n", "does not hold an Inventor or VRML scene"},
        {"#Inventor V2.1 ascii\nSeparator { Cube {\n", "broken or truncated"},
        {"#Inventor V2.1 ascii\nSeparator { NoSuchNode { } }\n", "broken or truncated"},
        {"#Inventor V2.1 ascii\n", "empty"},
        {"#Inventor V2.1 ascii\n" + std::string(vistagen::SceneClipboardText::maxTextBytes, ' '), "larger than 16 MB"},
        {manyFaces, "more than the 200000"},
    };
    // Each case aims at a different stage: header, parsing, empty scene, text size or face count.
    // The oversized text has a valid header and exceeds the limit by that header's 21 characters,
    // so only its size can refuse it.
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.text.substr(0, 40));
        // A refusal shows a message box, so an answer is lined up before each paste.
        m_prompts.answerMessageBox(IDOK);
        const int cadChildren = m_document->Cad()->getNumChildren();
        EXPECT_FALSE(m_document->Paste(bad.text));
        EXPECT_EQ(m_document->Cad()->getNumChildren(), cadChildren);
        EXPECT_FALSE(m_document->IsModified());
        ASSERT_FALSE(messages().empty());
        EXPECT_THAT(messages().back(), StartsWith("Unable to paste: "));
        EXPECT_THAT(messages().back(), HasSubstr(bad.reason));
        EXPECT_THAT(messages().back(), HasSubstr("| Error"));
    }
}

} // namespace
} // namespace vistagentest
