#pragma once
// The robot contour's strokes: how wide the painted area is, the offset from one stroke to the next, where to
// start and whether the targets stay inline.

#include "Applications/Kelvane/document/paths/PathWizardInputs.h"

#include <QWizardPage>

class QCheckBox;
class QLineEdit;

namespace kelvane {

class CWizardRobotContourToPath2 : public QWizardPage {
public:
    explicit CWizardRobotContourToPath2(const ContourPathInput& values);

    // The strokes need an offset and at least two of them across the width.
    bool validatePage() override;
    // The page's values over the given ones; valid after validatePage answered true.
    void Store(ContourPathInput& values) const;
    // Values read back from a parameter comment; keys that are missing leave the fields.
    void ReadBack(const std::string& comment);

    QLineEdit* PathWidth() const { return m_pathWidth; }
    QLineEdit* Offset(int axis) const { return m_offset[axis]; }

private:
    QLineEdit* m_pathWidth;
    QLineEdit* m_offset[3];
    QCheckBox* m_startAtTop;
    QCheckBox* m_inlinePoints;
    ContourPathInput m_values;
};

} // namespace kelvane
