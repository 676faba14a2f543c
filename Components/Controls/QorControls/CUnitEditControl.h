/*
 * Passes the COM property calls and the request for a widget on to one UnitEditField, which does
 * the work. The interface map lists what a client can query for, and the member table what it can
 * call by name. A derived class adds only its unit family and event interface.
 */
#pragma once
// The one design of the two unit edit controls: a number field with a unit list, reached through a dual
// interface whose members both controls share, with an event interface that declares nothing.
//
//     class CEditSpeed : public CUnitEditControl<CEditSpeed, IEditSpeed> { ... };

#include "Components/Controls/QorControls/QorControlsInterfaces.h"
#include "Components/Controls/QorControls/UnitEditField.h"

#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Ui/IControlWidget.h"

namespace qorcontrols {

// Derived is the finished control class; both tables are built for it, so it must inherit from
// this template.
template <typename Derived, typename Interface>
class CUnitEditControl : public com::ObjectRoot,
                         public com::DispatchImpl<Derived, Interface>,
                         public com::ConnectionPointContainerImpl,
                         public IControlWidget {
public:
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        // IDispatch is reached through Interface, the dual interface built on it. The array is
        // static because the returned span only points to it.
        static constexpr com::InterfaceEntry map[] = {
            com::interfaceEntry<Derived, Interface>(),
            com::interfaceEntryVia<Derived, IDispatch, Interface>(),
            com::interfaceEntry<Derived, IConnectionPointContainer>(),
            com::interfaceEntry<Derived, IControlWidget>(),
        };
        return map;
    }

    using Member = com::DispatchMember<Derived>;
    static std::span<const Member> dispatchMembers()
    {
        namespace id = QORCONTROLSLib::dispid::IEditUnit;
        using Self = CUnitEditControl;
        // Getter and setter share one number per property. Value takes the unit as an argument, so
        // a caller can read or write it in a chosen unit.
        static constexpr Member members[] = {
            Member::template propertyGet<&Self::get_Unit>(u"Unit", id::Unit),
            Member::template propertyPut<&Self::put_Unit>(u"Unit", id::Unit),
            Member::template propertyGet<&Self::get_Value>(u"Value", id::Value, u"Unit"),
            Member::template propertyPut<&Self::put_Value>(u"Value", id::Value, u"Unit"),
        };
        return members;
    }

    // The field's HRESULT goes back to the caller unchanged.
    HRESULT get_Unit(LONG* pVal) override { return m_field.GetUnit(pVal); }
    HRESULT put_Unit(LONG newVal) override { return m_field.PutUnit(newVal); }
    HRESULT get_Value(LONG Unit, double* pVal) override { return m_field.GetValue(Unit, pVal); }
    HRESULT put_Value(LONG Unit, double newVal) override { return m_field.PutValue(Unit, newVal); }

    QWidget* widget(QWidget* parent) override { return m_field.Widget(parent); }

protected:
    CUnitEditControl(const UnitFamily& family, REFIID eventInterface)
        : ConnectionPointContainerImpl({eventInterface}), m_field(family)
    {
    }

private:
    UnitEditField m_field;
};

} // namespace qorcontrols
