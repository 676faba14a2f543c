#pragma once
// The linear offset panel bar: hosts the offset panel control. When the user presses the panel's Apply, every
// selected point of the active program document moves by the panel's offsets, and the panel shows zeros again.

#include "Applications/Kelvane/shell/COffsetLinear.h"
#include "Platform/Com/ComObject.h"

#include <QDockWidget>

struct IConnectionPoint;

namespace kelvane {

class COffsetLinearEventSink;
class IApplicationState;

class CDlgBarOffsetLinear : public QDockWidget {
public:
    static constexpr int barId = 2080;
    static constexpr int controlId = 1328;
    static constexpr double defaultIncrement = 0.5;

    // Apply moves the selection of the application's active program.
    CDlgBarOffsetLinear(IApplicationState& application, QWidget* parent);
    ~CDlgBarOffsetLinear() override;

    // Creates the panel inside the bar; without it the bar stays empty and Apply never comes.
    void CreatePanel();

    long GetCoordinateSystem() const;
    double GetOffsetX() const;
    double GetOffsetY() const;
    double GetOffsetZ() const;
    // Nothing while the panel does not exist.
    void EnablePanel(bool enable);
    void SetIncrementalValue(double increment);
    void OnApply();

    COffsetLinear& Panel() { return m_wndOffsetLinear; }

private:
    bool hasPanel() const { return m_wndOffsetLinear.GetSafeHwnd() != nullptr; }
    void connectEvents();

    IApplicationState& m_application;
    QWidget* m_inside;
    COffsetLinear m_wndOffsetLinear;
    com::ComPtr<com::ComObject<COffsetLinearEventSink>> m_sink;
    com::ComPtr<IConnectionPoint> m_eventPoint;
    DWORD m_eventCookie = 0;
};

} // namespace kelvane
