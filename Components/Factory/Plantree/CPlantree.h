#pragma once
// The factory structure server: stations, robots, their names and folders answered by walking the factory
// tree on disk, the station and robot of a program file, the robot's definition file in the robot library,
// and the program file an open-struct string names. Besides the factory root, only what the walks read is
// kept, and only while the disk still holds it.

#include "Components/Factory/Plantree/PlantreeInterfaces.h"
#include "Components/Factory/Plantree/PlantreeWalk.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <span>

namespace torvoplantree {

class CPlantree : public com::ObjectRoot, public com::DispatchImpl<CPlantree, TORVOPLANTREELib::IPlantree> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CPlantree>;
    static std::span<const Member> dispatchMembers();

    HRESULT SetFactoryRoot(const BSTR& strFactoryRootDirectory) override;
    HRESULT Configure() override;
    HRESULT GetFactoryRoot(BSTR* strFactoryRootDirectory) override;
    HRESULT GetNumberOfStations(int* nStations) override;
    HRESULT GetFactoryName(BSTR* strFactoryName) override;
    HRESULT GetStationName(int nStation, BSTR* strStationName) override;
    HRESULT GetNumberOfRobotsInStation(const BSTR& strStation, int* nRobots) override;
    HRESULT GetRobotNameInStation(const BSTR& strStation, int nRobot, BSTR* strRobotName) override;
    HRESULT GetPathToStation(const BSTR& strStation, BSTR* strPath) override;
    HRESULT GetPathToRobotInStation(const BSTR& strStation, const BSTR& strRobot, BSTR* strPath) override;
    HRESULT DoesStationExsist(const BSTR& strStation, VARIANT_BOOL* bExsists) override;
    HRESULT DoesRobotInStationExsist(const BSTR& strStation, const BSTR& strRobot, VARIANT_BOOL* bExsists) override;
    HRESULT GetStationFileFor(const BSTR& strFile, BSTR* strStationFile) override;
    HRESULT GetRobotFileFor(const BSTR& strFile, BSTR* strRobotFile) override;
    HRESULT Open(BSTR* strOpenStruct) override;
    HRESULT GetFileFromOpenStruct(const BSTR& strOpenStruct, BSTR* strFile) override;
    HRESULT GetTypeFromOpenStruct(const BSTR& strOpenStruct, int* nType) override;
    HRESULT GetAliasFromOpenStruct(const BSTR& strOpenStruct, BSTR* strAlias) override;
    HRESULT GetMappingFileFromOpenStruct(const BSTR& strOpenStruct, BSTR* strMappingFile) override;
    HRESULT GetStationNameFor(const BSTR& strPath, BSTR* strName) override;
    HRESULT GetRobotNameFor(const BSTR& strPath, BSTR* strName) override;
    HRESULT GetPathToRobotControllerInStation(const BSTR& strStation, const BSTR& strRobot,
                                              BSTR* strControllerFolder) override;
    HRESULT GetRobotDefinitionFileFor(const BSTR& strFile, BSTR* strRobotXmlDefinitionFile) override;
    HRESULT GetPathToRobotControllerFor(const BSTR& strFile, BSTR* strControllerFolder) override;

private:
    bool HasRoot() const { return !m_strFactoryRoot.empty(); }
    // This object's own interface for a dialog it runs; nothing without a root.
    com::ComPtr<TORVOPLANTREELib::IPlantree> Self();
    PlantreeWalk Walk() const { return PlantreeWalk(m_strFactoryRoot); }
    // The robot folder of the string's station and robot, ending with "/"; nothing for a name refused.
    std::optional<std::string> RobotFolderOf(const std::string& station, const std::string& robot) const;
    // The controller folder that the robot file of the folder (ending with "/") names, or "Controller" in it.
    HRESULT ControllerFolderIn(const std::string& robotFolder, BSTR* strControllerFolder) const;
    // The folder the path lies in below the root: depth 1 the station folder, 2 the robot folder; nothing when
    // the path does not lie below the root, or with fileBelow when nothing of the path lies below that folder.
    std::optional<std::string> FolderBelowRoot(const std::string& path, int depth, bool fileBelow) const;
    static std::string FileIn(const std::string& folder, const char* fileName);
    // The type of the robot whose Robot.xml is given; nothing when it cannot be read or is empty.
    static std::optional<std::string> RobotType(const std::string& robotFile);

    std::string m_strFactoryRoot;
};

} // namespace torvoplantree
