#pragma once
// The sheet of a path wizard: its title tells the step ("... - Step %i of %i").

#include <QWizard>

namespace kelvane {

class CPathWizard : public QWizard {
public:
    // The format takes the step's number and the page count.
    CPathWizard(const char* titleFormat, QWidget* parent);

    void SetWizardStep();

private:
    const char* m_titleFormat;
};

} // namespace kelvane
