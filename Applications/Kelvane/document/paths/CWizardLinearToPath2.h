#pragma once
// The linear path's split: the taught moves as they are, or the path cut into pieces of one size.

#include "Applications/Kelvane/document/paths/PathWizardInputs.h"

#include <QWizardPage>

class QCheckBox;
class QLineEdit;

namespace kelvane {

class CWizardLinearToPath2 : public QWizardPage {
public:
    explicit CWizardLinearToPath2(const LinearPathInput& values);

    bool validatePage() override;
    void Store(LinearPathInput& values) const;
    void ReadBack(const std::string& comment);

    QCheckBox* SplitUp() const { return m_splitUp; }
    QLineEdit* SplitUpSize() const { return m_splitUpSize; }

private:
    void showSplitState();

    QCheckBox* m_splitUp;
    QLineEdit* m_splitUpSize;
    double m_size = 100.0;
};

} // namespace kelvane
