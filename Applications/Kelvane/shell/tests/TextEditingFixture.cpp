#include "Applications/Kelvane/shell/tests/TextEditingFixture.h"

#include "Applications/Kelvane/model/CHint.h"
#include "Applications/Kelvane/model/LomarInstructionCandidates.h"
#include "Applications/Kelvane/model/tests/ModelTestDoubles.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <QApplication>

#include <filesystem>

namespace text_editing_testing {

using namespace kelvane;

namespace {

const std::filesystem::path programFolder = KELVANE_PROGRAM_FOLDER;

void application()
{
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

SpyParser::SpyParser(CTextpane3& textpane, platform::app::CDocument& document)
    : m_textpane(textpane), m_document(document)
{
    LomarInstructionCandidates::AddTo(*this);
}

int SpyParser::GetLineCount() const
{
    LONG count = 0;
    m_textpane.GetSourceDocument()->GetLineCount(&count);
    return count;
}

std::string SpyParser::GetLine(int index) const
{
    BSTR text;
    m_textpane.GetSourceDocument()->GetLine(index, &text);
    return text.toAnsi();
}

void SpyParser::ParseAll(int origin)
{
    calls.push_back("ParseAll(" + std::to_string(origin) + ")");
    CLomarParser::ParseAll(origin);
}

void SpyParser::ShiftLines(int line, int delta, int origin)
{
    calls.push_back("ShiftLines(" + std::to_string(line) + "," + std::to_string(delta) + "," + std::to_string(origin) +
                    ")");
    CLomarParser::ShiftLines(line, delta, origin);
}

void SpyParser::ParseLines(int line, int origin)
{
    calls.push_back("ParseLines(" + std::to_string(line) + "," + std::to_string(origin) + ")");
    CLomarParser::ParseLines(line, origin);
}

void SpyParser::UpdateViews(int hintNumber, CHint& hint)
{
    m_document.UpdateAllViews(nullptr, hintNumber, &hint);
}

FakeDocument::FakeDocument() : parser(textpane, *this)
{
    textpane.Create();
}

void FakeDocument::ReplaceProgramLine(int line, const std::string& text)
{
    LONG length = 0;
    const auto source = textpane.GetSourceDocument();
    source->GetLineLength(line, &length);
    source->ReplaceText(0, line, length, line, BSTR::fromAnsi(text));
}

testing_support::TemporaryRegistryStore* TextEditingTest::store = nullptr;

void TextEditingTest::SetUpTestSuite()
{
    application();
    store = new testing_support::TemporaryRegistryStore();
    for (const char* library : {"libTextpane.so", "libQorXml.so"}) {
        ASSERT_EQ(testing_support::ChildProcess::run(
                      {(programFolder / "kvregsvr").string(), (programFolder / library).string()}),
                  0);
    }
}

void TextEditingTest::SetUp()
{
    prompts = std::make_unique<platform::ScriptedPromptService>();
    document = std::make_unique<FakeDocument>();
    view = std::make_unique<CKelvaneView>(&frame);
    document->AddView(view.get());
    ASSERT_TRUE(view->OnCreate());
    frame.activeView = view.get();
    frame.activeDocument = document.get();
    view->resize(600, 400);
}

void TextEditingTest::TearDown()
{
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
    document->parser.ParseAll(0);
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
    LinesParser fresh(Lines());
    fresh.ParseAll(0);
    return model_testing::DumpProgram(fresh.GetProgram());
}

std::string TextEditingTest::ModelDump()
{
    return model_testing::DumpProgram(document->parser.GetProgram());
}

} // namespace text_editing_testing
