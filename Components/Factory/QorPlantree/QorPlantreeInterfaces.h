#pragma once
// The contract of the factory command server QorPlantree: the factory root and the factory dialogs behind one
// interface. Strings are UTF-8 text; paths are native.

#include "Platform/Com/Dispatch.h"

namespace QorPlantreeLib {

inline constexpr GUID LIBID_QorPlantree = com::guid("AA51F842-2823-4525-94E7-8BE8559B71DC");
inline constexpr CLSID CLSID_CFactoryCommand = com::guid("3CB5E3E6-8740-41F3-946B-E4E95354F60D");
inline constexpr const char16_t* typeLibraryText = u"{AA51F842-2823-4525-94E7-8BE8559B71DC}";
inline constexpr const char16_t* progId = u"QorPlantree.FactoryCommand";
inline constexpr const char16_t* versionedProgId = u"QorPlantree.FactoryCommand.1";

struct IFactoryCommand : IDispatch {
    // E_PENDING while the factory server is missing.
    virtual HRESULT get_FactoryRoot(BSTR* pVal) = 0;
    virtual HRESULT put_FactoryRoot(const BSTR& newVal) = 0;
    // The chosen file on OK, a null string on Cancel.
    virtual HRESULT FactoryOpen(BSTR* Path) = 0;
    virtual HRESULT ConfigureFactory() = 0;
    virtual HRESULT FactoryTransfer() = 0;

protected:
    ~IFactoryCommand() = default;
};
COM_INTERFACE_ID(IFactoryCommand, "AA9BCD94-0948-47C0-8566-CC8DA5EBD8DE")

namespace dispid::IFactoryCommand {
inline constexpr DISPID FactoryRoot = 1;
inline constexpr DISPID FactoryOpen = 2;
inline constexpr DISPID ConfigureFactory = 3;
inline constexpr DISPID FactoryTransfer = 4;
} // namespace dispid::IFactoryCommand

} // namespace QorPlantreeLib
