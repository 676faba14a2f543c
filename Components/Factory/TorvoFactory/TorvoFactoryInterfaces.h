/*
 * Declares two COM interfaces over IDispatch, with the class and program identifiers that create
 * their objects and the one type library they share. A caller creates an object by its program
 * identifier, fills it with Load or put_strName, may let the user edit it through Configure, and
 * writes it with SaveAs. Each call reports by HRESULT, and texts come back through a BSTR pointer
 * from the caller.
 */
#pragma once
// The contract of the station and robot objects TorvoFactory: their interfaces, identifiers and dispids.
// File paths are native UTF-8 text.

#include "Platform/Com/Dispatch.h"

namespace TORVOFACTORYLib {

inline constexpr GUID LIBID_TorvoFactory = com::guid("F127ED13-7AA3-11D5-8964-005056FDB0EC");
// The braced text form of LIBID_TorvoFactory, used by the class table; the two must change
// together.
inline constexpr const char16_t* typeLibraryText = u"{F127ED13-7AA3-11D5-8964-005056FDB0EC}";
inline constexpr CLSID CLSID_Station = com::guid("F127ED23-7AA3-11D5-8964-005056FDB0EC");
inline constexpr const char16_t* stationProgId = u"TorvoFactory.Station";
inline constexpr CLSID CLSID_Robot = com::guid("F127ED25-7AA3-11D5-8964-005056FDB0EC");
inline constexpr const char16_t* robotProgId = u"TorvoFactory.Robot";

struct IStation : IDispatch {
    virtual HRESULT Configure() = 0;
    virtual HRESULT get_strName(BSTR* pVal) = 0;
    virtual HRESULT put_strName(const BSTR& newVal) = 0;
    virtual HRESULT New() = 0;
    virtual HRESULT Load(const BSTR& strFile) = 0;
    virtual HRESULT SaveAs(const BSTR& strFile) = 0;

protected:
    // Protected and not virtual, so a client cannot delete through the interface pointer; lifetime
    // goes by Release.
    ~IStation() = default;
};
COM_INTERFACE_ID(IStation, "F127ED22-7AA3-11D5-8964-005056FDB0EC")

struct IRobot : IDispatch {
    virtual HRESULT Configure() = 0;
    virtual HRESULT get_strName(BSTR* pVal) = 0;
    virtual HRESULT put_strName(const BSTR& newVal) = 0;
    virtual HRESULT New() = 0;
    virtual HRESULT Load(const BSTR& strFile) = 0;
    virtual HRESULT SaveAs(const BSTR& strFile) = 0;
    virtual HRESULT GetIpAdress(BSTR* pVal) = 0;

protected:
    ~IRobot() = default;
};
COM_INTERFACE_ID(IRobot, "F127ED24-7AA3-11D5-8964-005056FDB0EC")

// IStation has the first five, IRobot all six.
namespace dispid::IStationAndRobot {
inline constexpr DISPID Configure = 1;
// The getter and the setter share this number, so IStation's six methods need five dispids.
inline constexpr DISPID strName = 2;
inline constexpr DISPID New = 3;
inline constexpr DISPID Load = 4;
inline constexpr DISPID SaveAs = 5;
inline constexpr DISPID GetIpAdress = 6;
} // namespace dispid::IStationAndRobot

} // namespace TORVOFACTORYLib
