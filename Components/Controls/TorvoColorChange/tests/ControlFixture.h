#pragma once
// A colour-change control with its editor simulator and configuration server registered into a temporary
// store, a Qt application, scripted prompts and a folder for its files.

#include "Components/Controls/TorvoColorChange/CTorvoColorChangeCtrl.h"

#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace colorchangecontroltest {

using torvocolorchange::CTorvoColorChangeCtrl;
using ControlObject = com::ComObject<CTorvoColorChangeCtrl>;

void application();
void registerLibrary(const std::string& library);
std::string shown(const BSTR& value);
// The control created by its ProgID, its window placed in the parent at the parent's size; null when it fails.
QWidget* registeredControlWindow(com::ComPtr<TORVOCOLORCHANGELib::_DTorvoColorChange>& control, QWidget& parent);

class ControlFixture : public testing::Test {
public:
    static com::ComPtr<ControlObject> newControl();

protected:
    ControlFixture();
    ~ControlFixture() override;

    BSTR path(const std::string& name) const;
    std::string native(const std::string& name) const { return m_folder.file(name).string(); }
    // The control's text, one entry per line.
    std::vector<std::string> lines() const;
    LONG call(HRESULT (CTorvoColorChangeCtrl::*member)(LONG*));
    LONG open(const std::string& name);
    LONG saveAs(const std::string& name);
    std::string messageTexts() const;
    // Answers the next new-sequence dialogs with these names in turn.
    void answerNewSequence(std::vector<std::string> names);
    struct ShownDialog {
        std::string title;
        std::string label;
        std::string proposal;
    };
    std::vector<ShownDialog> m_newSequenceDialogs;

    testing_support::TemporaryRegistryStore m_store;
    testing_support::TemporaryFolder m_folder;
    platform::ScriptedPromptService m_prompts;
    com::ComPtr<ControlObject> m_control;
};

} // namespace colorchangecontroltest
