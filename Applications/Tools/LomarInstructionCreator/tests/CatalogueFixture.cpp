/*
 * Prepares what the catalogue tests share and turns catalogues into text that can be compared. The
 * application, registry store and component registration are set up once per suite, while prompt
 * faults are checked after each test. structureOf reads a file with pugixml, independently of the
 * catalogue classes, whereas outline prints what those classes loaded.
 */
#include "Applications/Tools/LomarInstructionCreator/tests/CatalogueFixture.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"

#include <QApplication>

#include <pugixml.hpp>

namespace lomarinstructioncreatortest {

namespace {

const std::filesystem::path programFolder = testing_support::BuildFolders::programFolder();

// Static, so repeated calls reuse the one QApplication, and the arguments it refers to live as
// long as it does.
void application()
{
    static int argc = 1;
    static char name[] = "LomarInstructionCreatorTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// Writes one line per element, indented one space per level: a Topic with the Name A gives "Topic"
// and then " Name=A". Attributes and comments are left out, so they do not affect a comparison.
void describe(const pugi::xml_node& element, const std::string& indent, std::string& out)
{
    out += indent + element.name();
    if (const std::string text = element.text().get(); !text.empty())
        out += "=" + text;
    out += "\n";
    for (const auto& child : element.children()) {
        if (child.type() == pugi::node_element)
            describe(child, indent + " ", out);
    }
}

} // namespace

testing_support::TemporaryRegistryStore* CatalogueFixture::store = nullptr;

void CatalogueFixture::SetUpTestSuite()
{
    application();
    // Must exist before the registration below, so that its entries go to the temporary store.
    store = new testing_support::TemporaryRegistryStore();
    ASSERT_EQ(testing_support::ComponentRegistration::run(
                  {(programFolder / "kvregsvr").string(), (programFolder / "libQorXml.so").string()}),
              0);
}

void CatalogueFixture::TearDownTestSuite()
{
    delete store;
    store = nullptr;
}

// Fails a test whose prompts did not go as scripted, and shows the first fault.
void CatalogueFixture::TearDown()
{
    EXPECT_TRUE(m_prompts.faults().empty()) << (m_prompts.faults().empty() ? "" : m_prompts.faults().front());
}

std::string CatalogueFixture::structureOf(const std::filesystem::path& file)
{
    pugi::xml_document document;
    if (!document.load_file(file.c_str()))
        return "<does not parse>";
    std::string out;
    for (const auto& child : document.children()) {
        if (child.type() == pugi::node_element)
            describe(child, {}, out);
    }
    return out;
}

// Gives for example "Motion[MoveL,MoveJ]Painting[]": names in catalogue order, with empty brackets
// for a topic without instructions.
std::string CatalogueFixture::outline(kvshared::CLomarInstructions& catalogue)
{
    std::string out;
    auto& topics = catalogue.GetTopics();
    for (long index = 0; index < topics.GetCount(); ++index) {
        auto* topic = topics.GetAt(index);
        out += topic->GetName() + "[";
        auto& instructions = topic->GetInstructions();
        for (long at = 0; at < instructions.GetCount(); ++at)
            out += (at ? "," : "") + instructions.GetAt(at)->GetName();
        out += "]";
    }
    return out;
}

} // namespace lomarinstructioncreatortest
