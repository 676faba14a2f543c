/*
 * Prepares each test by making the Qt application first and then registering the tools library
 * through kvregsvr, expecting result 0.
 */
#include "ToolsFixture.h"

#include "Platform/Testing/ComponentRegistration.h"

#include <QApplication>

namespace torvotoolstest {

namespace {

void application()
{
    // QApplication keeps references to argc and argv, so they are static like the application,
    // which is built once and shared by later tests.
    static int argc = 1;
    static char name[] = "TorvoToolsTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

} // namespace

ToolsFixture::ToolsFixture()
{
    application();
    registerLibrary(programFolder / libraryName);
}

void ToolsFixture::registerLibrary(const std::filesystem::path& library)
{
    EXPECT_EQ(testing_support::ComponentRegistration::run({(programFolder / "kvregsvr").string(), library.string()}), 0);
}

std::string ToolsFixture::shown(const BSTR& value)
{
    return value.IsNull() ? "<null>" : value.toUtf8();
}

} // namespace torvotoolstest
