/*
 * Builds the tabbed output window and passes each kind of output to its pane. Syntax and process
 * errors go to separate error lists, messages to the user log. The Tab values serve both as tab
 * positions and as indexes into the error panes, so the order in which the constructor adds tabs
 * must follow the enum. Moving to the next error depends on which tab is active.
 */
#include "Applications/Kelvane/shell/COutputWnd.h"

#include "Applications/Kelvane/shell/COutputMessagesWnd.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextDocument>

namespace kelvane {

namespace {

// Captions and ids are both indexed by Tab, so they must keep its order and length.
const char* const errorTabCaptions[] = {"Syntax Errors", "Process Errors", "RRS"};
const int errorTabIds[] = {3094, 3095, 3096};
constexpr int userLogId = 3097;
constexpr int tabWindowId = 0xE900;

void identify(QWidget& widget, int id)
{
    widget.setObjectName(QString::number(id));
}

} // namespace

COutputWnd::COutputWnd(QWidget* parent, COutputErrorsWnd::ProgramLineShower showProgramLine)
    : QDockWidget("Output Window", parent), m_pTabs(new QTabWidget(this))
{
    identify(*this, ID_OUTPUT_BAR);
    identify(*m_pTabs, tabWindowId);
    for (int tab = tabSyntaxErrors; tab <= tabRrs; ++tab) {
        // Each error list gets its own copy of the callback; the tab widget owns the panes.
        m_pErrorTabs[tab] = new COutputErrorsWnd(showProgramLine, m_pTabs);
        identify(*m_pErrorTabs[tab], errorTabIds[tab]);
        m_pTabs->addTab(m_pErrorTabs[tab], errorTabCaptions[tab]);
    }
    m_pMessages = new COutputMessagesWnd(m_pTabs);
    identify(*m_pMessages, userLogId);
    // Added fourth, which puts it at index 3, the value of tabUserLog.
    m_pTabs->addTab(m_pMessages, "User log");
    m_pTabs->setTabPosition(QTabWidget::South);
    setWidget(m_pTabs);
    ShowTab(tabSyntaxErrors);
}

void COutputWnd::AddSyntaxError(std::unique_ptr<COutputError> record)
{
    m_pErrorTabs[tabSyntaxErrors]->AddError(std::move(record));
}

void COutputWnd::AddProcessError(std::unique_ptr<COutputError> record)
{
    m_pErrorTabs[tabProcessErrors]->AddError(std::move(record));
}

void COutputWnd::ClearErrorTab()
{
    m_pErrorTabs[tabProcessErrors]->Clear();
}

void COutputWnd::ClearSyntaxErrors()
{
    m_pErrorTabs[tabSyntaxErrors]->Clear();
}

void COutputWnd::AddMessage(const std::string& text)
{
    m_pMessages->AppendMessage(text);
}

void COutputWnd::ShowTab(int tab)
{
    m_pTabs->setCurrentIndex(tab);
    // The cast gives null when there is no current pane, and the scrolling is then skipped.
    if (auto* pane = dynamic_cast<COutputPane*>(m_pTabs->currentWidget()))
        pane->ensureCursorVisible();
}

int COutputWnd::GetActiveTab() const
{
    return m_pTabs->currentIndex();
}

bool COutputWnd::GoToNextError()
{
    const int tab = GetActiveTab();
    // The tab test comes first and keeps the index within the array: the user log is 3, and
    // QTabWidget reports -1 without a current tab.
    return (tab == tabSyntaxErrors || tab == tabProcessErrors) && m_pErrorTabs[tab]->GoToNextError();
}

COutputErrorsWnd& COutputWnd::errorsTab(int tab) const
{
    // The index is not checked; it must be 0 to 2, which leaves out tabUserLog.
    return *m_pErrorTabs[tab];
}

int COutputWnd::HeightForRows(int rows) const
{
    const auto* pane = static_cast<const QPlainTextEdit*>(m_pTabs->currentWidget());
    // Everything in the window's height that is not text area, such as title, tabs and scroll bar.
    // With height 200, viewport 120, a document margin of 4 and a line spacing of 15, ten rows
    // need 80 + 8 + 150 = 238.
    const int chrome = height() - pane->viewport()->height();
    const int margins = 2 * static_cast<int>(pane->document()->documentMargin());
    return chrome + margins + rows * pane->fontMetrics().lineSpacing();
}

} // namespace kelvane
