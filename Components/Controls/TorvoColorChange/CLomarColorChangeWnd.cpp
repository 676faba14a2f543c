#include "Components/Controls/TorvoColorChange/CLomarColorChangeWnd.h"

#include <utility>

namespace torvocolorchange {

CLomarColorChangeWnd::CLomarColorChangeWnd(std::function<void()> routineShown)
    : m_routineShown(std::move(routineShown))
{
}

QWidget* CLomarColorChangeWnd::Create(QWidget* parent)
{
    m_window = new QWidget(parent);
    m_window->setObjectName("ColorChange");
    m_window->setAutoFillBackground(true);
    return m_window;
}

void CLomarColorChangeWnd::ShowRoutine(const std::u16string& routineName)
{
    m_strRoutine = routineName;
    m_routineShown();
    Invalidate();
}

void CLomarColorChangeWnd::ClearSignals()
{
    m_signalNames.clear();
    m_signalTypes.clear();
    m_signalAliases.clear();
}

void CLomarColorChangeWnd::AddSignal(const std::u16string& name, const std::u16string& type,
                                     const std::u16string& alias)
{
    m_signalNames.push_back(name);
    m_signalTypes.push_back(type);
    m_signalAliases.push_back(alias);
}

void CLomarColorChangeWnd::SetGrid(double gridMilliseconds)
{
    m_dGrid = gridMilliseconds > 10.0 ? gridMilliseconds : 10.0;
    Invalidate();
}

// The rows and columns are laid out anew from the box size when the window draws.
void CLomarColorChangeWnd::SetBoxSize(int boxSize)
{
    m_boxSize = boxSize;
    Invalidate();
}

void CLomarColorChangeWnd::Invalidate()
{
    if (m_window)
        m_window->update();
}

} // namespace torvocolorchange
