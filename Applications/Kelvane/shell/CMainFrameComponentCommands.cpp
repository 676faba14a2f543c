// The main frame's commands that hand their work to component servers: the language, the colour-change I/O
// configuration files, the factory's configuration, transfer and open dialogs. Each server lives only while
// its command runs.

#include "Applications/Kelvane/shell/CMainFrame.h"

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/CXmlDomDocument.h"
#include "Applications/Kelvane/shell/CKelvaneApp.h"
#include "Applications/Kelvane/shell/CZevuvOzirezAveredView.h"
#include "Applications/Kelvane/shell/CreateServer.h"
#include "Applications/Kelvane/shell/InstalledLanguages.h"
#include "Components/Factory/Plantree/PlantreeInterfaces.h"
#include "Components/Factory/QorPlantree/QorPlantreeInterfaces.h"
#include "Components/Factory/TorvoFactoryOpen/TorvoFactoryOpenInterfaces.h"
#include "Components/Process/TorvoColorChangeConfig/TorvoColorChangeConfigInterfaces.h"
#include "Components/Utility/TorvoTools/TorvoToolsInterfaces.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CView.h"
#include "Platform/App/FrameworkText.h"
#include "Platform/Com/Bstr.h"
#include "Platform/Com/BstrPath.h"
#include "Platform/Com/ComError.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Text/VisibleText.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Trace/TraceMessage.h"

#include <QFileDialog>

#include <filesystem>

namespace kelvane {

namespace {

constexpr LONG serverTraceError = 2;
const char* const restartText = "You must restart Kelvane before the new settings will take effect.";
const char* const configurationFilter = "Configuration Files (*.cfg)|*.cfg|";
const char* const factoryRootTitle = "Select the \"Factory Root\" directory:";
const char* const plantreeMissingText = "QorPlantree.dll or one of it's components not installed properly!";

void showWarningBox(const std::string& text)
{
    platform::PromptService::current().messageBox(text, "Error", MB_OK | MB_ICONWARNING);
}

void showErrorBox(const std::string& text)
{
    platform::PromptService::current().messageBox(text, "Error", MB_OK | MB_ICONERROR);
}

} // namespace

// The choice is only stored in the profile, and only after it has passed three tests: the dialog
// returned a language, it differs from the stored one, and its translation can serve the program.
void CMainFrame::OnSetLanguage()
{
    const auto language = CreateServer<TORVOTOOLSLib::ILanguage>(u"TorvoTools.Language");
    if (!language) {
        showWarningBox("TorvoTools.dll not correct registered.");
        return;
    }
    BSTR chosen;
    const std::string program = m_app.GetModuleFileName();
    // The test is for S_OK, not for success in general, so a code such as S_FALSE also counts as
    // no choice. An empty name is treated the same way.
    if (language->SelectLanguage(BSTR::fromUtf8(InstalledLanguages::Offered(program)), &chosen) != S_OK ||
        chosen.IsEmpty())
        return;
    // Choosing the stored language again ends here, without a write and without the request to
    // restart.
    if (chosen.toUtf8() == m_app.GetProfileString("Settings", "Language", ""))
        return;
    // A translation that cannot serve the program would only be found out at the next start.
    const std::string problem = InstalledLanguages::ProblemWith(program, chosen.toUtf8());
    // Returning before the write keeps the earlier language in the profile.
    if (!problem.empty()) {
        showWarningBox(problem + " The language setting is not changed.");
        return;
    }
    m_app.WriteProfileString("Settings", "Language", chosen.toUtf8());
    platform::PromptService::current().messageBox(restartText, "Information", MB_OK | MB_ICONWARNING);
}

void CMainFrame::OnFileConfigurationNew()
{
    editColorChangeConfiguration(true);
}

void CMainFrame::OnFileConfigurationEdit()
{
    editColorChangeConfiguration(false);
}

// The server is handed the chosen file's whole path, so that it finds the file whatever the process's current
// folder is by then.
void CMainFrame::editColorChangeConfiguration(bool createNew)
{
    using TORVOCOLORCHANGECONFIGLib::IColorChangeConfig;
    // Created before the file dialog opens, so a server that is not registered is reported before
    // the user has picked a file.
    const auto configuration = CreateServer<IColorChangeConfig>(TORVOCOLORCHANGECONFIGLib::progId);
    if (!configuration) {
        if (createNew)
            kvshared::TraceMessage(serverTraceError, "CMainFrame::OnFileConfigurationNew: Catch on iColorChangeConfig");
        showWarningBox("TorvoColorChangeConfig.dll not correct registered.");
        return;
    }
    platform::FileDialogRequest request;
    request.filter = configurationFilter;
    request.defaultExtension = "cfg";
    request.initialFolder = m_app.GetDefaultDirectory();
    // A new file may replace an old one, so the save dialog asks before overwriting; editing needs
    // a file that is already there.
    request.flags = OFN_HIDEREADONLY | (createNew ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    auto& prompts = platform::PromptService::current();
    const std::optional<std::string> file = createNew ? prompts.saveFileDialog(request) : prompts.openFileDialog(request);
    // A path that ends in a separator has no file name: for "cells/" filename() is empty, while
    // for "cells/a.cfg" it is "a.cfg". Only the second goes on.
    if (!file || std::filesystem::path(*file).filename().empty())
        return;
    const BSTR path = com::fromPath(*file);
    // Only editing reads the file. For a new configuration the test stops at createNew, and
    // Configure starts without an opened file.
    if (!createNew && configuration->Open(path) != S_OK)
        return;
    // Any result but S_OK ends the command before SaveAs, so the chosen file is not written.
    if (configuration->Configure() != S_OK)
        return;
    // A configuration that could not be written would otherwise look saved.
    if (configuration->SaveAs(path) != S_OK) {
        showErrorBox("The configuration could not be saved to " + *file + ".");
        return;
    }
    UpdateColorChangeViews();
}

void CMainFrame::UpdateColorChangeViews()
{
    // Nothing happens without the template or while no colour change document is open. The
    // emptiness test must come before front(), which has no meaning on an empty list.
    const platform::app::CMultiDocTemplate* docTemplate = templateOf(IDR_COLOR_CHANGE);
    if (docTemplate && !docTemplate->GetDocuments().empty())
        CZevuvOzirezAveredView::UpdateAllConfigurations(*docTemplate->GetDocuments().front());
}

void CMainFrame::OnConfigureFactory()
{
    using QorPlantreeLib::IFactoryCommand;
    const auto command = CreateServer<IFactoryCommand>(QorPlantreeLib::progId);
    if (!command) {
        showErrorBox(plantreeMissingText);
        return;
    }
    // The root has to be set before the dialog call that works on it. It is the default folder as
    // it stands; unlike transfer and open, this command does not ask for one.
    command->put_FactoryRoot(com::fromPath(m_app.GetDefaultDirectory()));
    command->ConfigureFactory();
}

void CMainFrame::OnFactoryTransfer()
{
    using QorPlantreeLib::IFactoryCommand;
    // The folder is settled before the server is created, so cancelling the folder dialog ends the
    // command without starting a server.
    const std::string root = chooseFactoryRoot();
    if (root.empty())
        return;
    const auto command = CreateServer<IFactoryCommand>(QorPlantreeLib::progId);
    if (!command) {
        showErrorBox(plantreeMissingText);
        return;
    }
    // The transfer runs only if the server accepted the root, so it does not start on a folder the
    // server refused.
    if (SUCCEEDED(command->put_FactoryRoot(BSTR::fromUtf8(root))))
        command->FactoryTransfer();
}

void CMainFrame::OnConfigureFactoryOpen()
{
    const auto factoryOpen = CreateServer<TorvoFactoryOpenLib::IFactory>(TorvoFactoryOpenLib::progId);
    if (!factoryOpen)
        return;
    // A failing result is thrown as a ComError, so Configure is not reached when the root is
    // refused.
    com::ComError::check(factoryOpen->put_FactoryRoot(com::fromPath(m_app.GetDefaultDirectory())));
    com::ComError::check(factoryOpen->Configure());
}

// The default folder; while it is empty, a folder the user chooses, which becomes the default folder. Empty
// when the user cancels.
std::string CMainFrame::chooseFactoryRoot()
{
    const std::string folder = m_app.GetDefaultDirectory();
    if (!folder.empty())
        return folder;
    const QString chosen = QFileDialog::getExistingDirectory(this, factoryRootTitle, QString(),
                                                             QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return {};
    // The choice is stored and then read back, so the caller gets the folder in the form the
    // application holds it. The next command finds it set and does not ask again.
    m_app.SetDefaultDirectory(chosen.toStdString());
    return m_app.GetDefaultDirectory();
}

void CMainFrame::OnFactoryOpen()
{
    const std::string root = chooseFactoryRoot();
    if (root.empty())
        return;
    // A missing entry counts as 1, so the factory-open server is the normal way and only a stored
    // 0 goes straight to the older dialog. The write that follows puts the entry into the profile
    // and turns other values, such as 5, into 1.
    if (m_app.GetProfileInt("Settings", "NewFactoryOpen", 1) != 0) {
        m_app.WriteProfileInt("Settings", "NewFactoryOpen", 1);
        const auto factoryOpen = CreateServer<TorvoFactoryOpenLib::IFactory>(TorvoFactoryOpenLib::progId);
        if (factoryOpen) {
            factoryOpen->put_FactoryRoot(com::fromPath(root));
            BSTR file;
            BSTR data;
            // The server answers with the file and with data about it. A failed call or an empty
            // file name opens nothing.
            if (SUCCEEDED(factoryOpen->Open(&file, &data)) && !file.IsEmpty())
                OpenFactoryOpenAnswer(com::toPath(file).string(), data.toUtf8());
            // Leaves even when the user chose nothing, so that a second dialog does not follow the
            // cancelled one. Only a server that could not be created falls through to the older
            // way.
            return;
        }
        kvshared::TraceMessage(serverTraceError, "CMainFrame::OnFactoryOpen: Failed to create iFactoryCommand object");
    }
    openThroughFactoryStructure(root);
}

// The data names the editor in the Editor attribute of its Program element. Without data, or with
// data that does not load as XML, the file goes to the application's ordinary open, as it does for
// an editor name not listed here.
void CMainFrame::OpenFactoryOpenAnswer(const std::string& file, const std::string& data)
{
    CXmlDomDocument answer;
    if (data.empty() || !answer.Load(data)) {
        m_app.OpenDocumentFile(file);
        return;
    }
    const std::string editor = answer.GetAttributeText("//Program", "Editor");
    if (platform::NameCase::equal(editor, "ColorChange"))
        OpenColorChangeDocument(file);
    else if (platform::NameCase::equal(editor, "Brush"))
        OpenBrushDocument(file);
    else if (platform::NameCase::equal(editor, "Graphics")) {
        // The cast covers both a failed open and a document that is not a program. The entry is
        // loaded after the graphic window has been opened.
        if (auto* program = dynamic_cast<CKelvaneDoc*>(m_app.OpenDocumentFile(file))) {
            m_app.OpenGraphicWindow(*program);
            program->LoadFactoryOpenEntry(data);
        }
    } else
        m_app.OpenDocumentFile(file);
}

// The factory structure server's own open dialog, the way before the factory-open server.
void CMainFrame::openThroughFactoryStructure(const std::string& root)
{
    using TORVOPLANTREELib::IPlantree;
    const auto plantree = CreateServer<IPlantree>(TORVOPLANTREELib::progId);
    if (!plantree) {
        showErrorBox("TorvoPlantree.dll or one of it's components not installed properly!");
        return;
    }
    // The result is kept because it has three outcomes: a failure ends silently, a success code
    // other than S_OK is traced and ends too, and only S_OK leads on to the dialog.
    const HRESULT rootResult = plantree->SetFactoryRoot(BSTR::fromUtf8(root));
    if (FAILED(rootResult))
        return;
    if (rootResult != S_OK) {
        kvshared::TraceMessage(serverTraceError, "CMainFrame::OnFactoryOpen(): TorvoPlantree->SetFactoryRoot != S_OK.");
        return;
    }
    BSTR openStruct;
    // An empty answer means no choice was made, so it ends without a message, unlike the case
    // below where a choice leads to no program.
    if (FAILED(plantree->Open(&openStruct)) || openStruct.IsEmpty())
        return;
    BSTR file;
    int type = TORVOPLANTREELib::fsText;
    // The tests run from left to right: the type is asked for only once a file name has been
    // found. If either is missing, the message shows the user's choice itself.
    if (FAILED(plantree->GetFileFromOpenStruct(openStruct, &file)) || file.IsEmpty() ||
        FAILED(plantree->GetTypeFromOpenStruct(openStruct, &type))) {
        // The choice was made in the dialog: opening nothing without a word would look like a lost click.
        showWarningBox("The robot's mapping files name no program for this choice:\n" +
                       platform::VisibleText::of(openStruct.toUtf8()));
        return;
    }
    const std::string path = com::toPath(file).string();
    // The type picks the editor here, as the Editor attribute does for the factory-open server.
    // Movement programs also get a graphic window and their workpieces; types without a case of
    // their own, fsText among them, take the ordinary open.
    switch (type) {
    case TORVOPLANTREELib::fsMovement:
        if (auto* program = dynamic_cast<CKelvaneDoc*>(m_app.OpenDocumentFile(path))) {
            m_app.OpenGraphicWindow(*program);
            program->LoadCsvWorkpieces(openStruct.toUtf8());
        }
        break;
    case TORVOPLANTREELib::fsBrushes:
        OpenBrushDocument(path);
        break;
    case TORVOPLANTREELib::fsColorChange:
        OpenColorChangeDocument(path);
        break;
    default:
        m_app.OpenDocumentFile(path);
        break;
    }
}

} // namespace kelvane
