#pragma once
// The factory command server's one class: the factory root, kept by the factory server, and the factory dialogs.
// It also writes the station and robot files for the station and robot dialogs.

#include "Components/Factory/QorFactory/QorFactoryInterfaces.h"
#include "Components/Factory/QorPlantree/QorPlantreeInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Shared/FactoryFiles/FactoryXmlDocument.h"

#include <span>
#include <string>

namespace qorplantree {

// What a write of the station or robot dialogs produced: the written file, or the path that could not be made.
struct FactoryWrite {
    bool written = false;
    std::string path;
};

class CFactoryCommand : public com::ObjectRoot,
                        public com::DispatchImpl<CFactoryCommand, QorPlantreeLib::IFactoryCommand> {
public:
    CFactoryCommand();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CFactoryCommand>;
    static std::span<const Member> dispatchMembers();

    HRESULT get_FactoryRoot(BSTR* pVal) override;
    HRESULT put_FactoryRoot(const BSTR& newVal) override;
    HRESULT FactoryOpen(BSTR* Path) override;
    HRESULT ConfigureFactory() override;
    HRESULT FactoryTransfer() override;

    // The factory root with its trailing "/"; empty without the factory server.
    std::string FactoryRoot() const;
    // Replaces the whole file with the XML text.
    FactoryWrite SaveXml(const std::string& file, const std::string& xml) const;
    // A new folder below the factory root holding Station.xml; nothing is left behind when a step fails.
    FactoryWrite CreateStation(const std::string& name, const std::string& folder, double speed) const;
    // A new folder below the station folder holding Robot.xml with the XML text; nothing is left behind when a
    // step fails.
    FactoryWrite CreateRobot(const std::string& folder, const std::string& xml, const std::string& stationFolder) const;

private:
    static FactoryWrite saveInNewFolder(kvshared::FactoryXmlDocument& document, const std::string& folderPath,
                                        const char* fileName);

    com::ComPtr<QorFactoryLib::IFactory> m_factory;
};

} // namespace qorplantree
