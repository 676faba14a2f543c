/*
 * Derives overlap, passes and stroke distance from one another and draws the result as an Inventor
 * scene. The link between overlap and passes is passes = 100 / (100 - overlap), and the stroke
 * distance is the uncovered share of the pattern width. The edit handlers update the members,
 * write the dependent fields and rebuild the scene. The scene exists from the constructor on,
 * while its viewer is created when the page is first shown, so code using the viewer has to test
 * it for null. validatePage reads the texts once more and applies the final ranges.
 */
#include "Applications/Kelvane/document/paths/CWizardPatternPage.h"

#include "Applications/Kelvane/document/paths/PathPageFields.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Ivf/CIvfExaminerViewer.h"
#include "Shared/Ivf/SliceableExaminerViewer.h"

#include <Inventor/nodes/SoCube.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTransform.h>

#include <QFormLayout>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

constexpr int kStrokes = 10;
constexpr int kFewestPasses = 1;
constexpr int kMostPasses = 10;
constexpr double kSmallestWidth = 50.0;
constexpr double kLargestWidth = 1000.0;
// Millimetres to the preview's metres; the stroke step is drawn at half scale.
constexpr double kPreviewScale = 0.001;
// An envelope's preview has a fixed box width in scene units, so there only the overlap changes
// the picture.
constexpr double kEnvelopeBoxWidth = 0.25;

// Draws a zigzag of thin boxes of height 1 whose centres lie 2 * step apart. The quaternion's half
// angle is asin(step), so each box tilts by twice that about z. With step 0.1 the tilt is about
// 11.5 degrees and a box spans about 0.199 sideways, nearly the 0.2 to its neighbour, so the ends
// meet.
void addStrokeRow(SoSeparator& root, double boxWidth, double step, double shiftX)
{
    // asin is defined only from -1 to 1; a wide step would otherwise give NaN.
    const double angle = std::asin(std::clamp(step, -1.0, 1.0));
    for (int index = 0; index < kStrokes; ++index) {
        auto* stroke = new SoSeparator;
        auto* transform = new SoTransform;
        transform->translation.setValue(static_cast<float>(2 * index * step + shiftX), 0.0f, 0.0f);
        // Negating the cosine turns the tilt the other way, which makes every second stroke lean
        // back.
        const float cosine = static_cast<float>(index % 2 == 0 ? std::cos(angle) : -std::cos(angle));
        transform->rotation.setValue(0.0f, 0.0f, static_cast<float>(std::sin(angle)), cosine);
        auto* box = new SoCube;
        box->width = static_cast<float>(boxWidth);
        box->height = 1.0f;
        box->depth = 0.01f;
        stroke->addChild(transform);
        stroke->addChild(box);
        // Inventor nodes are reference counted: the parent's reference keeps the child, and
        // nothing here may delete it.
        root.addChild(stroke);
    }
}

} // namespace

CWizardPatternPage::CWizardPatternPage(Kind kind, double patternWidth, double overlap, int passes,
                                       double secondApplicatorX)
    : m_kind(kind), m_patternWidth(patternWidth), m_overlap(overlap), m_passes(passes),
      m_secondApplicatorX(secondApplicatorX), m_patternWidthField(new QLineEdit(PathPageFields::Show(patternWidth), this)),
      m_overlapField(new QLineEdit(PathPageFields::Show(overlap), this)),
      m_passesField(new QLineEdit(QString::number(passes), this)), m_strokeDistanceField(new QLineEdit(this)),
      m_previewArea(new QWidget(this))
{
    // Inventor has to be initialised before the first node is created.
    kvshared::CIvfExaminerViewer::IvfInitialiseToolkit();
    m_preview = new SoSeparator;
    // A new node has a count of zero and would be deleted as soon as another holder took and
    // dropped a reference. This one lasts until the destructor.
    m_preview->ref();
    m_previewArea->setMinimumSize(160, 120);
    auto* layout = new QFormLayout(this);
    layout->addRow("&Spray pattern width:", m_patternWidthField);
    layout->addRow("Overlap:", m_overlapField);
    layout->addRow("Passes:", m_passesField);
    layout->addRow("Stroke Distance:", m_strokeDistanceField);
    layout->addRow(m_previewArea);
    // textEdited comes from the user only, so the page's own corrections do not echo.
    connect(m_overlapField, &QLineEdit::textEdited, this, [this] { OnOverlapEdited(); });
    connect(m_passesField, &QLineEdit::textEdited, this, [this] { OnPassesEdited(); });
    connect(m_strokeDistanceField, &QLineEdit::textEdited, this, [this] { OnStrokeDistanceEdited(); });
    connect(m_patternWidthField, &QLineEdit::textEdited, this, [this] { OnPatternWidthEdited(); });
    showStrokeDistance();
    redrawPreview();
}

CWizardPatternPage::~CWizardPatternPage()
{
    // The viewer goes first, while the scene it shows is still held by the page's own reference.
    if (m_viewer)
        m_viewer->IvfDestroy();
    m_preview->unref();
}

void CWizardPatternPage::showEvent(QShowEvent* event)
{
    QWizardPage::showEvent(event);
    // A page is shown again whenever the user comes back to it; the viewer is made only once.
    if (m_viewer)
        return;
    m_viewer = std::make_unique<kvshared::CIvfExaminerViewer>();
    m_viewer->IvfCreate(m_previewArea);
    SoQtExaminerViewer* viewer = m_viewer->IvfGetViewer();
    viewer->setDecoration(false);
    viewer->setPopupMenuEnabled(false);
    viewer->setBackgroundColor(SbColor(1.0f, 1.0f, 1.0f));
    m_viewer->IvfSetSceneGraph(m_preview);
    viewer->viewAll();
}

// Takes an overlap in percent, clamps it when it is out of range, and otherwise derives the passes
// from it and redraws. The stroke distance is left to the callers, so that a distance being typed
// is not overwritten.
void CWizardPatternPage::setOverlap(double overlap)
{
    // The limit is 95 or 90 depending on the kind, which keeps the divisor below well away from
    // zero.
    const double largest = largestOverlap();
    if (overlap < 0.0 || overlap > largest) {
        m_overlap = std::clamp(overlap, 0.0, largest);
        m_updating = true;
        m_overlapField->setText(PathPageFields::Show(m_overlap));
        // Selected text lets the next key replace the corrected value.
        m_overlapField->selectAll();
        m_updating = false;
        if (m_kind == Kind::Envelope)
            platform::PromptService::current().beep();
        return;
    }
    m_overlap = overlap;
    // The cast drops the fraction: 75 percent gives 4 passes, 60 percent gives 2.5 and so 2.
    m_passes = static_cast<int>(100.0 / (100.0 - overlap));
    m_passesField->setText(QString::number(m_passes));
    redrawPreview();
}

void CWizardPatternPage::OnOverlapEdited()
{
    setOverlap(PathPageFields::NumberOr(*m_overlapField, 0.0));
    showStrokeDistance();
}

void CWizardPatternPage::OnPassesEdited()
{
    // toInt gives 0 for text that is no whole number, so an emptied field is corrected to 1.
    const int passes = m_passesField->text().trimmed().toInt();
    if (passes < kFewestPasses || passes > kMostPasses) {
        m_passes = std::clamp(passes, kFewestPasses, kMostPasses);
        m_passesField->setText(QString::number(m_passes));
        if (!m_updating)
            platform::PromptService::current().beep();
        return;
    }
    m_passes = passes;
    // The inverse of the formula in setOverlap: 1 pass gives 0 percent, 4 give 75 and 10 give 90,
    // which fits the limit of both kinds.
    m_overlap = (1.0 - 1.0 / passes) * 100.0;
    m_overlapField->setText(PathPageFields::Show(m_overlap));
    showStrokeDistance();
    redrawPreview();
}

void CWizardPatternPage::OnStrokeDistanceEdited()
{
    // The width is the divisor below.
    if (m_patternWidth <= 0.0)
        return;
    const double distance = PathPageFields::NumberOr(*m_strokeDistanceField, 0.0);
    // With a width of 200, a distance of 50 gives 75 percent. A distance above the width gives a
    // negative overlap, which setOverlap raises to 0.
    const double overlap = 100.0 - distance / m_patternWidth * 100.0;
    // Written before the call, since setOverlap touches this field only to correct it.
    m_overlapField->setText(PathPageFields::Show(overlap));
    setOverlap(overlap);
}

// Overlap and passes stay as they are; a new width changes only the distance and the picture. Its
// range is not checked until validatePage.
void CWizardPatternPage::OnPatternWidthEdited()
{
    m_patternWidth = PathPageFields::NumberOr(*m_patternWidthField, m_patternWidth);
    showStrokeDistance();
    redrawPreview();
}

void CWizardPatternPage::showStrokeDistance()
{
    // A width of 300 at 50 percent overlap gives 150.
    m_strokeDistanceField->setText(PathPageFields::Show((1.0 - m_overlap / 100.0) * m_patternWidth));
}

void CWizardPatternPage::redrawPreview()
{
    // Only the children are replaced. The root stays the same node, so the viewer need not be
    // given the scene again.
    m_preview->removeAllChildren();
    auto* material = new SoMaterial;
    material->transparency = 0.75f;
    // The material must precede the strokes, because Inventor applies a property to the nodes
    // traversed after it.
    m_preview->addChild(material);
    const double spacing = 1.0 - m_overlap / 100.0;
    if (m_kind == Kind::Envelope) {
        addStrokeRow(*m_preview, kEnvelopeBoxWidth, spacing * kEnvelopeBoxWidth / 2.0, 0.0);
    } else {
        // Halved because addStrokeRow places strokes 2 * step apart: a width of 200 at 50 percent
        // gives step 0.05, so boxes 0.2 wide lie 0.1 apart.
        const double step = spacing * m_patternWidth * kPreviewScale / 2.0;
        addStrokeRow(*m_preview, m_patternWidth * kPreviewScale, step, 0.0);
        if (m_secondApplicatorX != 0.0)
            addStrokeRow(*m_preview, m_patternWidth * kPreviewScale, step, m_secondApplicatorX / 2.0 * kPreviewScale);
    }
    if (m_viewer)
        m_viewer->IvfGetViewer()->viewAll();
}

bool CWizardPatternPage::validatePage()
{
    double width = 0.0;
    double overlap = 0.0;
    int passes = 0;
    // All three fields are read into locals first, so a refused page leaves the members alone.
    if (!PathPageFields::ReadNumber(*m_patternWidthField, kSmallestWidth, kLargestWidth, width) ||
        !PathPageFields::ReadNumber(*m_overlapField, 0.0, largestOverlap(), overlap) ||
        !PathPageFields::ReadInteger(*m_passesField, kFewestPasses, kMostPasses, passes))
        return false;
    m_patternWidth = width;
    m_overlap = overlap;
    m_passes = passes;
    return true;
}

// The width is set before setOverlap, whose redraw uses it. The passes have no key of their own
// here but follow from the overlap.
void CWizardPatternPage::ReadBack(const std::string& comment)
{
    m_patternWidth = PathPageFields::ReadDoubleBetweenMarkers(comment, " PatternWidth [", "]", m_patternWidth);
    m_patternWidthField->setText(PathPageFields::Show(m_patternWidth));
    const double overlap = PathPageFields::ReadDoubleBetweenMarkers(comment, " Overlap [", "]", m_overlap);
    m_overlapField->setText(PathPageFields::Show(overlap));
    m_updating = true;
    setOverlap(overlap);
    m_updating = false;
    showStrokeDistance();
}

} // namespace kelvane
