#pragma once
// The main program's document for one robot program file. The text lives in the text control the document
// owns; the document serves the parser its lines, passes the parser's hints on to its views, and loads and
// saves the file through the control, whose modified state is the document's.

#include "Applications/Kelvane/document/IKelvaneTextDocument.h"
#include "Applications/Kelvane/document/CRobtargetData.h"
#include "Applications/Kelvane/document/IRobtargetDataEvents.h"
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Components/Factory/Plantree/PlantreeInterfaces.h"
#include "Components/Factory/QorFactory/QorFactoryInterfaces.h"
#include "Components/Utility/QorXml/QorXmlInterfaces.h"
#include "Platform/Com/ComObject.h"
#include "Shared/Textpane3/CTextpane3.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kelvane {

class CRobtarget_Exchange;
class ProgramBackup;
class CRobtarget_Modifier;
struct CEventRepresentator;

class CKelvaneDoc : public CInventorLomarDocument, public IKelvaneTextDocument {
public:
    static constexpr UINT ID_EDIT_MIRROR = 32863;
    static constexpr UINT ID_CHECK_SYNTAX = 32899;
    static constexpr UINT ID_WORKOBJECT = 33219;
    // The origin of a modify notification that the robtarget data object asked for.
    static constexpr int kOriginRobtargetData = 3;
    // Machine types of the robot that runs the program.
    static constexpr int kMachineRobot = 1;
    static constexpr int kMachineSide = 16;
    static constexpr int kMachineTop3 = 256;
    static constexpr int kMachineTop4 = 512;
    static constexpr int kMachineNonTrackingTop3 = 1024;
    static constexpr int kMachineNonTrackingTop4 = 2048;

    CKelvaneDoc();
    ~CKelvaneDoc() override;

    // With the full path name in place of the given title when the document has one.
    void SetTitle(const std::string& title) override;
    bool OnNewDocument() override;
    // A file that cannot be read fails the open with the control's error shown.
    bool OnOpenDocument(const std::string& path) override;
    // With backups on, the old file is renamed to its backup name first; a failed write puts it back and keeps
    // the document modified.
    bool OnSaveDocument(const std::string& path) override;
    bool CanCloseFrame(platform::app::CMDIChildWnd* pFrame) override;
    // The speed box shows no program's speed once its frame closes.
    void PreCloseFrame(platform::app::CMDIChildWnd* pFrame) override;
    // Checks the syntax first; with errors the user may refuse the save.
    bool DoSave(const std::string& path, bool bReplace = true) override;

    // The number of syntax errors, 0 when the check cannot run; the records go to the output window.
    int CheckSyntaxOfProgram(bool bOutputWindow);
    void OnCheckSyntax();
    // Adds a work object measured in the Create Workobject dialog; nothing while the application is read-only.
    void OnWorkobject();
    // Writes a mirrored copy of the program file; nothing while the application is read-only.
    void OnEditMiror();
    // Where the compiler library and its message files are: the program folder unless set.
    void SetProgramFolder(const std::filesystem::path& folder) { m_programFolder = folder; }

    // Parser host. A line the model's own classes do not read may be a move the user defined.
    std::unique_ptr<CLomar_Item> ParseLine(const std::string& lineText, int lineIndex) override;
    int GetLineCount() const override;
    std::string GetLine(int index) const override;
    void ShowProgress(int value) override;

    // Text view host.
    CLomarParser& GetParser() override { return *this; }
    CTextpane3& GetTextpane() override { return m_textpane; }
    void UpdateModifiedFlag() override;
    void LoadEditorSettings() override;
    void ReplaceProgramLine(int line, const std::string& text) override;
    // The jogging bar's buttons and machine for this program's machine.
    void UpdateJoggingBar() override;
    std::string GetPathName() const override { return CDocument::GetPathName(); }
    // Robtargets, work objects, event data and tool data have their dialogs.
    void EditDeclaration(int line) override;

    // " (Read Only)" and " *" behind the title as the application and the modified state stand.
    void UpdateTitle();
    void ClearOutputWindow() override;

    // Text-control bridge. A control failure is shown; the operations marked so then parse the whole text
    // again, so that the model matches what the control holds.
    // Inserts the text unchanged and parses the whole text; 1, or 0 on a failure.
    virtual int InsertTextAt(int column, int line, const std::string& text);
    // Before the line, with "\r\n" appended to a text holding no line break; no parse (re-parses on a failure).
    void InsertProgramText(int line, const std::string& text);
    // The whole lines first to last (re-parses on a failure).
    virtual void DeleteLines(int first, int last);
    // The whole line; the last line is emptied, not joined. The control's result (re-parses on a failure).
    HRESULT DeleteProgramLine(int line);
    // Matches of the name anywhere in the text, without regard to case, as whole words; 0 for an empty name.
    int CountTextOccurrences(const std::string& name);

    // Parser host: a declaration whose name stands elsewhere in the text (a comment, another instruction) stays.
    int DeleteUnusedRobtargets() override;
    // The robtarget events to the advised sinks, then the views' hints.
    void NotifyItem(int kind, int origin, CLomar_Item* item, const std::string& moduleName) override;
    // The speed (zone) argument shared by every selected movement; empty when they differ or none is selected.
    std::string GetSelectionSpeed() const;
    std::string GetSelectionZone() const;
    void OnCloseDocument() override;
    void AdviseRobtargetDataEvents(IRobtargetDataEvents* sink);
    void UnadviseRobtargetDataEvents(IRobtargetDataEvents* sink);

    // The object through which other components reach the program's robtargets; it lives as long as the
    // document.
    KelvaneLib::IRobtargetData& GetRobtargetData() { return *m_robtargetData; }
    // Marks the document modified and shows it in the title.
    void MarkModified();

    // Robtargets of the movements. A name list is one text of names separated by "|", compared without case.
    void SelectMovementsUsing(const std::string& names, bool clear);
    // Asks for each movement that names a listed robtarget and deletes it on OK; 1.
    int DeleteMovementsUsing(const std::string& names);
    // The names of the selected points without an inline value, the last found first.
    std::string GetSelectedRobtargetNames() const;
    static void AddUniqueName(std::vector<std::string>& list, const std::string& name);
    // The work objects (tools) a user may exchange between: the declared ones, then the built-in one.
    std::vector<std::string> GetWorkObjectNames() const;
    std::vector<std::string> GetToolNames() const;
    // Moves every target of the program from one work object (tool) to another without moving the robot;
    // a refusal is shown and changes nothing.
    void ExchangeWorkObject(const std::string& oldName, const std::string& newName);
    void ExchangeToolData(const std::string& oldName, const std::string& newName);
    // Between "tool0" and the program's own tool, without asking.
    void ExchangeProgramTool(bool toTool0);
    // A copy of the routine under the new name, with a new robtarget declaration for each point.
    void CopyRoutine(const std::string& source, const std::string& newName);
    // A new robtarget declaration in the first module (made first when there is none); 1, or 0.
    int AddRobtargetDeclaration();
    void ReportUndefinedRobtarget(int line, const std::string& name) override;

    // The program's workpieces as the factory files keep them, paths relative to the user's workpiece folder.
    std::string GetWorkpieceListText() const;
    std::string GetWorkpiecePlacementText(const std::string& name) const;
    void LoadWorkpiecesFromText(const std::string& text);
    int SetWorkpieceFromText(const std::string& name, const std::string& values);
    // The tool model the factory settings name; a name without a drive that is not absolute lies in the user's
    // tool folder. Nothing for an empty name.
    void LoadToolModel(const std::string& name);

    // The machine type of a robot model name, compared without case; a robot for any name not known.
    static int GetMachineTypeFromName(const std::string& model);
    int GetMachineType() const { return m_nMachineType; }
    double GetConveyorSpeed() const { return m_dConveyorSpeed; }
    // The profile's conveyor speed, until the factory names the station's.
    bool LoadConveyorSpeed();
    // The station's conveyor speed, the robot's tool model and applicators, and the machine type of the robot's
    // definition; a program outside the factory keeps its machine type.
    void LoadDocumentSettingsFromFactory(const std::string& path);

    // The workpiece list of a program opened through a Factory Open dialog: the mapping table's Workpieces cell
    // of the program's alias, or its entry in the robot's FactoryOpen.xml; written back after every save. A
    // list that cannot be read leaves the program without workpieces and says so in the output window.
    void LoadCsvWorkpieces(const std::string& openStruct);
    void LoadFactoryOpenWorkpieces(const std::string& file);
    void SaveWorkpiecesToFactory();

    // Log-file days: the main frame's, or a default of the program while there is no main window.
    static int GetLogfileDays();
    static void SetLogfileDays(int days);
    // Profile value to the frame, and back.
    bool LoadLogfileDays();
    bool SaveLogfileDays();

private:
    bool createTextpane();
    void applyReadOnly();
    // Throws when the control offers no document.
    TextpaneLib::ISourceDocument& source() const;
    void loadMarginType();
    void loadTabSettings();
    void loadEditorOptions();
    // The frame holds the text view and a view of the document lies outside it.
    bool isTextFrameWithViewsOutside(platform::app::CMDIChildWnd* pFrame) const;
    void fireRobtargetDataEvent(int kind, const CLomar_Item* item);
    // The first selected movement's line goes to the process window, or no line when nothing is selected.
    void showFirstSelectedMoveInProcessWindow();
    void showSelectionInBars(const CLomar_Item* item);
    std::string sharedSelectionText(const std::string& (CLomar_Move::*text)() const) const;
    // The name format of new points of the routine, as the main frame's settings give it.
    std::string pointNameFormat(const std::string& routine) const;
    // Shows the warning; false when there is one.
    bool acceptExchange(const CRobtarget_Exchange& exchange, const std::vector<std::string>& names,
                        const char* noFramesMessage);
    // The modifier through every routine of every module, then the whole text parsed again.
    void modifyAllRoutines(CRobtarget_Modifier& modifier);
    // The tool exchange of one routine, brush changes kept at their places along the paint segments.
    void exchangeRoutineTool(const std::string& routineName, CRobtarget_Modifier& exchange,
                             kvmath::CVector3& previousTarget);
    void recordRoutineEvents(const std::string& routineName, kvmath::CVector3& previousTarget,
                             std::vector<CEventRepresentator>& placements);
    void replaceEvent(const std::string& routineName, const CEventRepresentator& placement);
    // The user log's line and the change log's entry of a done open or save.
    void logFileAction(const std::string& path, const char* action);
    // The text control writes the file; a failure is traced and shown.
    bool writeProgramFile(const std::string& path);
    void logSave(const std::string& path, const ProgramBackup& backup);
    std::filesystem::path programFolder() const;
    // A line of the output window's user log, when there is a main window.
    static void addOutputMessage(const std::string& text);
    void loadStationAndRobotSettings(QorFactoryLib::IFactory& factory, const std::string& path);
    void loadApplicators(QORXMLLib::IQorXmlDocument& robot);
    void loadMachineType(TORVOPLANTREELib::IPlantree& plantree, const std::string& path);
    void saveCsvWorkpieces();
    void saveFactoryOpenWorkpieces();

    // Mutable: the parser reads lines through const members, and reading changes nothing of the text.
    mutable CTextpane3 m_textpane;
    // Taken once: the control keeps one document for its whole life, and the parser asks for every line.
    mutable com::ComPtr<TextpaneLib::ISourceDocument> m_sourceDocument;
    std::vector<IRobtargetDataEvents*> m_robtargetDataSinks;
    com::ComPtr<com::ComObject<CRobtargetData>> m_robtargetData;
    std::filesystem::path m_programFolder;
    std::string m_strOpenStruct;
    std::string m_strFactoryOpenAlias;
    double m_dConveyorSpeed = 100.0;
};

} // namespace kelvane
