#pragma once
// A real line editor holding the lines a test gives it, made by the editor's server registered in a temporary
// store, as the brush editor meets it.

#include "Components/Text/TorvoEditorSimulator/TorvoEditorSimulatorInterfaces.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <string>
#include <vector>

namespace torvobrush::testing {

using TORVOEDITORSIMULATORLib::ITorvoEditorSimulator;

class SimulatorText {
public:
    explicit SimulatorText(const std::vector<std::string>& lines = {});

    ITorvoEditorSimulator* get() const { return m_simulator.get(); }
    std::vector<std::string> Lines() const;
    // Lines of a fixture under tests/data.
    static std::vector<std::string> ReadFixture(const std::string& name);

private:
    testing_support::TemporaryRegistryStore m_store;
    com::ComPtr<ITorvoEditorSimulator> m_simulator;
};

} // namespace torvobrush::testing
