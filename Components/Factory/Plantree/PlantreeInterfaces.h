/*
 * Declares the calls through which clients reach the structure server, with the identifiers that
 * find and create it. A client calls a method through the interface's table or by its dispatch
 * number, so both the order of the methods and the numbers are part of the contract. The
 * open-struct calls take the string that OpenStructString takes apart, and the enumeration holds
 * the values its Type gives. Results come back through the pointer parameters, while the HRESULT
 * tells how the call went.
 */
#pragma once
// The contract of the factory structure server Plantree: its interface, identifiers, the kinds an
// open-struct string names, and the dispids. Paths are native UTF-8 text; the factory root ends with "/".

#include "Platform/Com/Dispatch.h"

namespace TORVOPLANTREELib {

inline constexpr GUID LIBID_TorvoPlantree = com::guid("810E01F9-0531-4C68-8E27-DB719EF10782");
inline constexpr CLSID CLSID_Plantree = com::guid("3440D979-B8FC-490E-B30D-8B59DFE29BD8");
// The library identifier once more, as text in braces for the class table; it has to change
// together with LIBID_TorvoPlantree.
inline constexpr const char16_t* typeLibraryText = u"{810E01F9-0531-4C68-8E27-DB719EF10782}";
inline constexpr const char16_t* progId = u"TorvoPlantree.Plantree";

// GetTypeFromOpenStruct hands out its type as a plain int, so clients depend on these numbers and
// not only on the names.
enum enumPlantree { fsText = 0, fsMovement = 1, fsBrushes = 2, fsColorChange = 3 };

// A method's place in the table follows its place here. A new method goes at the end; put between
// others, it would shift those after it for clients already built.
struct IPlantree : IDispatch {
    virtual HRESULT SetFactoryRoot(const BSTR& strFactoryRootDirectory) = 0;
    // S_OK when the dialog ends with ok, S_FALSE when it is rejected, E_FAIL without a factory
    // root. SUCCEEDED takes S_FALSE for success too, so a caller who needs the difference compares
    // with S_OK.
    virtual HRESULT Configure() = 0;
    virtual HRESULT GetFactoryRoot(BSTR* strFactoryRootDirectory) = 0;
    virtual HRESULT GetNumberOfStations(int* nStations) = 0;
    virtual HRESULT GetFactoryName(BSTR* strFactoryName) = 0;
    virtual HRESULT GetStationName(int nStation, BSTR* strStationName) = 0;
    virtual HRESULT GetNumberOfRobotsInStation(const BSTR& strStation, int* nRobots) = 0;
    virtual HRESULT GetRobotNameInStation(const BSTR& strStation, int nRobot, BSTR* strRobotName) = 0;
    virtual HRESULT GetPathToStation(const BSTR& strStation, BSTR* strPath) = 0;
    virtual HRESULT GetPathToRobotInStation(const BSTR& strStation, const BSTR& strRobot, BSTR* strPath) = 0;
    virtual HRESULT DoesStationExsist(const BSTR& strStation, VARIANT_BOOL* bExsists) = 0;
    virtual HRESULT DoesRobotInStationExsist(const BSTR& strStation, const BSTR& strRobot, VARIANT_BOOL* bExsists) = 0;
    virtual HRESULT GetStationFileFor(const BSTR& strFile, BSTR* strStationFile) = 0;
    virtual HRESULT GetRobotFileFor(const BSTR& strFile, BSTR* strRobotFile) = 0;
    virtual HRESULT Open(BSTR* strOpenStruct) = 0;
    virtual HRESULT GetFileFromOpenStruct(const BSTR& strOpenStruct, BSTR* strFile) = 0;
    virtual HRESULT GetTypeFromOpenStruct(const BSTR& strOpenStruct, int* nType) = 0;
    virtual HRESULT GetAliasFromOpenStruct(const BSTR& strOpenStruct, BSTR* strAlias) = 0;
    virtual HRESULT GetMappingFileFromOpenStruct(const BSTR& strOpenStruct, BSTR* strMappingFile) = 0;
    virtual HRESULT GetStationNameFor(const BSTR& strPath, BSTR* strName) = 0;
    virtual HRESULT GetRobotNameFor(const BSTR& strPath, BSTR* strName) = 0;
    virtual HRESULT GetPathToRobotControllerInStation(const BSTR& strStation, const BSTR& strRobot,
                                                      BSTR* strControllerFolder) = 0;
    virtual HRESULT GetRobotDefinitionFileFor(const BSTR& strFile, BSTR* strRobotXmlDefinitionFile) = 0;
    // The controller folder of the robot whose folder holds the file: unlike the lookup by names, it reaches the
    // second of two robots of one name in two stations of one name.
    virtual HRESULT GetPathToRobotControllerFor(const BSTR& strFile, BSTR* strControllerFolder) = 0;

protected:
    // Protected and not virtual: a client gives up its reference through Release, and delete on an
    // interface pointer does not compile.
    ~IPlantree() = default;
};
COM_INTERFACE_ID(IPlantree, "F047210F-A27D-4109-A2DC-CDE151D7B250")

namespace dispid::IPlantree {
// The numbers run from 1 to 24 in the order of the methods above. A client that binds late may
// keep a number, so one once given stays with its method.
inline constexpr DISPID SetFactoryRoot = 1;
inline constexpr DISPID Configure = 2;
inline constexpr DISPID GetFactoryRoot = 3;
inline constexpr DISPID GetNumberOfStations = 4;
inline constexpr DISPID GetFactoryName = 5;
inline constexpr DISPID GetStationName = 6;
inline constexpr DISPID GetNumberOfRobotsInStation = 7;
inline constexpr DISPID GetRobotNameInStation = 8;
inline constexpr DISPID GetPathToStation = 9;
inline constexpr DISPID GetPathToRobotInStation = 10;
inline constexpr DISPID DoesStationExsist = 11;
inline constexpr DISPID DoesRobotInStationExsist = 12;
inline constexpr DISPID GetStationFileFor = 13;
inline constexpr DISPID GetRobotFileFor = 14;
inline constexpr DISPID Open = 15;
inline constexpr DISPID GetFileFromOpenStruct = 16;
inline constexpr DISPID GetTypeFromOpenStruct = 17;
inline constexpr DISPID GetAliasFromOpenStruct = 18;
inline constexpr DISPID GetMappingFileFromOpenStruct = 19;
inline constexpr DISPID GetStationNameFor = 20;
inline constexpr DISPID GetRobotNameFor = 21;
inline constexpr DISPID GetPathToRobotControllerInStation = 22;
inline constexpr DISPID GetRobotDefinitionFileFor = 23;
inline constexpr DISPID GetPathToRobotControllerFor = 24;
} // namespace dispid::IPlantree

} // namespace TORVOPLANTREELib
