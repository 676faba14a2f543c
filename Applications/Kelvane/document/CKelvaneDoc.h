#pragma once
// The main program's document for one robot program file. The text lives in the text control the document
// owns; the document serves the parser its lines, passes the parser's hints on to its views, and loads and
// saves the file through the control, whose modified state is the document's.

#include "Applications/Kelvane/document/IKelvaneTextDocument.h"
#include "Applications/Kelvane/document/CRobtargetData.h"
#include "Applications/Kelvane/document/IRobtargetDataEvents.h"
#include "Applications/Kelvane/document/paths/PathWizardInputs.h"
#include "Applications/Kelvane/document/paths/PathWizardValues.h"
#include "Applications/Kelvane/document/ProgramFileLock.h"
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Applications/Kelvane/scene/CMachine_Robot.h"
#include "Applications/Kelvane/scene/CMachine_Side.h"
#include "Applications/Kelvane/scene/CMachine_Top.h"
#include "Applications/Kelvane/scene/CMachine_Top_NonTracking.h"
#include "Components/Factory/Plantree/PlantreeInterfaces.h"
#include "Components/Factory/QorFactory/QorFactoryInterfaces.h"
#include "Components/Text/TorvoLomarCollector/TorvoLomarCollectorInterfaces.h"
#include "Components/Utility/QorXml/QorXmlInterfaces.h"
#include "Platform/Com/ComObject.h"
#include "Shared/Textpane3/CTextpane3.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace kelvane {

class CBrushEditorDoc;
class CLomar_PaintL;
class CWizardConveyorPage;
class CRobtarget_Exchange;
class CXmlDomDocument;
class ProgramBackup;
class CRobtarget_Modifier;
struct CEventRepresentator;

class CKelvaneDoc : public CInventorLomarDocument, public IKelvaneTextDocument {
public:
    static constexpr UINT ID_EDIT_MIRROR = 32863;
    static constexpr UINT ID_CHECK_SYNTAX = 32899;
    static constexpr UINT ID_WORKOBJECT = 33219;
    static constexpr UINT ID_RESYNC_DOCUMENT = 32900;
    static constexpr UINT ID_FILE_RELOAD = 32892;
    static constexpr UINT ID_REMOVE_UNUSED_ROBTARGETS = 32894;
    static constexpr UINT ID_CONVERT_INLINE_TO_ROBTARGETS = 33143;
    static constexpr UINT ID_CONVERT_ROBTARGETS_TO_INLINE = 33144;
    static constexpr UINT ID_TOUCH_UP_PROGRAM = 33214;
    static constexpr UINT ID_ANIMATION = 33022;
    static constexpr UINT ID_WORKPIECE_MANAGER = 32886;
    // The step of the animation's first speed, in millimetres.
    static constexpr double kAnimationStep = 50.0;
    // The origin of the changes the commands of the selection make.
    static constexpr int kOriginSelectionCommand = 3;
    static constexpr UINT ID_CHANGE_WORKOBJECT = 33186;
    static constexpr UINT ID_CHANGE_TOOL = 33187;
    static constexpr UINT ID_ASSIGN_BRUSH_FILE = 33029;
    static constexpr UINT ID_CONTOUR_TO_PATH = 32889;
    static constexpr UINT ID_ENVELOPE_TO_PATH = 33020;
    static constexpr UINT ID_LINEAR_TO_PATH = 33211;
    static constexpr UINT ID_PAINT_SURFACE = 106;
    // The origin of a modify notification that the robtarget data object asked for.
    static constexpr int kOriginRobtargetData = 3;
    // Machine types of the robot that runs the program.
    static constexpr int kMachineRobot = 1;
    static constexpr int kMachineSide = 16;
    static constexpr int kMachineTop3 = 256;
    static constexpr int kMachineTop4 = 512;
    static constexpr int kMachineNonTrackingTop3 = 1024;
    static constexpr int kMachineNonTrackingTop4 = 2048;

    // The links reach the main frame through the application; without them the document works as without a
    // main window.
    explicit CKelvaneDoc(FrameLinks links = {});
    ~CKelvaneDoc() override;

    // With the full path name in place of the given title when the document has one.
    void SetTitle(const std::string& title) override;
    bool OnNewDocument() override;
    // A file that cannot be read fails the open with the control's error shown.
    bool OnOpenDocument(const std::string& path) override;
    // With backups on, the old file is renamed to its backup name first; a failed write puts it back and keeps
    // the document modified.
    bool OnSaveDocument(const std::string& path) override;
    // An advisory lock on the document's file, taken only while the application asks for file locks (see
    // IEditorSettings::LocksProgramFiles); released whatever it asks. Failures are ignored.
    void LockFile(bool lock);
    bool HoldsFileLock() const { return m_lockFile.IsHeld(); }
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
    // The document's editing commands; those that change the text do nothing while the application is
    // read-only.
    void OnResyncDocument();
    void OnRemoveUnusedRobtargets();
    // Asks before a modified text is replaced by the file.
    void OnFileReload();
    void OnConvertInlineToRobtargets();
    void OnConvertRobtargetsToInline();
    // Side and top machine programs back to the form they are edited in.
    void OnTouchUpProgram();
    // The pStart and pEnd moves to the editor's form (1) or the controller's (0).
    void WritePathTargets(int load);
    // A side or top machine program into the form the controller runs, before it is written.
    void PrepareMachineProgram();
    // The TCP speed lines above the synchronised moves, written afresh; a synchronised move that does not
    // advance is commented out.
    void WriteToolSpeedLine();
    // Lets the user choose a routine with movements and plays it in the active graphic view.
    void AnimateRoutine();
    void OnWorkpieceManager();
    // The names of the routines with at least one movement, the last found first.
    std::vector<std::string> GetAnimatableRoutineNames() const;

    // The speed (zone) argument of every selected movement becomes the name; the number of movements changed.
    int SetSpeedOfSelectedMoves(const std::string& speed);
    int SetZoneOfSelectedMoves(const std::string& zone);
    // The program's own speed and zone names join the main frame's boxes.
    void FillSpeedAndZoneLists();
    // What the linear offset panel holds when its Apply is pressed.
    struct LinearOffset {
        static constexpr long toolFrame = 1;
        static constexpr long workObject = 2;
        long coordinateSystem = workObject;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
    };
    // Moves every selected point by the offset, each robtarget declaration once; 0 when nothing moved.
    int OffsetSelectionFromPanel(const LinearOffset& offset);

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
    void InsertProgramText(int line, const std::string& text) override;
    // The whole lines first to last (re-parses on a failure).
    virtual void DeleteLines(int first, int last);
    // The whole line; the last line is emptied, not joined. The control's result (re-parses on a failure).
    HRESULT DeleteProgramLine(int line);
    // The text view's re-reading of a change is left out while the document reads its own insertion.
    void ParseAll(int origin) override;
    void ParseLines(int line, int origin) override;
    void ShiftLines(int line, int delta, int origin) override;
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
    // The old and the new name asked in the change-data dialog, then the exchange.
    void OnChangeWorkobject();
    void OnChangeTool();
    // Between "tool0" and the program's own tool, without asking.
    void ExchangeProgramTool(bool toTool0);
    // A copy of the routine under the new name, with a new robtarget declaration for each point.
    void CopyRoutine(const std::string& source, const std::string& newName);
    // The copy with the modifier applied to its robtargets, moves and brush-change events; the scene is built
    // once, after the whole program is parsed again.
    void CopyRoutineModified(const std::string& source, const std::string& newName, CRobtarget_Modifier& modifier);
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
    // The same from the factory-open server's answer itself, the program's entry as XML text.
    void LoadFactoryOpenEntry(const std::string& xml);
    void SaveWorkpiecesToFactory();

    // The brush table: a brush-table document linked to this program, asked for brush values and the active
    // table. The brush-file dialog links the file the user picks.
    void OnAssignBrushFile();
    // 0 when the file is open in its window and linked, -1 otherwise.
    int AttachBrushTable(const std::string& file);
    bool HasBrushTable() const { return m_pBrushTable != nullptr; }
    CBrushEditorDoc* GetBrushTable() const { return m_pBrushTable; }
    // Applicator 0 asks for applicator 1; empty without a link.
    std::string GetBrushValues(int brush, int applicator) const override;
    void EditBrushValues(int brush, int applicator) const override;
    // The control's result; -1 without a link or view.
    LONG SetActiveBrushTable(const std::string& table) const;
    // The linked brush document closes.
    void DetachBrushTable() { m_pBrushTable = nullptr; }
    // Paths built from taught routines. The reversed copy is the model's only: no lines, owned by the caller,
    // null without a move.
    std::unique_ptr<CLomar_Routine> BuildReversedPaintRoutine(const CLomar_Routine* routine,
                                                              const CLomar_Program* program, int defaultBrush);
    static int GetPreviousEventBrush(const CLomar_Routine& routine, int moveIndex, int eventIndex, int defaultBrush);
    // The first handler line of the routine, else its end line; -1 without a routine.
    int GetErrorHandlerLine(const CLomar_Routine* routine) const;
    bool HasErrorHandler(const CLomar_Routine* routine) const;
    // The TCP speed lines written for the controller, except on four-bell non-tracking top machines; the model
    // is read again when a line went.
    void RemoveToolSpeedLines();
    static std::string FormatWizardSectionMarker(const std::string& section);
    // Where a section's text goes, its old lines deleted; -1 when it cannot be written.
    int PrepareWizardSection(const std::string& routine, const std::string& section);
    int IsFirstWizardSection(const std::string& routine, const std::string& section);
    int IsLastWizardSection(const std::string& routine, const std::string& section);
    // The section written into the routine, which is made when missing; 1, or 0 when nothing was written.
    int WriteRoutineHeader(const std::string& routine, const std::string& section, const std::string& text);
    // Creates or raises the routine "main" that runs a path synchronised with the conveyor.
    void WritePathSyncCode(const std::string& tool, double distance, const std::string& call);
    PathWizardValues& GetPathWizardValues() { return m_pathWizardValues; }
    // The wizards, each ending in one of the generators below; nothing while the application is read-only.
    void GenerateContourPath();
    void GenerateLinearPath();
    void GenerateContourPatternPath();
    void GenerateEnvelopePath();
    // The routines a path can start from: those with a move, module by module.
    std::vector<std::string> GetPathInputRoutines() const;
    // The parameter comment an earlier run wrote into the path routine for this input; empty when none.
    std::string GetPathParameterComment(const std::string& pathName, const std::string& input, bool inSection) const;
    // A module or declaration of the name is refused with a message; a routine may be written into.
    bool IsFreeForPath(const std::string& pathName) const;
    // 1 when the path was written.
    int WriteContourPath(ContourPathInput input);
    int WriteLinearPath(LinearPathInput input);
    int WriteContourPatternPath(PatternPathInput input);
    int WriteEnvelopePath(PatternPathInput input);
    // The robot's mechanism may convert the program file before it is read and after it was written. Only the
    // side and top machine servers are created: a data file does not choose the code that runs.
    virtual void PostSave(const std::string& path);
    virtual void PreLoad(const std::string& path);
    // The line-editor server reads the saved file and writes it once more, where it is installed.
    void RewriteWithEditorServer(const std::string& path);
    // The tool model's file, relative to the user's tool folder, back into the robot's file.
    void SaveToolPointer(const std::string& path);
    // The applicator count a machine server is told of: 3 or 4 for the top machines, 2 for a side machine with
    // a multi-tool offset, none otherwise.
    static std::optional<LONG> MachineApplicators(int machineType, const std::array<double, 3>& multiToolOffset);
    const std::array<double, 3>& GetMultiToolOffset() const { return m_dMultiToolOffset; }
    // The machine model of the document's type recomputes the target's machine axes in the reference frame:
    // 0 without a target; non-zero otherwise, the target unchanged for a type without a model.
    int AdjustRobtargetForMachine(CLomarRobtarget* target, const kvmath::CTransformationMatrix& frame) override;

    // Log-file days: the main frame's, or the program's own while there is no main window.
    int GetLogfileDays() const;
    void SetLogfileDays(int days);
    // Profile value to the frame, and back.
    bool LoadLogfileDays();
    static bool SaveLogfileDays(int days);
    // The text control's margin, tab and option settings back into the profile; false when a write failed.
    bool SaveMarginType();
    bool SaveTabSettings();
    bool SaveEditorOptions();
    // The text document's option flags; a failing call throws its COM error.
    LONG GetEditorOptions() const;
    void SetEditorOptions(LONG options, LONG second);
    void LoadEditorOptions();

private:
    bool createTextpane();
    void applyReadOnly();
    // Throws when the control offers no document.
    TextpaneLib::ISourceDocument& source() const;
    void loadMarginType();
    void loadTabSettings();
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
    // The old and new names chosen among the names, or none (a warning shown when there are fewer than two).
    std::optional<std::pair<std::string, std::string>> askExchange(const std::vector<std::string>& names,
                                                                   const char* noFramesMessage, const char* caption,
                                                                   const char* newLabel, const char* oldLabel);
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
    // Backup, write and what follows a written file; false (the old file kept) when the write failed.
    bool saveProgramFile(const std::string& path);
    // The text control writes the file; a failure is traced and shown.
    bool writeProgramFile(const std::string& path);
    void lockFileOf(const std::string& path);
    void logSave(const std::string& path, const ProgramBackup& backup);
    std::filesystem::path programFolder() const;
    // A line of the output window's user log, when there is a main window.
    void addOutputMessage(const std::string& text) const;
    bool applicationIsReadOnly() const;
    void loadStationAndRobotSettings(QorFactoryLib::IFactory& factory, const std::string& path);
    void loadApplicators(QORXMLLib::IQorXmlDocument& robot);
    void loadMachineType(TORVOPLANTREELib::IPlantree& plantree, const std::string& path);
    void saveCsvWorkpieces();
    void readFactoryOpenEntry(const CXmlDomDocument& description);
    void saveFactoryOpenWorkpieces();
    // Path generation steps.
    void addPathCommands();
    // "Startbrush of contour", when the contour has events whose brush a reversed stroke cannot tell.
    void askUnknownBrush(const std::string& routineName);
    PatternPathInput patternWizardInput() const;
    // The pattern pages filled in; 0 when there is nothing to start from or the user cancelled.
    int runPatternWizard(bool envelope, PatternPathInput& input);
    std::optional<ConveyorRunFromPoints> askFromPoints() const;
    // An envelope taught along the conveyor offers its own run.
    void presetConveyorRun(const std::string& routineName, CWizardConveyorPage& page) const;
    struct SyncTarget {
        CLomarRobtarget value;
        std::string tool;
    };
    // Whole lines before the line in one change of the text; the model reads just these lines, so that a long
    // program is not parsed again. 1, or 0 after showing the control's error (the whole text read again).
    int insertParsedLines(int line, const std::string& text);
    // A routine inserted whole, header to end line, where the module itself holds the header changes no other
    // block: it is built from its own lines without its module being read again. Its end line, or -1 when the
    // header does not open such a routine.
    int readInsertedRoutine(int header, int lastInserted);
    // Declarations the generators put into the module's model before their text exists.
    void forgetUnplacedDeclarations(const std::string& moduleName);
    // Every line of the routine's body behind a "!", in one replacement.
    void commentRoutineBody(const CLomar_Routine& routine);
    bool writeSyncTarget(const std::string& name, const CLomarRobtarget& value, const std::string& moduleName);
    void insertSyncMove(const std::string& target, const std::string& tool, const std::string& zone, int line,
                        bool synchronised);
    void deleteOldPathEnd(const std::string& routineName);
    void writeCollisionHandler(const std::string& routineName);
    // A wizard section with its declarations, synchronisation targets and code, as the generators write it.
    struct PathSection {
        std::string pathName;
        std::string input;
        std::string moduleName;
        std::string declarations;
        std::string text;
        SyncTarget start;
        SyncTarget end;
        std::string zone;
        bool syncTargets = false;
        // pStart and pEnd moves synchronised with the conveyor, else plain paint moves.
        bool syncMoves = true;
        double syncDistance = 0.0;
        bool collisionHandler = false;
        bool handlerOnlyWhenLast = false;
        // Without a handler to write, the targets no move uses any more are deleted all the same.
        bool deleteUnusedTargets = true;
    };
    int writePathSection(const PathSection& write);
    // The target inline in the move, or a new declaration named by the move; the declaration's line, or nothing.
    std::string declareTarget(CLomar_PaintL& move, const CLomarRobtarget& target, bool inlinePoint,
                              const std::string& pattern, int& nextNumber);
    void storePatternValues(const PatternPathInput& input);
    void writeSyncTargets(const PathSection& write, bool first, bool last);
    // Before the module's first routine, or on the blank line above it, in the model at their lines; 1 when
    // inserted.
    int insertDeclarations(const std::string& moduleName, const std::string& declarations);
    // The first routine line of the module, or the blank line above it.
    int pathDeclarationLine(const CLomar_Module& module) const;
    bool joinsDeclarations(const PathSection& write) const;
    void loadMultiToolOffset(TORVOPLANTREELib::IPlantree& plantree, const std::string& path);
    void addGlobalData(TORVOPLANTREELib::IPlantree& plantree, const std::string& path);
    // Creates the machine server the robot definition names under the entry and has it convert the file.
    void notifyMachine(TORVOPLANTREELib::IPlantree& plantree, const std::string& path, bool preLoad);
    // The movement and its point argument a selection names; null when either is gone.
    CLomar_Move* selectedMove(const CSelection& selection, int& which) const;
    // Every selected movement's argument through the setter; each change told with a modify hint.
    int setArgumentOfSelectedMoves(const std::function<void(CLomar_Move&)>& set);
    void addEditingCommands();
    // Non-tracking top machines run their programs in tool0; false when the program has no controller form.
    bool exchangeMachineTool(bool toTool0);
    // Every movement of every routine of every module, in program order, with its module's index.
    void forEachMove(const std::function<void(int, const CLomar_Routine&, CLomar_Move&)>& visit);
    int namePointsOf(CLomar_Move& move, const std::string& moduleName, const std::string& pattern,
                     std::string& declarations);
    int inlinePointsOf(CLomar_Move& move, std::vector<std::string>& reported, std::vector<std::string>& unreferenced);
    // What the text control says; a control that cannot say counts as modified, so that nothing is lost.
    bool isTextModified() const;
    // The application's main window, the parent of the document's dialogs; null without one.
    static QWidget* mainWindow();
    // The declarations made for each module's inline points, inserted in front of its first routine.
    void insertDeclarations(const std::vector<std::string>& declarations);
    int declarationLine(const CLomar_Module& module) const;

    // Mutable: the parser reads lines through const members, and reading changes nothing of the text.
    mutable CTextpane3 m_textpane;
    // Taken once: the control keeps one document for its whole life, and the parser asks for every line.
    mutable com::ComPtr<TextpaneLib::ISourceDocument> m_sourceDocument;
    // The same document's lines as bytes, taken with it; null for a document that gives none.
    mutable com::ComPtr<TextpaneLib::ISourceBytes> m_sourceBytes;
    std::vector<IRobtargetDataEvents*> m_robtargetDataSinks;
    // Links the document when it is a brush-table document; false otherwise.
    bool linkBrushTable(platform::app::CDocument* document);
    CBrushEditorDoc* m_pBrushTable = nullptr;
    ProgramFileLock m_lockFile;
    com::ComPtr<com::ComObject<CRobtargetData>> m_robtargetData;
    std::filesystem::path m_programFolder;
    std::string m_strOpenStruct;
    std::string m_strFactoryOpenAlias;
    double m_dConveyorSpeed = 100.0;
    PathWizardValues m_pathWizardValues;
    std::array<double, 3> m_dMultiToolOffset{};
    CMachine_Robot m_machineRobot;
    CMachine_Side m_machineSide;
    CMachine_Top m_machineTop;
    CMachine_Top_NonTracking m_machineTopNonTracking;
    // Set while the text control tells its views of an insertion the document reads itself.
    bool m_bReadingOwnInsertion = false;
    // While the model reads lines the document has just inserted, the text it inserted, from this line on.
    const std::vector<std::string>* m_ownLines = nullptr;
    int m_ownLinesFirst = 0;
    // The programs of the robot's global data folder.
    com::ComPtr<TORVOLOMARCOLLECTORLib::ICollector> m_pCollector;
};

} // namespace kelvane
