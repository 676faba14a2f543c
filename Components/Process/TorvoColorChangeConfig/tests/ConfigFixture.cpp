/*
 * Sets up what the configuration tests share: one Qt application for the process, both component
 * libraries registered through kvregsvr, and a fresh configuration object per test. Tests put file
 * text in through open and read the result back through names and savedText. The destructor fails
 * a test whose scripted prompts recorded a fault.
 */
#include "ConfigFixture.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"

#include <QApplication>

namespace colorchangeconfigtest {

namespace {

const std::string programFolder = testing_support::BuildFolders::programFolder();

// QApplication keeps references to argc and argv, so they are static like the application itself.
// The first fixture builds it and later ones reuse it.
void application()
{
    static int argc = 1;
    static char name[] = "TorvoColorChangeConfigTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

} // namespace

std::string shown(const BSTR& value)
{
    return value.IsNull() ? "<null>" : value.toUtf8();
}

void registerLibrary(const std::string& library)
{
    EXPECT_EQ(testing_support::ComponentRegistration::run({programFolder + "/kvregsvr", programFolder + "/" + library}), 0);
}

ConfigFixture::ConfigFixture()
{
    application();
    registerLibrary("libTorvoEditor.so");
    registerLibrary("libTorvoColorChangeConfig.so");
    m_config = newConfig();
}

ConfigFixture::~ConfigFixture()
{
    // The streamed part is evaluated only on failure, so front is not called on an empty list.
    EXPECT_TRUE(m_prompts.faults().empty()) << m_prompts.faults().front();
}

com::ComPtr<IColorChangeConfig> ConfigFixture::newConfig()
{
    com::ComPtr<IColorChangeConfig> config;
    EXPECT_EQ(com::InstanceCreation::create(TORVOCOLORCHANGECONFIGLib::progId, config), S_OK);
    return config;
}

BSTR ConfigFixture::path(const std::string& name) const
{
    return BSTR::fromUtf8(m_folder.file(name).string());
}

HRESULT ConfigFixture::open(const std::string& bytes)
{
    m_folder.write("in.cfg", bytes);
    return m_config->Open(path("in.cfg"));
}

std::vector<std::string> ConfigFixture::names()
{
    // With -1 a count call that fails without writing leads to no loop pass.
    int count = -1;
    EXPECT_EQ(m_config->GetNumberOfSignals(&count), S_OK);
    std::vector<std::string> result;
    for (int index = 0; index < count; ++index) {
        BSTR name;
        EXPECT_EQ(m_config->GetSignalName(index, &name), S_OK);
        result.push_back(shown(name));
    }
    return result;
}

// The list as SaveAs writes it, or "<not saved>".
std::string ConfigFixture::savedText()
{
    // Without this, the text of an earlier save could pass for the result of this one.
    std::filesystem::remove(m_folder.file("out.cfg"));
    if (m_config->SaveAs(path("out.cfg")) != S_OK)
        return "<not saved>";
    return testing_support::TemporaryFolder::read(m_folder.file("out.cfg"));
}

} // namespace colorchangeconfigtest
