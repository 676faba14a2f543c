#pragma once
// The text view's surroundings for the tests: the real text control from its library in a store of the test's
// own, the doubles of its document and frame, and the scripted prompt service.

#include "Applications/Kelvane/shell/CKelvaneView.h"
#include "Applications/Kelvane/shell/tests/TextEditingDoubles.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace text_editing_testing {

class TextEditingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The text into the control as a file load, then a full parse.
    void Load(const std::string& text);
    std::string Line(int index);
    std::vector<std::string> Lines();
    // The model as a fresh parse of the control's text gives it.
    std::string FreshParseDump();
    std::string ModelDump();

    static testing_support::TemporaryRegistryStore* store;
    std::unique_ptr<platform::ScriptedPromptService> prompts;
    std::unique_ptr<FakeDocument> document;
    const std::shared_ptr<FakeFrame> frame = std::make_shared<FakeFrame>();
    std::unique_ptr<kelvane::CKelvaneView> view;
};

} // namespace text_editing_testing
