#pragma once
// The spray pattern of the contour-pattern and envelope wizards: pattern width, overlap, passes and stroke
// distance, each kept in step with the others as the user types, and a small preview of the overlapping strokes.

#include <QWizardPage>

#include <memory>

class QLineEdit;
class SoSeparator;

namespace kvshared {
class CIvfExaminerViewer;
}

namespace kelvane {

class CWizardPatternPage : public QWizardPage {
public:
    enum class Kind { Contour, Envelope };

    // The second applicator's x offset draws a second row of strokes (contour only; 0 for none).
    CWizardPatternPage(Kind kind, double patternWidth, double overlap, int passes, double secondApplicatorX = 0.0);
    ~CWizardPatternPage() override;

    bool validatePage() override;
    double PatternWidth() const { return m_patternWidth; }
    double Overlap() const { return m_overlap; }
    int Passes() const { return m_passes; }
    // Values read back from a parameter comment; missing keys leave them.
    void ReadBack(const std::string& comment);

    QLineEdit* PatternWidthField() const { return m_patternWidthField; }
    QLineEdit* OverlapField() const { return m_overlapField; }
    QLineEdit* PassesField() const { return m_passesField; }
    QLineEdit* StrokeDistanceField() const { return m_strokeDistanceField; }
    // The preview's scene: the material, then one group per stroke.
    SoSeparator* PreviewScene() const { return m_preview; }

    // What the user typed into each box.
    void OnOverlapEdited();
    void OnPassesEdited();
    void OnStrokeDistanceEdited();
    void OnPatternWidthEdited();

protected:
    void showEvent(QShowEvent* event) override;

private:
    double largestOverlap() const { return m_kind == Kind::Contour ? 95.0 : 90.0; }
    void setOverlap(double overlap);
    void showStrokeDistance();
    void redrawPreview();

    Kind m_kind;
    double m_patternWidth;
    double m_overlap;
    int m_passes;
    double m_secondApplicatorX;
    // Set while the page writes into its own boxes, so that its corrections do not beep.
    bool m_updating = false;
    QLineEdit* m_patternWidthField;
    QLineEdit* m_overlapField;
    QLineEdit* m_passesField;
    QLineEdit* m_strokeDistanceField;
    QWidget* m_previewArea;
    SoSeparator* m_preview = nullptr;
    std::unique_ptr<kvshared::CIvfExaminerViewer> m_viewer;
};

} // namespace kelvane
