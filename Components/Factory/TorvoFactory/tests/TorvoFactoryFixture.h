#pragma once
// The station and robot objects registered into a temporary store with the document server, a robot library
// in a temporary folder named by the "Robots" setting, a scripted prompt service, and the dialogs answered
// on the offscreen platform:
//   lib/a.xml  "Alpha", IRB-A      lib/b.xml  "AlphaBeta", IRB-AB      lib/c.xml  not XML

#include "Components/Factory/TorvoFactory/TorvoFactoryInterfaces.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

#include <QDialog>

#include <functional>
#include <string>

namespace torvofactorytest {

class TorvoFactoryFixture : public testing::Test {
protected:
    TorvoFactoryFixture();

    std::string path(const std::string& relative) const { return m_folder.file(relative).string(); }
    std::string write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    static void setRobots(const std::string& value);
    static com::ComPtr<TORVOFACTORYLib::IStation> newStation();
    static com::ComPtr<TORVOFACTORYLib::IRobot> newRobot();
    // Runs act on the dialog that Configure shows next, then Configure itself; its result.
    template <typename Object>
    static HRESULT configure(Object& object, const char* dialogName, std::function<void(QDialog&)> act);
    static void setText(QDialog& dialog, const char* field, const std::string& text);
    static std::string textOf(QDialog& dialog, const char* field);
    static void click(QDialog& dialog, const char* button);

    testing_support::TemporaryRegistryStore m_store;
    testing_support::TemporaryFolder m_folder;
    platform::ScriptedPromptService m_prompts;
};

void whenDialogShown(const char* dialogName, std::function<void(QDialog&)> act);

template <typename Object>
HRESULT TorvoFactoryFixture::configure(Object& object, const char* dialogName, std::function<void(QDialog&)> act)
{
    whenDialogShown(dialogName, std::move(act));
    return object.Configure();
}

} // namespace torvofactorytest
