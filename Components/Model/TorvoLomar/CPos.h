/*
 * Holds a point as three doubles and offers them both as properties and as one text value, with
 * the shared data base class doing the field access.
 */
#pragma once
// The language type pos: a point, X, Y and Z.

#include "Shared/ObjectModel/CData.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CPos : public kvshared::CData<CPos, TORVOLOMARLib::IPos> {
public:
    static constexpr char16_t typeName[] = u"pos";
    using Member = com::DispatchMember<CPos>;
    static std::span<const Member> dispatchMembers();

    HRESULT ParseValues(const BSTR& strText, int* nParseResult) override;
    HRESULT get_Value(BSTR* strValue) override;

    // Getters and setters go through GetField and PutField rather than touching the members, so
    // access to the three coordinates is handled in one place.
    HRESULT get_X(double* value) override { return GetField(m_X, value); }
    HRESULT put_X(double value) override { return PutField(m_X, value); }
    HRESULT get_Y(double* value) override { return GetField(m_Y, value); }
    HRESULT put_Y(double value) override { return PutField(m_Y, value); }
    HRESULT get_Z(double* value) override { return GetField(m_Z, value); }
    HRESULT put_Z(double value) override { return PutField(m_Z, value); }

private:
    // A new pos is the origin until it is parsed or set.
    double m_X = 0;
    double m_Y = 0;
    double m_Z = 0;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CPos>(REFIID, void**);
