#pragma once
// A document of one line of text, a view that records what it was told, and a running application with its
// main frame, prompts and registry store of its own, for the framework's tests.

#include "Platform/App/CDocument.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CObject.h"
#include "Platform/App/CView.h"
#include "Platform/App/CWinApp.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace apptest {

QApplication& application();

class TextDocument : public platform::app::CDocument {
public:
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
    void DeleteContents() override { text.clear(); }

    std::string text;
    int saves = 0;
};

struct TextHint : platform::app::CObject {
    std::string what;
};

class RecordingView : public platform::app::CView {
public:
    void OnInitialUpdate() override;
    void OnUpdate(platform::app::CView* pSender, long lHint, platform::app::CObject* pHint) override;

    int initialUpdates = 0;
    std::vector<long> hints;
    std::vector<std::string> hintTexts;
};

class TestApp : public platform::app::CWinApp {
public:
    TestApp() : CWinApp("TestApp") {}
};

class AppFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The application the test runs; a test of an application with commands of its own gives it.
    virtual std::unique_ptr<TestApp> createApp() { return std::make_unique<TestApp>(); }

    // A template of TextDocument, CMDIChildWnd and RecordingView for ".txt" files.
    platform::app::CMultiDocTemplate* addTextTemplate();
    std::string writeFile(const std::string& name, const std::string& text) const;
    static void processEvents();

    testing_support::TemporaryRegistryStore m_store;
    testing_support::TemporaryFolder m_folder;
    std::unique_ptr<platform::ScriptedPromptService> m_prompts;
    std::unique_ptr<TestApp> m_app;
    platform::app::CMDIFrameWnd* m_frame = nullptr;
};

} // namespace apptest
