#include "Applications/Kelvane/shell/CExtStatusBar.h"

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CMDIFrameWnd.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

namespace kelvane {

namespace {

// Qt has no idle time in which the framework would update the panes; they are asked this often instead.
constexpr int paneUpdateMilliseconds = 250;

} // namespace

CExtStatusBar::CExtStatusBar(platform::app::CMDIFrameWnd& frame)
    : QStatusBar(&frame), m_frame(frame), m_pIdleUpdate(new QTimer(this))
{
    setObjectName(QString::number(ID_STATUS_BAR));
    // The blanks in front fix the pane's width for the longest position.
    addPane(ID_INDICATOR_POSITION, "             Ln: %li, Col: %li");
    addPane(ID_INDICATOR_OVR, "OVR");
    addPane(ID_INDICATOR_CAPS, "CAP");
    addPane(ID_INDICATOR_NUM, "NUM");
    addPane(ID_INDICATOR_SCRL, "SCRL");
    connect(m_pIdleUpdate, &QTimer::timeout, this, &CExtStatusBar::UpdatePanes);
    m_pIdleUpdate->start(paneUpdateMilliseconds);
}

void CExtStatusBar::addPane(UINT id, const char* widthText)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString::number(id));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance(QString::fromLatin1(widthText)) + 8);
    // The panes start empty and get their texts on the first idle update; an empty pane is lower than one with a
    // line of text, and the bar grew then by as much, moving the views of the window. Each pane is as high as
    // its line from the start.
    label->setText(QString::fromLatin1(widthText));
    label->setMinimumHeight(label->sizeHint().height());
    label->clear();
    addPermanentWidget(label);
    m_panes.push_back({id, label});
}

void CExtStatusBar::SetMessage(const std::string& text)
{
    showMessage(QString::fromStdString(text));
}

std::string CExtStatusBar::GetMessage() const
{
    return currentMessage().toStdString();
}

std::string CExtStatusBar::GetPaneText(UINT id) const
{
    for (const Pane& pane : m_panes)
        if (pane.id == id)
            return pane.label->text().toStdString();
    return {};
}

void CExtStatusBar::SetProgress(const std::string& label, int percent)
{
    if (m_pProgress == nullptr) {
        m_pProgressLabel = new QLabel(this);
        // The label takes the width of its text where the bar has room for it, but never widens the main window:
        // a window that grew while a program was read would keep its new size.
        m_pProgressLabel->setMinimumWidth(1);
        m_pProgress = new QProgressBar(this);
        m_pProgress->setRange(0, 100);
        m_pProgress->setMaximumWidth(QFontMetrics(font()).horizontalAdvance(QString(24, QChar('0'))));
        // No taller than a line of the bar's text: a bar that grew while a program is read would move the views.
        m_pProgress->setMaximumHeight(QFontMetrics(font()).height());
        // Permanent, as a message in the message pane would hide it otherwise.
        insertPermanentWidget(0, m_pProgressLabel);
        insertPermanentWidget(1, m_pProgress);
    }
    const QString text = QString::fromStdString(label);
    const int value = std::clamp(percent, 0, 100);
    if (m_pProgressLabel->text() == text && m_pProgress->value() == value)
        return;
    m_pProgressLabel->setText(text);
    m_pProgress->setValue(value);
    // The work that reports progress holds the event loop until it ends: the bar lays out and paints itself at
    // each step. A layout left to the loop would keep the label at the width of its first text.
    layout()->activate();
    repaint();
}

void CExtStatusBar::RemoveProgress()
{
    delete m_pProgress;
    delete m_pProgressLabel;
    m_pProgress = nullptr;
    m_pProgressLabel = nullptr;
}

std::string CExtStatusBar::GetProgressLabel() const
{
    return m_pProgressLabel != nullptr ? m_pProgressLabel->text().toStdString() : std::string();
}

int CExtStatusBar::GetProgress() const
{
    return m_pProgress != nullptr ? m_pProgress->value() : -1;
}

void CExtStatusBar::UpdatePanes()
{
    for (const Pane& pane : m_panes) {
        platform::app::CCmdUI ui(pane.id);
        m_frame.UpdateCommand(ui);
        // A disabled indicator shows nothing, as the framework's status bar draws it.
        const QString text = ui.isEnabled() && ui.text() ? QString::fromStdString(*ui.text()) : QString();
        if (pane.label->text() != text)
            pane.label->setText(text);
    }
}

void CExtStatusBar::ClearResizable()
{
    m_bResizable = 0;
    setSizeGripEnabled(false);
}

} // namespace kelvane
