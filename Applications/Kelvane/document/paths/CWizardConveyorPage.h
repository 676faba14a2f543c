#pragma once
// The conveyor run of the contour-pattern and envelope wizards: where the conveyor starts and ends, whether the
// machine may stop, and the values each wizard adds (the contour's offset vector, the envelope's oscillation).

#include "Applications/Kelvane/document/paths/PathWizardInputs.h"

#include <QWizardPage>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;

namespace kelvane {

class CWizardConveyorPage : public QWizardPage {
public:
    enum class Kind { Contour, Envelope };
    using FromPointsQuery = std::function<std::optional<ConveyorRunFromPoints>()>;

    // With fixedConveyor the start and end stay 0 (machines that do not follow the conveyor).
    CWizardConveyorPage(Kind kind, const PatternPathInput& values, bool fixedConveyor, FromPointsQuery fromPoints);

    // Refuses an end before the start and a run longer than the conveyor allows.
    bool validatePage() override;
    void Store(PatternPathInput& values) const;
    void ReadBack(const std::string& comment);
    // The run of an envelope taught along the conveyor.
    void SetConveyorRun(double start, double end);
    void OnFromPoints();

    QLineEdit* StartField() const { return m_start; }
    QLineEdit* EndField() const { return m_end; }
    QLineEdit* OffsetField(int axis) const { return axis == 1 ? m_offsetY : m_offsetZ; }

private:
    Kind m_kind;
    PatternPathInput m_values;
    FromPointsQuery m_fromPoints;
    QLineEdit* m_start;
    QLineEdit* m_end;
    QLineEdit* m_offsetY = nullptr;
    QLineEdit* m_offsetZ = nullptr;
    QLineEdit* m_oszillation = nullptr;
    QCheckBox* m_startAtTop;
    QCheckBox* m_canStop;
    QCheckBox* m_inlinePoints;
};

} // namespace kelvane
