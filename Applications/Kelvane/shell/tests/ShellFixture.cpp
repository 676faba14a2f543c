#include "Applications/Kelvane/shell/tests/ShellFixture.h"

#include "Platform/App/GuardedApplication.h"
#include "Platform/Testing/ComponentRegistration.h"

#include <QApplication>
#include <QTimer>

#include <fstream>

namespace kelvanetest {

namespace {

// The application lives until the process ends: destroyed among the statics, it would outlive Qt's own
// thread storage, and a GL window's surface that it deletes then crashes the exit of a whole test run. It is the
// main program's own kind of application.
void application()
{
    static int argc = 1;
    static char name[] = "KelvaneShellTests";
    static char* argv[] = {name, nullptr};
    [[maybe_unused]] static QApplication* const app = new platform::app::GuardedApplication(argc, argv);
}

} // namespace

ShellFixture::ShellFixture()
{
    application();
    takePendingEnd();
}

ShellFixture::~ShellFixture()
{
    m_app.reset();
    processEvents();
    takePendingEnd();
    EXPECT_TRUE(m_prompts.faults().empty()) << m_prompts.faults().front();
}

void ShellFixture::takePendingEnd()
{
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

void ShellFixture::registerComponents()
{
    for (const char* library : {"libTorvoTools.so", "libTextpane.so", "libQorXml.so", "libTorvoMotionbank.so",
                                "libTorvoLomar.so", "libTorvoEditor.so"})
        EXPECT_EQ(testing_support::ComponentRegistration::run(
                      {(programFolder / "kvregsvr").string(), (programFolder / library).string()}),
                  0);
}

void ShellFixture::registerEditorControls()
{
    for (const char* library : {"libTorvoRobtargetEditor.so", "libTorvoBrushEditor.so", "libTorvoEditorSimulator.so",
                                "libCellgrid.so", "libTorvoColorChange.so", "libTorvoColorChangeConfig.so"})
        EXPECT_EQ(testing_support::ComponentRegistration::run(
                      {(programFolder / "kvregsvr").string(), (programFolder / library).string()}),
                  0);
}

kelvane::CKelvaneApp& ShellFixture::startApp(const std::vector<std::string>& arguments)
{
    // One application at a time: the one before ends first.
    m_app.reset();
    // The main frame's process-window bar parses lines with the object model, and warns when it is missing.
    EXPECT_EQ(testing_support::ComponentRegistration::run({(programFolder / "kvregsvr").string(),
                                                  (programFolder / "libTorvoLomar.so").string(),
                                                  (programFolder / "libTorvoEditor.so").string()}),
              0);
    m_app = std::make_unique<kelvane::CKelvaneApp>();
    std::vector<std::string> commandLine{kelvaneProgram.string()};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    m_app->SetArguments(commandLine);
    m_app->SetRegistryKey("Qor\\Zidarudu\\Yx");
    return *m_app;
}

bool ShellFixture::initInstance(const std::vector<std::string>& arguments)
{
    startApp(arguments);
    return m_app->InitInstance();
}

std::string ShellFixture::writeFile(const std::string& relativePath, const std::string& text) const
{
    const std::filesystem::path path = m_folder.path() / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
    return path.string();
}

void ShellFixture::processEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace kelvanetest
