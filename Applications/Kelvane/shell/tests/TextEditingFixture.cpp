/*
 * Builds the surroundings in which the text view is tested and compares two readings of the same
 * program. The suite sets up one application and one component store for its tests, while each
 * test gets a document, a view and a prompt service of its own. Load fills the text control and
 * parses it; after a test's edits, ModelDump gives the model kept along the way and FreshParseDump
 * one parsed anew from the control's lines, so equal dumps mean that the edits kept the model
 * right.
 */
#include "Applications/Kelvane/shell/tests/TextEditingFixture.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Shared/LomarModel/LomarInstructionCandidates.h"
#include "Shared/LomarModel/tests/ModelTestDoubles.h"

#include <QApplication>

#include <filesystem>

namespace text_editing_testing {

using namespace kelvane;

namespace {

const std::filesystem::path programFolder = testing_support::BuildFolders::programFolder();

void application()
{
    // QApplication keeps references to argc and argv, so they are static like the application
    // itself. A second call finds it already built.
    static int argc = 1;
    static char name[] = "KelvaneTextEditingTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// A fresh parser over a copy of lines, for the comparison with the edited model.
class LinesParser : public CLomarParser {
public:
    explicit LinesParser(std::vector<std::string> lines) : m_lines(std::move(lines))
    {
        LomarInstructionCandidates::AddTo(*this);
    }
    int GetLineCount() const override { return static_cast<int>(m_lines.size()); }
    std::string GetLine(int index) const override { return m_lines.at(static_cast<std::size_t>(index)); }
    void ShowProgress(int) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}

private:
    std::vector<std::string> m_lines;
};

} // namespace

testing_support::TemporaryRegistryStore* TextEditingTest::store = nullptr;

void TextEditingTest::SetUpTestSuite()
{
    application();
    // The store comes before the registrations, which are to land in it and not in the user's own.
    store = new testing_support::TemporaryRegistryStore();
    for (const char* library : {"libTextpane.so", "libQorXml.so"}) {
        ASSERT_EQ(testing_support::ComponentRegistration::run(
                      {(programFolder / "kvregsvr").string(), (programFolder / library).string()}),
                  0);
    }
}

void TextEditingTest::TearDownTestSuite()
{
    delete store;
    store = nullptr;
}

void TextEditingTest::SetUp()
{
    prompts = std::make_unique<platform::ScriptedPromptService>();
    document = std::make_unique<FakeDocument>();
    view = std::make_unique<CKelvaneView>(kelvane::FrameLinks::Of(frame));
    document->AddView(view.get());
    ASSERT_TRUE(view->OnCreate());
    frame->activeView = view.get();
    frame->activeDocument = document.get();
    view->resize(600, 400);
}

void TextEditingTest::TearDown()
{
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(prompts->faults().empty()) << prompts->faults().front();
    view.reset();
    document.reset();
    prompts.reset();
}

void TextEditingTest::Load(const std::string& text)
{
    testing_support::TemporaryFolder folder;
    const auto file = folder.write("program.prg", text);
    ASSERT_EQ(document->textpane.GetSourceDocument()->LoadFile(BSTR::fromUtf8(file.string())), S_OK);
    document->parser.ParseAll(HintOrigin::document);
    // Forgets the calls recorded during the load and the full parse, leaving a test only those its
    // own edits cause.
    document->parser.calls.clear();
}

std::string TextEditingTest::Line(int index)
{
    return document->parser.GetLine(index);
}

std::vector<std::string> TextEditingTest::Lines()
{
    std::vector<std::string> lines;
    for (int line = 0; line < document->parser.GetLineCount(); ++line)
        lines.push_back(Line(line));
    return lines;
}

std::string TextEditingTest::FreshParseDump()
{
    // Lines() copies the text out, so this parse neither touches nor reuses the document's parser.
    LinesParser fresh(Lines());
    fresh.ParseAll(HintOrigin::document);
    return model_testing::DumpProgram(fresh.GetProgram());
}

std::string TextEditingTest::ModelDump()
{
    return model_testing::DumpProgram(document->parser.GetProgram());
}

} // namespace text_editing_testing
