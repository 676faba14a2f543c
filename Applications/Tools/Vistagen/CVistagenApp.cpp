/*
 * Starts the program and takes it down again in reverse order. COM comes first because the
 * component checks and the document create COM objects, then the Inventor toolkit, the document
 * and the frame that refers to it. A start that fails half-way needs no clean-up of its own, since
 * the destructor calls ExitInstance.
 */
#include "Applications/Tools/Vistagen/CVistagenApp.h"

#include "Applications/Tools/Vistagen/CMainFrame.h"
#include "Applications/Tools/Vistagen/CVistagenDoc.h"

#include "Platform/Com/Activation.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Ivf/CIvfExaminerViewer.h"


namespace vistagen {

const char* const CVistagenApp::layoutKey = "SOFTWARE\\Qor\\Zidarudu\\Yx\\Vistagen\\Layout";
const char* const CVistagenApp::profileKey = "SOFTWARE\\Qor\\Zidarudu\\Yx\\Vistagen";

CVistagenApp::CVistagenApp() = default;

CVistagenApp::~CVistagenApp()
{
    ExitInstance();
}

bool CVistagenApp::IsInstalled(const char16_t* progId, const char* message)
{
    // Creating the object is the test itself; the pointer releases it again on return.
    try {
        com::ComPtr<IUnknown> object = com::InstanceCreation::createOrThrow<IUnknown>(progId);
        return static_cast<bool>(object);
    } catch (const com::ComError&) {
        platform::PromptService::current().messageBox(message, "Error", MB_OK | MB_ICONERROR);
        return false;
    }
}

bool CVistagenApp::InitInstance(const std::vector<std::string>& arguments)
{
    // S_FALSE (COM already initialised on this thread) counts as success too and needs its own
    // CoUninitialize.
    m_comInitialised = SUCCEEDED(CoInitialize(nullptr));
    if (!IsInstalled(u"TorvoEditor.Editor", "TorvoEditor.dll or one of it's components not installed properly!") ||
        !IsInstalled(u"TorvoLomar.Program", "TorvoLomar.dll or one of it's components not installed properly!"))
        return false;
    RegDeleteTreeA(HKEY_CURRENT_USER, layoutKey);
    kvshared::CIvfExaminerViewer::IvfInitialiseToolkit();
    m_document = std::make_unique<CVistagenDoc>();
    m_frame = std::make_unique<CMainFrame>(*m_document, profileKey);
    if (!arguments.empty()) {
        if (!m_frame->OpenDocumentFile(arguments.front()))
            return false;
    } else {
        m_frame->OnNewDocument();
    }
    m_frame->show();
    return true;
}

void CVistagenApp::ExitInstance()
{
    // The frame refers to the document, and the document holds a COM object, so both must go
    // before CoUninitialize. A second call finds empty pointers and a cleared flag and does
    // nothing.
    m_frame.reset();
    m_document.reset();
    if (m_comInitialised)
        CoUninitialize();
    m_comInitialised = false;
}

} // namespace vistagen
