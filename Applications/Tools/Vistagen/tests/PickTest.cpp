/*
 * Checks how picked points gather in the document and turn into triangles. Each test feeds
 * AddPickedPoint and then looks at the scene nodes below Stack() and Cad(), so the checks depend
 * on the order of children in both groups. The fixture makes a new document for each test, which
 * therefore begins with no picks.
 */
#include "Applications/Tools/Vistagen/tests/VistagenFixture.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoMarkerSet.h>
#include <Inventor/nodes/SoSeparator.h>

#include <gmock/gmock.h>

namespace vistagentest {
namespace {

using testing::ElementsAre;

class PickTest : public VistagenFixture {
protected:
    // The corners of the triangle at position i of "CAD" (after its material: coordinates, face set, ...).
    std::vector<SbVec3f> triangle(int i) const
    {
        // Child 0 is the material and each triangle adds two children, so triangle 0 has its
        // coordinates at 1 and triangle 1 at 3. The cast is unchecked: i must name an existing
        // triangle.
        auto* corners = static_cast<SoCoordinate3*>(m_document->Cad()->getChild(1 + 2 * i));
        return {corners->point.getValues(0), corners->point.getValues(0) + corners->point.getNum()};
    }

    // Four different points, so that a triangle can be completed and a further pick still differs
    // from its corners.
    const SbVec3f a{1, 0, 0}, b{0, 1, 0}, c{0, 0, 1}, d{1, 1, 1};
};

TEST_F(PickTest, ThreeDistinctCornersMakeATriangleUnderCadAndEmptyTheStack)
{
    m_document->AddPickedPoint(a, "pA");
    SoSeparator* stack = m_document->Stack();
    ASSERT_EQ(stack->getNumChildren(), 3);
    // A first pick gives three children, the last being its marker; the second pick adds two more,
    // ending with the line set.
    EXPECT_EQ(static_cast<SoMarkerSet*>(stack->getChild(2))->markerIndex[0], 10);
    m_document->AddPickedPoint(b, "pB");
    ASSERT_EQ(stack->getNumChildren(), 5);
    EXPECT_TRUE(stack->getChild(4)->isOfType(SoLineSet::getClassTypeId()));
    EXPECT_THAT(m_document->PickStackLabels(), ElementsAre("pA", "pB"));

    m_document->AddPickedPoint(c, "pC");
    EXPECT_EQ(stack->getNumChildren(), 0);
    EXPECT_TRUE(m_document->PickStackLabels().empty());
    EXPECT_EQ(m_document->PickCount(), 0);
    // The material plus the coordinates and face set of one triangle.
    ASSERT_EQ(m_document->Cad()->getNumChildren(), 3);
    EXPECT_THAT(triangle(0), ElementsAre(a, b, c));
    auto* faces = static_cast<SoIndexedFaceSet*>(m_document->Cad()->getChild(2));
    EXPECT_THAT(std::vector<int>(faces->coordIndex.getValues(0), faces->coordIndex.getValues(0) + 3),
                ElementsAre(0, 1, 2));
    EXPECT_FALSE(m_document->IsModified());
}

TEST_F(PickTest, ARepeatedCornerAndAnUnnamedPickAreNotCounted)
{
    m_document->AddPickedPoint(a, "pA");
    m_document->AddPickedPoint(a, "pA");
    m_document->AddPickedPoint(b, "");
    // This b counts because the unnamed pick before it left nothing behind. The last pick repeats
    // the first corner, not the latest one, so a comparison with the top of the stack alone would
    // wrongly complete a triangle.
    m_document->AddPickedPoint(b, "pB");
    m_document->AddPickedPoint(b, "pB");
    m_document->AddPickedPoint(a, "pA");
    EXPECT_EQ(m_document->PickCount(), 2);
    EXPECT_THAT(m_document->PickStackLabels(), ElementsAre("pA", "pB"));
    EXPECT_EQ(m_document->Cad()->getNumChildren(), 1);
}

TEST_F(PickTest, DeletingTheFirstOfTwoCornersKeepsTheSecondAsTheFirst)
{
    m_document->AddPickedPoint(a, "pA");
    m_document->AddPickedPoint(b, "pB");
    m_document->RemovePickedPoint(0);
    EXPECT_THAT(m_document->PickStackLabels(), ElementsAre("pB"));
    // With b left as the only corner, c and d complete the triangle b, c, d.
    m_document->AddPickedPoint(c, "pC");
    m_document->AddPickedPoint(d, "pD");
    EXPECT_THAT(triangle(0), ElementsAre(b, c, d));
    // The stack is empty again here, so index 5 is out of range and must change nothing.
    m_document->RemovePickedPoint(5);
    EXPECT_EQ(m_document->PickCount(), 0);
}

TEST_F(PickTest, SixPicksMakeTwoTriangles)
{
    for (const auto& [point, label] : {std::pair{a, "pA"}, {b, "pB"}, {c, "pC"}, {d, "pD"}, {a, "pA"}, {b, "pB"}})
        m_document->AddPickedPoint(point, label);
    ASSERT_EQ(m_document->Cad()->getNumChildren(), 5);
    // The third pick empties the stack, so a and b may be used again with d: picks four to six
    // give d, a, b.
    EXPECT_THAT(triangle(1), ElementsAre(d, a, b));
}

} // namespace
} // namespace vistagentest
