#pragma once
// The program document's settings kept in the factory: the station's conveyor speed and the robot's tool model,
// applicators and machine type, read on open and after every save; the robot definition's multi-tool offset and
// the robot's global data, read before the file is; the workpiece list of a program opened through a Factory
// Open dialog, read then and written back after every save; and the tool model written back into the robot's
// file.

#include "Components/Factory/Plantree/PlantreeInterfaces.h"
#include "Components/Factory/QorFactory/QorFactoryInterfaces.h"
#include "Components/Text/TorvoLomarCollector/TorvoLomarCollectorInterfaces.h"
#include "Components/Utility/QorXml/QorXmlInterfaces.h"
#include "Platform/Com/ComPtr.h"

#include <array>
#include <string>

namespace kelvane {

class CKelvaneDoc;
class CXmlDomDocument;

class CProgramFactorySettings {
public:
    explicit CProgramFactorySettings(CKelvaneDoc& document);

    // The machine type of a robot model name, compared without case; a robot for any name not known.
    static int GetMachineTypeFromName(const std::string& model);
    // The station's conveyor speed, the robot's tool model and applicators, and the machine type of the robot's
    // definition; a program outside the factory keeps its machine type.
    void LoadDocumentSettingsFromFactory(const std::string& path);
    // The profile's conveyor speed, until the factory names the station's.
    bool LoadConveyorSpeed();
    double GetConveyorSpeed() const { return m_dConveyorSpeed; }
    // The robot definition's multi-tool offset, and a new collector of the programs of the robot's global data
    // folder; what cannot be read keeps its value.
    void LoadMultiToolAndGlobalData(TORVOPLANTREELib::IPlantree& plantree, const std::string& path);
    const std::array<double, 3>& GetMultiToolOffset() const { return m_dMultiToolOffset; }

    // The workpiece list of a program opened through a Factory Open dialog: the mapping table's Workpieces cell
    // of the program's alias, or its entry in the robot's FactoryOpen.xml; written back after every save. A
    // list that cannot be read leaves the program without workpieces and says so in the output window.
    void LoadCsvWorkpieces(const std::string& openStruct);
    void LoadFactoryOpenWorkpieces(const std::string& file);
    // The same from the factory-open server's answer itself, the program's entry as XML text.
    void LoadFactoryOpenEntry(const std::string& xml);
    void SaveWorkpiecesToFactory();
    // The tool model's file, relative to the user's tool folder, back into the robot's file.
    void SaveToolPointer(const std::string& path);

private:
    // A line of the output window's user log, when there is a main window.
    void addOutputMessage(const std::string& text) const;
    void loadStationAndRobotSettings(QorFactoryLib::IFactory& factory, const std::string& path);
    void loadApplicators(QORXMLLib::IQorXmlDocument& robot);
    void loadMachineType(TORVOPLANTREELib::IPlantree& plantree, const std::string& path);
    void loadMultiToolOffset(TORVOPLANTREELib::IPlantree& plantree, const std::string& path);
    void addGlobalData(TORVOPLANTREELib::IPlantree& plantree, const std::string& path);
    void readFactoryOpenEntry(const CXmlDomDocument& description);
    void saveCsvWorkpieces();
    void saveFactoryOpenWorkpieces();

    CKelvaneDoc& m_document;
    std::string m_strOpenStruct;
    std::string m_strFactoryOpenAlias;
    double m_dConveyorSpeed = 100.0;
    std::array<double, 3> m_dMultiToolOffset{};
    // The programs of the robot's global data folder.
    com::ComPtr<TORVOLOMARCOLLECTORLib::ICollector> m_pCollector;
};

} // namespace kelvane
