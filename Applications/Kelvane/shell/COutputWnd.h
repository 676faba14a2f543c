#pragma once
// The output window: a docking bar of the main frame with four tabs, the syntax errors, the process errors, an
// unused third list and the user log.

#include "Applications/Kelvane/shell/COutputErrorsWnd.h"

#include <QDockWidget>

#include <memory>
#include <string>

class QTabWidget;

namespace kelvane {

class COutputMessagesWnd;

class COutputWnd : public QDockWidget {
public:
    static constexpr int ID_OUTPUT_BAR = 2069;
    enum Tab { tabSyntaxErrors = 0, tabProcessErrors = 1, tabRrs = 2, tabUserLog = 3 };

    explicit COutputWnd(QWidget* parent, COutputErrorsWnd::ProgramLineShower showProgramLine);

    void AddSyntaxError(std::unique_ptr<COutputError> record);
    void AddProcessError(std::unique_ptr<COutputError> record);
    // Empties the process errors.
    void ClearErrorTab();
    void ClearSyntaxErrors();
    void AddMessage(const std::string& text);

    // Activates the tab and scrolls it into view.
    void ShowTab(int tab);
    int GetActiveTab() const;
    // The next error of the active tab when that is an error list of the program; false when there is none to go to.
    bool GoToNextError();

    // The height at which the active pane shows that many text rows, with the title and tabs it has now.
    int HeightForRows(int rows) const;

    COutputErrorsWnd& errorsTab(int tab) const;
    COutputMessagesWnd& messagesTab() const { return *m_pMessages; }

private:
    QTabWidget* m_pTabs;
    COutputErrorsWnd* m_pErrorTabs[3];
    COutputMessagesWnd* m_pMessages;
};

} // namespace kelvane
