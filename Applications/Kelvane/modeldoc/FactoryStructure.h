#pragma once
// The factory structure server of one document: created the first time the document asks and kept for the
// document's life, so that an open or a save asks the factory through one object and a missing server is told
// once, not by every step that asks. The factory root is set again whenever the profile names another.

#include "Components/Factory/Plantree/PlantreeInterfaces.h"
#include "Platform/Com/ComPtr.h"

#include <functional>
#include <string>

namespace kelvane {

class FactoryStructure {
public:
    using Creation = std::function<HRESULT(com::ComPtr<TORVOPLANTREELib::IPlantree>&)>;

    FactoryStructure();
    // From now on the server comes from the creation in place of its ProgID; a server made before goes.
    void SetCreation(Creation creation);

    // Null without a factory, without the server (the warning shown the first time) or when it refuses the root.
    com::ComPtr<TORVOPLANTREELib::IPlantree> Get();

private:
    Creation m_creation;
    com::ComPtr<TORVOPLANTREELib::IPlantree> m_server;
    bool m_bCreationTried = false;
    // The root the server was given last; empty until it took one.
    std::string m_strRoot;
};

} // namespace kelvane
