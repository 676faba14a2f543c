/*
 * Holds one SetBrush instruction as a single State and answers the ISetBrush properties from it.
 * Getters pass a field out through GetField, while changes to a single property end in
 * reportOrPending, mostly by way of putOption and deleteOption. Because everything lies in State,
 * Parse and Clean can exchange the whole instruction in one assignment; a new option belongs there
 * too, and in readOption and GetAsLine.
 */
#pragma once
// SetBrush: selects the paint brush, with the optional trigger positions \X, \Y, \Z, the \CNV value and
// the applicator \App. An option is written and reported only while it is present; deleting it keeps its value.

#include "Components/Process/TorvoCoatix/TorvoCoatixInterfaces.h"

#include "Shared/ObjectModel/CInstruction.h"

namespace torvocoatix {

class CSetBrush : public kvshared::CInstruction<CSetBrush, TORVOCOATIXLib::ISetBrush> {
public:
    using Member = com::DispatchMember<CSetBrush>;
    static std::span<const Member> dispatchMembers();

    HRESULT Parse(const BSTR& strLine, int* nParseResult) override;
    HRESULT Clean() override;
    // Lookup of items inside this instruction is not offered; the out pointer is left untouched.
    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem**) override { return E_NOTIMPL; }
    HRESULT GetAsLine(BSTR* strLine) override;
    HRESULT InstructionName(BSTR* strInstruction) override;

    // The field is a LONG because ProcessNumber::readInteger fills a LONG, while the interface
    // speaks SHORT, hence the cast.
    HRESULT get_Brush(SHORT* value) override { return GetField(static_cast<SHORT>(m_state.brush), value); }
    HRESULT put_Brush(SHORT value) override;
    HRESULT get_HasX(LONG* value) override { return GetField(m_state.x.present, value); }
    HRESULT get_X(double* value) override { return GetField(m_state.x.value, value); }
    HRESULT put_X(double value) override { return putOption(m_state.x, value); }
    HRESULT DeleteX() override { return deleteOption(m_state.x.present); }
    HRESULT get_HasY(LONG* value) override { return GetField(m_state.y.present, value); }
    HRESULT get_Y(double* value) override { return GetField(m_state.y.value, value); }
    HRESULT put_Y(double value) override { return putOption(m_state.y, value); }
    HRESULT DeleteY() override { return deleteOption(m_state.y.present); }
    HRESULT get_HasZ(LONG* value) override { return GetField(m_state.z.present, value); }
    HRESULT get_Z(double* value) override { return GetField(m_state.z.value, value); }
    HRESULT put_Z(double value) override { return putOption(m_state.z, value); }
    HRESULT DeleteZ() override { return deleteOption(m_state.z.present); }
    HRESULT get_HasCNV(LONG* value) override { return GetField(m_state.cnv.present, value); }
    HRESULT get_CNV(double* value) override { return GetField(m_state.cnv.value, value); }
    HRESULT put_CNV(double value) override { return putOption(m_state.cnv, value); }
    HRESULT DeleteCNV() override { return deleteOption(m_state.cnv.present); }
    HRESULT get_HasApp(LONG* value) override { return GetField(m_state.hasApp, value); }
    HRESULT get_App(SHORT* value) override { return GetField(static_cast<SHORT>(m_state.app), value); }
    HRESULT put_App(SHORT value) override;
    HRESULT DeleteApp() override { return deleteOption(m_state.hasApp); }

private:
    // A value with its own presence flag, so that 0.0 can be a real value and need not stand for
    // "not given". The flag is a LONG because get_HasX and its siblings hand it out as it is.
    struct Position {
        LONG present = 0;
        double value = 0.0;
    };
    struct State {
        LONG brush = 0;
        Position x;
        Position y;
        Position z;
        Position cnv;
        // The value get_App answers as long as no \App was read or set; hasApp alone decides
        // whether it is written.
        LONG app = 1;
        LONG hasApp = 0;
    };

    // Static and working on the state passed in, so that a switch that cannot be read never
    // touches m_state.
    static bool readOption(State& state, const std::u16string& name, const std::u16string& value);
    HRESULT putOption(Position& option, double value);
    // Takes the flag instead of a Position, so that the one helper serves hasApp as well.
    HRESULT deleteOption(LONG& present);
    // The change report of a setter; E_PENDING (the value kept) without a parent to report to.
    HRESULT reportOrPending();

    State m_state;
};

} // namespace torvocoatix
