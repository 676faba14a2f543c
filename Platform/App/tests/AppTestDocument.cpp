/*
 * Supplies the fixture, document and view of the framework's tests. SetUp makes the Qt application
 * first, since windows need it, then the prompts, the application object and its main frame. A
 * test then adds the text template and opens files written to the temporary folder, while the view
 * counts and keeps what it is told.
 */
#include "Platform/App/tests/AppTestDocument.h"

#include "Platform/App/CMultiDocTemplate.h"

#include <fstream>
#include <sstream>

namespace apptest {

QApplication& application()
{
    // QApplication holds on to argc and argv for its whole life, so they are static as it is.
    static int argc = 1;
    static char name[] = "PlatformAppTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

bool TextDocument::OnOpenDocument(const std::string& path)
{
    DeleteContents();
    std::ifstream file(path);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    SetModifiedFlag(false);
    return true;
}

bool TextDocument::OnSaveDocument(const std::string& path)
{
    std::ofstream file(path, std::ios::trunc);
    file << text;
    // The flush brings out a failed open or write before the save is counted and the modified flag
    // cleared.
    if (!file.flush())
        return false;
    ++saves;
    SetModifiedFlag(false);
    return true;
}

void RecordingView::OnInitialUpdate()
{
    ++initialUpdates;
}

void RecordingView::OnUpdate(platform::app::CView*, long lHint, platform::app::CObject* pHint)
{
    hints.push_back(lHint);
    if (auto* textHint = dynamic_cast<TextHint*>(pHint))
        hintTexts.push_back(textHint->what);
}

void AppFixture::SetUp()
{
    application();
    m_prompts = std::make_unique<platform::ScriptedPromptService>();
    m_app = createApp();
    m_app->SetRegistryKey("Test\\Framework");
    m_frame = new platform::app::CMDIFrameWnd();
    m_frame->LoadFrame(128);
    m_app->m_pMainWnd = m_frame;
}

void AppFixture::TearDown()
{
    // The prompts outlive the application, so that a fault raised while it closes is still found
    // by the check below.
    m_app.reset();
    processEvents();
    EXPECT_TRUE(m_prompts->faults().empty()) << m_prompts->faults().front();
    m_prompts.reset();
}

platform::app::CMultiDocTemplate* AppFixture::addTextTemplate()
{
    auto textTemplate =
        platform::app::CMultiDocTemplate::create<TextDocument, platform::app::CMDIChildWnd, RecordingView>(
            129, "\nText\nText\nText Files (*.txt)\n.txt\nTest.Document\nText Document");
    platform::app::CMultiDocTemplate* added = textTemplate.get();
    m_app->AddDocTemplate(std::move(textTemplate));
    return added;
}

std::string AppFixture::writeFile(const std::string& name, const std::string& text) const
{
    const std::string path = (m_folder.path() / name).string();
    std::ofstream(path) << text;
    return path;
}

void AppFixture::processEvents()
{
    // Sent explicitly, because processEvents alone leaves deferred deletions waiting when no event
    // loop runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace apptest
