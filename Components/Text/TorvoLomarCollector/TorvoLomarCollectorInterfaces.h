#pragma once
// The contract of the program collector server TorvoLomarCollector (its type library
// TORVOLOMARCOLLECTORLib): the collector interface, an item of the program object model over several
// programs, its dispatch identifiers and the class identifier.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

namespace TORVOLOMARCOLLECTORLib {

inline constexpr GUID LIBID_TORVOLOMARCOLLECTORLib = com::guid("507FA64C-303F-4BE5-B416-A118EBAE1CF2");
inline constexpr char16_t typeLibraryText[] = u"{507FA64C-303F-4BE5-B416-A118EBAE1CF2}";
inline constexpr CLSID CLSID_Collector = com::guid("F208613A-B760-4E93-9671-E520A31A6BC1");

namespace dispid {
namespace ICollector {
inline constexpr DISPID AddFile = 1, AddDirectory = 2, Get = 3, AllDataOf = 4;
}
} // namespace dispid

struct ICollector : TORVOLOMARLib::IItem {
    virtual HRESULT AddFile(const BSTR& strFileName, int* nResult) = 0;
    virtual HRESULT AddDirectory(const BSTR& strDirectory, int* nResult) = 0;
    virtual HRESULT Get(const BSTR& strName, IUnknown** ppUnknown) = 0;
    virtual HRESULT AllDataOf(const BSTR& DataType, TORVOLOMARLib::IDataCollection** Data) = 0;

protected:
    ~ICollector() = default;
};
COM_INTERFACE_ID(ICollector, "62FCEEFE-3FD8-4CD6-86E3-D9CE84322B84")

} // namespace TORVOLOMARCOLLECTORLib
