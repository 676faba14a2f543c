#pragma once
// A program document opened from lines of text, with the text control registered for the suite and a view that
// writes the model's changes back into the text.

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/tests/RecordingFrame.h"
#include "Applications/Kelvane/document/tests/TestApplication.h"
#include "Applications/Kelvane/document/tests/TextFollowingView.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kelvane_testing {

inline std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// A robtarget declaration with the axis configuration and external axes that no test here changes.
inline std::string Robtarget(const std::string& name, const std::string& position, const std::string& rot = "1,0,0,0")
{
    return "  CONST robtarget " + name + ":=[[" + position + "],[" + rot + "],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];";
}

class OpenDocumentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::filesystem::path programFolder = testing_support::BuildFolders::programFolder();
        EnsureApplication();
        store = new testing_support::TemporaryRegistryStore();
        ASSERT_EQ(testing_support::ComponentRegistration::run(
                      {(programFolder / "kvregsvr").string(), (programFolder / "libTextpane.so").string()}),
                  0);
    }

    static void TearDownTestSuite()
    {
        delete store;
        store = nullptr;
    }

    OpenDocumentTest() { document.CDocument::AddView(view.get()); }
    ~OpenDocumentTest() override { document.CDocument::RemoveView(view.get()); }

    void TearDown() override { EXPECT_TRUE(prompts.faults().empty()) << prompts.faults().front(); }

    void Open(const std::vector<std::string>& lines)
    {
        ASSERT_TRUE(document.OnOpenDocument(folder.write("ROUTINES.PRG", JoinLines(lines)).string()));
    }

    // Without the empty line after the last line break.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int line = 0; line < document.GetLineCount(); ++line)
            lines.push_back(document.GetLine(line));
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();
        return lines;
    }

    static inline testing_support::TemporaryRegistryStore* store = nullptr;
    platform::ScriptedPromptService prompts;
    testing_support::TemporaryFolder folder;
    // What the document shows in the main frame.
    const std::shared_ptr<RecordingFrame> frame = std::make_shared<RecordingFrame>();
    kelvane::CKelvaneDoc document{kelvane::FrameLinks::Of(frame)};
    std::unique_ptr<TextFollowingView> view = std::make_unique<TextFollowingView>(document);
};

} // namespace kelvane_testing
