// The about box of the tools server, told which program it is and which components and libraries to list.
// Several entries name components this suite does not contain; the box shows their versions where they are
// installed.

#include "Applications/Kelvane/shell/CKelvaneApp.h"
#include "Applications/Kelvane/shell/CreateServer.h"

#include "Components/Utility/TorvoTools/TorvoToolsInterfaces.h"
#include "Platform/Com/Bstr.h"
#include "Platform/Ui/PromptService.h"

namespace kelvane {

namespace {

// Shows the tools server's about dialog from two fixed lists, one of ProgIDs and one of file
// names. OnAppAbout creates the dialog object, gives it the running program's name, feeds it both
// lists and one further ProgID, and shows it last, once its entries are complete. If the object or
// the program name cannot be had, a warning appears instead of the dialog.
constexpr const char16_t* listedProgIds[] = {
    u"TORVOCOLORCHANGE.TorvoColorChangeCtrl.1",
    u"TorvoColorChangeConfig.ColorChangeConfig",
    u"TorvoEditor.TorvoEditor",
    u"VynChangeLog.ChangeLog",
    u"VynLog.Log",
    u"Textpane.SourceDoc",
    u"VynDifference.Compare",
    u"VynReasons.Language",
    u"TORVOBRUSHEDITOR.TorvoBrushEditorCtrl.1",
    u"TORVOROBTARGETEDITOR.TorvoRobtargetEditorCtrl.1",
    u"CELLGRID.CellgridCtrl.1",
    u"TorvoPlantree.Plantree",
    u"TorvoFactory.Robot",
    u"Sepscan.Sepscan",
    u"TorvoIndexFile.IndexFile",
    u"TorvoMotionbank.UserDefinedMovement",
    u"TORVOSTATUSFIELD.TorvoStatusFieldCtrl.1",
    u"TorvoPrintLomar.LomarProgram",
    u"TorvoLomar.Program",
    u"TorvoCoatix.PaintL",
    u"TorvoLomarCollector.Collector",
    u"QorControls.EditDistance",
    u"QorJointVisualizer.JointView",
    u"TorvoBeadix.DispL",
    u"TorvoFusix.ArcL",
    u"TorvoTackix.GlueL",
    u"QorXml.QorXmlDocument",
    u"QorRobotLibrary.RobotLibrary",
    u"TorvoLomarContextWizards.ContextWizard",
    u"TorvoSideAndTopMachines.SideMachine",
    u"TorvoProcessCoatix.ProcessEquipment",
    u"TorvoMath.TransformationMatrix",
};

// Bare names without a folder, passed to AddFile rather than AddProgID. The loops in OnAppAbout
// run over the whole array, so a new entry needs no other change.
constexpr const char16_t* listedFiles[] = {u"LomarOp.dll", u"Vq7SynChk.dll"};

void warn(const std::string& text)
{
    platform::PromptService::current().messageBox(text, "Error", MB_OK | MB_ICONWARNING);
}

} // namespace

void CKelvaneApp::OnAppAbout()
{
    // A null result has to be caught before the first call through the pointer.
    const auto about = CreateServer<TORVOTOOLSLib::IAboutDlg>(u"TorvoTools.AboutDlg");
    if (!about) {
        warn("TorvoTools.dll not correct registered.");
        return;
    }
    const std::string program = GetModuleFileName();
    if (program.empty()) {
        warn("Error determinating the application exe.");
        return;
    }
    about->put_Executable(BSTR::fromUtf8(program));
    for (const char16_t* progId : listedProgIds)
        about->AddProgID(BSTR(progId));
    for (const char16_t* file : listedFiles)
        about->AddFile(BSTR(file));
    // Kept out of listedProgIds, so it is handed over after the two files; inside the array it
    // would come before them.
    about->AddProgID(BSTR(u"MSIE.MsieCtrl.1"));
    short result = 0;
    // Modal, so the command does not return until the dialog has ended.
    about->DoModal(&result);
}

} // namespace kelvane
