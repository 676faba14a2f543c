#pragma once
// The linear offset panel control: the user builds up a translation along X, Y and Z with spin buttons,
// chooses the coordinate system with "T" or "O" and presses "Apply", which the control announces through its
// event; the host reads the offsets and the coordinate system and moves its targets itself. The values live
// here, so the host may read, reset and set them before the window exists.

#include "Components/Controls/QorOffsetPanel/QorOffsetPanelInterfaces.h"

#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Ui/IControlWidget.h"

#include <QPointer>

#include <array>

namespace qoroffsetpanel {

class COffsetLinearWnd;

class COffsetLinearCtrl : public com::ObjectRoot,
                          public com::DispatchImpl<COffsetLinearCtrl, QOROFFSETPANELLib::IOffsetLinear>,
                          public com::ConnectionPointContainerImpl,
                          public IControlWidget {
public:
    COffsetLinearCtrl();
    ~COffsetLinearCtrl();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<COffsetLinearCtrl>;
    static std::span<const Member> dispatchMembers();

    HRESULT get_Enable(LONG* pVal) override;
    HRESULT put_Enable(LONG newVal) override;
    HRESULT get_IncrementalValue(double* pVal) override;
    HRESULT put_IncrementalValue(double newVal) override;
    HRESULT get_OffsetX(double* pVal) override;
    HRESULT get_OffsetY(double* pVal) override;
    HRESULT get_OffsetZ(double* pVal) override;
    HRESULT get_CoordinateSystem(LONG* pVal) override;
    HRESULT ResetValues() override;

    QWidget* widget(QWidget* parent) override;

private:
    HRESULT GetOffset(int axis, double* pVal) const;
    void OnSpin(int axis, int direction);
    bool OnTyped(int axis, const QString& text);
    void OnCoordinateSystem(LONG coordinateSystem);
    void FireApply();
    void ShowOffsets();
    void SetButtonState();

    LONG m_nEnabled = 1;
    LONG m_nCoordinateSystem = QOROFFSETPANELLib::coordinateSystemO;
    double m_dIncrement = 0.5;
    std::array<double, 3> m_dOffsets{};
    QPointer<COffsetLinearWnd> m_wnd;
};

} // namespace qoroffsetpanel
