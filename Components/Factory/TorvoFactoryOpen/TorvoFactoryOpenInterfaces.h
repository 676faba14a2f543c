#pragma once
// The contract of the factory open server TorvoFactoryOpen: open a robot program by its alias, and maintain the
// aliases. Its interface shares the name IFactory with the factory server's, so it lives in its own namespace.
// Strings are UTF-8 text; paths are native.

#include "Platform/Com/Dispatch.h"

namespace TorvoFactoryOpenLib {

inline constexpr GUID LIBID_TorvoFactoryOpen = com::guid("935390BE-04B8-46F1-A25E-063DF555F407");
inline constexpr CLSID CLSID_CFactoryOpen = com::guid("84E38446-0C20-4AA0-ACFF-482E1AA71566");
inline constexpr const char16_t* typeLibraryText = u"{935390BE-04B8-46F1-A25E-063DF555F407}";
inline constexpr const char16_t* progId = u"TorvoFactoryOpen.Factory";

// Where the open dialog keeps the last robot and tab chosen (HKEY_LOCAL_MACHINE).
inline constexpr const char* settingsKey = "SOFTWARE\\Qor\\Zidarudu\\Yx\\FactoryOpen";
inline constexpr const char* lastSelectionValue = "LastSelection";
inline constexpr const char* lastTabValue = "LastTab";

struct IFactory : IDispatch {
    // S_OK however the dialog ends; the aliases are saved while it runs.
    virtual HRESULT Configure() = 0;
    // Both receive new strings on OK (either may be empty) and stay null on Cancel; E_POINTER for a null
    // pointer, leaving the other untouched.
    virtual HRESULT Open(BSTR* strFile, BSTR* strData) = 0;
    virtual HRESULT put_FactoryRoot(const BSTR& newVal) = 0;

protected:
    ~IFactory() = default;
};
COM_INTERFACE_ID(IFactory, "8EE6AA36-5ADC-4D58-9977-959BCE5953B5")

namespace dispid::IFactory {
inline constexpr DISPID Configure = 1;
inline constexpr DISPID Open = 2;
inline constexpr DISPID FactoryRoot = 3;
} // namespace dispid::IFactory

} // namespace TorvoFactoryOpenLib
