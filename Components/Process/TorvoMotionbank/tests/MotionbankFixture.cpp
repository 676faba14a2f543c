/*
 * Prepares what the motion bank tests share. The constructor brings up the Qt application,
 * registers the component library and creates the catalogue through its program identifier. A test
 * then describes its definitions, which become XML text, a file in the temporary folder and
 * finally a call to Open. The destructor checks that the scripted prompts recorded no faults.
 */
#include "MotionbankFixture.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"

#include <QApplication>

namespace motionbanktest {

namespace {

const std::string programFolder = testing_support::BuildFolders::programFolder();

} // namespace

void application()
{
    // QApplication keeps references to argc and argv, so they are static like the application
    // itself; later calls reuse the same instance.
    static int argc = 1;
    static char name[] = "TorvoMotionbankTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

std::string definitionFile(const std::vector<Definition>& definitions)
{
    std::string text = "<?xml version=\"1.0\"?>\n<Movements>\n";
    for (const Definition& definition : definitions) {
        text += "<Instruction>";
        // An empty name leaves out the whole Name element. Texts go in unescaped, so markup
        // characters must arrive already escaped.
        if (!definition.name.empty())
            text += "<Name>" + definition.name + "</Name>";
        if (!definition.parameters.empty()) {
            text += "<Parameters>";
            for (const auto& [name, type] : definition.parameters)
                text += "<Parameter><Name>" + name + "</Name><Type>" + type + "</Type></Parameter>";
            text += "</Parameters>";
        }
        text += "<Movement>" + definition.movement + "</Movement></Instruction>\n";
    }
    return text + "</Movements>\n";
}

std::string shown(const BSTR& value)
{
    return value.IsNull() ? "<null>" : value.toUtf8();
}

MotionbankFixture::MotionbankFixture()
{
    application();
    // Registration must come first, because the creation below looks the class up by its program
    // identifier.
    EXPECT_EQ(testing_support::ComponentRegistration::run({programFolder + "/kvregsvr", programFolder + "/libTorvoMotionbank.so"}),
              0);
    EXPECT_EQ(com::InstanceCreation::create(TORVOMOTIONBANKLib::progId, m_catalogue), S_OK);
}

MotionbankFixture::~MotionbankFixture()
{
    // The streamed front() is evaluated only when the expectation fails, so it is not called on an
    // empty list.
    EXPECT_TRUE(m_prompts.faults().empty()) << m_prompts.faults().front();
}

BSTR MotionbankFixture::path(const std::string& name) const
{
    return BSTR::fromUtf8(m_folder.file(name).string());
}

HRESULT MotionbankFixture::open(const std::vector<Definition>& definitions)
{
    return openText(definitionFile(definitions));
}

HRESULT MotionbankFixture::openText(const std::string& text)
{
    m_folder.write("UserMotions.xml", text);
    return m_catalogue->Open(path("UserMotions.xml"));
}

} // namespace motionbanktest
