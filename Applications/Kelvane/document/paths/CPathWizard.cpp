/*
 * Rewrites the window title on every page change so that it shows the current page's place in the
 * wizard.
 */
#include "Applications/Kelvane/document/paths/CPathWizard.h"

namespace kelvane {

CPathWizard::CPathWizard(const char* titleFormat, QWidget* parent) : QWizard(parent), m_titleFormat(titleFormat)
{
    setOption(QWizard::HaveHelpButton, false);
    connect(this, &QWizard::currentIdChanged, this, [this] { SetWizardStep(); });
}

void CPathWizard::SetWizardStep()
{
    // indexOf counts from 0, so the second of four pages gives 2 and 4.
    const QList<int> pages = pageIds();
    setWindowTitle(QString::asprintf(m_titleFormat, static_cast<int>(pages.indexOf(currentId())) + 1,
                                     static_cast<int>(pages.size())));
}

} // namespace kelvane
