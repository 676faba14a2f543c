#pragma once
// The main program's document for one robot program file. The text lives in the text control the document
// owns; the document serves the parser its lines, passes the parser's hints on to its views, and loads and
// saves the file through the control, whose modified state is the document's.

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/modeldoc/IKelvaneTextDocument.h"
#include "Applications/Kelvane/modeldoc/ITextFollowHost.h"
#include "Applications/Kelvane/modeldoc/TextFollower.h"
#include "Applications/Kelvane/document/CRobtargetData.h"
#include "Applications/Kelvane/document/IRobtargetDataEvents.h"
#include "Applications/Kelvane/document/paths/IPathDocument.h"
#include "Applications/Kelvane/document/paths/ProgramPathWriter.h"
#include "Applications/Kelvane/document/CBrushTableLink.h"
#include "Applications/Kelvane/document/CMachineProgram.h"
#include "Applications/Kelvane/document/CProgramFactorySettings.h"
#include "Applications/Kelvane/document/CTargetExchange.h"
#include "Applications/Kelvane/document/ProgramFileLock.h"
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Platform/Com/ComObject.h"
#include "Shared/Textpane3/CTextpane3.h"

#include <array>
#include <filesystem>
#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace kelvane {

class CBrushEditorDoc;
class ProgramBackup;
class CLomar_PaintL;
class CRobtarget_Modifier;

class CKelvaneDoc : public CInventorLomarDocument,
                    public IKelvaneTextDocument,
                    private IPathDocument,
                    private ITextFollowHost {
public:
    // The step of the animation's first speed, in millimetres.
    static constexpr double kAnimationStep = 50.0;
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
    // The application's graphic display settings become the scene's; the frame glyph is drawn anew.
    void ApplyGraphicsDefaults();
    // A file that cannot be read, or that another instance holds locked, fails the open with the reason shown.
    bool OnOpenDocument(const std::string& path) override;
    // With backups on, the old file is renamed to its backup name first; a failed write puts it back and keeps
    // the document modified.
    bool OnSaveDocument(const std::string& path) override;
    // An advisory lock on the document's file, taken only while the application asks for file locks (see
    // IEditorSettings::LocksProgramFiles); released whatever it asks. Failures are ignored.
    void LockFile(bool lock);
    bool CanCloseFrame(platform::app::CMDIChildWnd* pFrame) override;
    // The speed box shows no program's speed once its frame closes.
    void PreCloseFrame(platform::app::CMDIChildWnd* pFrame) override;
    // Checks the syntax first; with errors the user may refuse the save. A read-only application writes
    // nothing.
    bool DoSave(const std::string& path, bool bReplace = true) override;
    // A read-only application asks nothing: its changes cannot be saved.
    bool SaveModified() override;
    // The title less its read-only and modified marks, so a new program's Save As never proposes "Untitled1 *".
    std::string titleForFileName() const override;

    // The number of syntax errors, 0 when the check cannot run; the records go to the output window.
    int CheckSyntaxOfProgram(bool bOutputWindow);
    void OnCheckSyntax();
    // The commands below that change the program are refused by the application's read-only switch before they
    // are asked for or run, wherever they come from: none asks the switch again.
    // Adds a work object measured in the Create Workobject dialog.
    void OnWorkobject();
    // Writes a mirrored copy of the program file.
    void OnEditMiror();
    // The document's editing commands.
    void OnResyncDocument();
    // Save is offered while there is something to save.
    void OnUpdateFileSave(platform::app::CCmdUI& ui);
    void OnRemoveUnusedRobtargets();
    // Asks before a modified text is replaced by the file.
    void OnFileReload();
    void OnConvertInlineToRobtargets();
    void OnConvertRobtargetsToInline();
    // The machine program's forms: the one the user edits, and the one the controller runs.
    void OnTouchUpProgram() { m_machineProgram.OnTouchUpProgram(); }
    void PrepareMachineProgram() { m_machineProgram.PrepareMachineProgram(); }
    // Every movement of every routine of every module, in program order, with its module's index.
    void forEachMove(const std::function<void(int, const CLomar_Routine&, CLomar_Move&)>& visit);
    // Lets the user choose a routine with movements and plays it in the active graphic view.
    void AnimateRoutine();
    void OnWorkpieceManager();
    // The names of the routines with at least one movement, the last found first.
    std::vector<std::string> GetAnimatableRoutineNames() const;

    // The speed (zone) argument of every selected movement becomes the name; the number of movements changed.
    // Each command is one step to undo, and a command the text refuses part way changes nothing.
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
    // Moves every selected point by the offset, each robtarget declaration once; 0 when nothing moved. One step
    // to undo, as the speed and zone.
    int OffsetSelectionFromPanel(const LinearOffset& offset);

    // Where the compiler library and its message files are: the program folder unless set.
    void SetProgramFolder(const std::filesystem::path& folder) { m_programFolder = folder; }

    // Parser host. A line the model's own classes do not read may be a move the user defined.
    std::unique_ptr<CLomar_Item> ParseUnclaimedLine(std::string_view lineText, int lineIndex) override;
    int GetLineCount() const override;
    std::string GetLine(int index) const override;
    std::vector<std::string_view> GetAllLines(std::string& storage) override;
    void ShowProgress(int value) override;

    // Text view host.
    CLomarParser& GetParser() override { return *this; }
    CTextpane3& GetTextpane() override { return m_textpane; }
    void UpdateModifiedFlag() override;
    void LoadEditorSettings() override;
    void ReplaceProgramLine(int line, const std::string& text) override;
    // How the model follows the text, its undo and redo among them.
    TextFollower& GetTextFollower() override { return m_textFollower; }
    bool CanUndoText(bool undo) const override { return m_textFollower.CanUndo(undo); }
    void UndoText(bool undo) override { m_textFollower.Undo(undo); }
    void BeginTextUndoGroup() override { m_textFollower.BeginUndoGroup(); }
    void EndTextUndoGroup() override { m_textFollower.EndUndoGroup(); }
    // The jogging bar's buttons and machine for this program's machine.
    void UpdateJoggingBar() override;
    std::string GetPathName() const override { return CDocument::GetPathName(); }
    // Robtargets, work objects, event data and tool data have their dialogs.
    bool EditDeclaration(int line) override;

    // " (Read Only)" and " *" behind the title as the application and the modified state stand.
    void UpdateTitle();
    void ClearOutputWindow() override;

    // Text-control bridge. A control failure is shown; the operations marked so then parse the whole text
    // again, so that the model matches what the control holds.
    // Inserts the text unchanged and parses the whole text; 1, or 0 on a failure.
    int InsertTextAt(int column, int line, const std::string& text) override;
    // Before the line, with "\r\n" appended to a text holding no line break; no parse (re-parses on a failure).
    void InsertProgramText(int line, const std::string& text) override;
    // The whole lines first to last (re-parses on a failure).
    void DeleteLines(int first, int last) override;
    // The whole line; the last line is emptied, not joined. The control's result (re-parses on a failure).
    HRESULT DeleteProgramLine(int line) override;
    // The lines from first up to last (not included) become the text in one change, which the model reads once:
    // the views hear of it once, from the full parse with the origin. False (the user told, the whole text read
    // again) when the text refuses it. With last equal to first the text goes in before the line.
    bool ReplaceLinesReadOnce(int first, int last, const std::string& text, HintOrigin origin);
    // The text view's re-reading of a change is left out while the document reads its own insertion.
    void ParseAll(HintOrigin origin) override;
    void ParseLines(int line, HintOrigin origin) override;
    void ShiftLines(int line, int delta, HintOrigin origin) override;
    // Matches of the name anywhere in the text, without regard to case, as whole words; 0 for an empty name.
    int CountTextOccurrences(const std::string& name);

    // Parser host: a declaration whose name stands elsewhere in the text (a comment, another instruction) stays.
    int DeleteUnusedRobtargets() override;
    // The robtarget events to the advised sinks, then the views' hints.
    void NotifyItem(int kind, HintOrigin origin, CLomar_Item* item, const std::string& moduleName) override;
    // All views, or the text view alone while a command of several steps runs (see CopyRoutineModified).
    void UpdateViews(int hintNumber, CHint& hint) override;
    // The speed (zone) argument shared by every selected movement; empty when they differ or none is selected.
    std::string GetSelectionSpeed() const;
    std::string GetSelectionZone() const;
    void OnCloseDocument() override;
    void AdviseRobtargetDataEvents(IRobtargetDataEvents* sink);
    void UnadviseRobtargetDataEvents(IRobtargetDataEvents* sink);

    // The object through which other components reach the program's robtargets; it lives as long as the
    // document.
    KelvaneLib::IRobtargetData& GetRobtargetData() { return *m_robtargetData; }
    // The same object, for the local server that follows who holds it.
    const com::ComPtr<com::ComObject<CRobtargetData>>& GetRobtargetDataObject() const { return m_robtargetData; }
    // Marks the document modified and shows it in the title.
    void MarkModified() override;

    // Robtargets of the movements. A name list is one text of names separated by "|", compared without case.
    void SelectMovementsUsing(const std::string& names, bool clear);
    // Asks for each movement that names a listed robtarget and deletes it on OK; 1.
    int DeleteMovementsUsing(const std::string& names);
    // The names of the selected points without an inline value, the last found first.
    std::string GetSelectedRobtargetNames() const;
    // Adds the name unless the list holds it in any letter case; true when it was added.
    static bool AddUniqueName(std::vector<std::string>& list, const std::string& name);
    // The argument of point index of a movement: CirPoint then ToPoint of a circle, the ToPoint of a line.
    static int PointArgumentOf(const CLomar_Move& move, int point);
    void OnChangeWorkobject() { m_targetExchange.OnChangeWorkobject(); }
    void OnChangeTool() { m_targetExchange.OnChangeTool(); }
    void ExchangeProgramTool(bool toTool0) { m_targetExchange.ExchangeProgramTool(toTool0); }
    // A copy of the routine under the new name, with a new robtarget declaration for each point. With ownEvents,
    // also a new eventdata declaration for each one its paint moves name, so that a change of the copy's events
    // leaves the routines that share the old ones alone.
    void CopyRoutine(const std::string& source, const std::string& newName, bool ownEvents = false);
    // The copy, with its own events, and the modifier applied to its robtargets, moves and brush-change events;
    // one step to undo. The text view writes the lines of each step, the other views hear of the copy once, when
    // the whole program is parsed again.
    void CopyRoutineModified(const std::string& source, const std::string& newName, CRobtarget_Modifier& modifier);
    // A new robtarget declaration in the first module (made first when there is none); 1, or 0.
    int AddRobtargetDeclaration();
    void ReportUndefinedRobtarget(int line, const std::string& name) override;

    // The program's workpieces as the factory files keep them, paths relative to the user's workpiece folder.
    std::string GetWorkpieceListText() const;
    void LoadWorkpiecesFromText(const std::string& text);
    // The tool model the factory settings name; a name without a drive that is not absolute lies in the user's
    // tool folder. Nothing for an empty name.
    void LoadToolModel(const std::string& name);

    int GetMachineType() const { return m_nMachineType; }
    // The collaborators that keep the document's factory settings, machine program, target exchange and paths.
    CProgramFactorySettings& GetFactorySettings() { return m_factorySettings; }
    CMachineProgram& GetMachineProgram() { return m_machineProgram; }
    CTargetExchange& GetTargetExchange() { return m_targetExchange; }
    ProgramPathWriter& GetPathWriter() { return m_pathWriter; }
    bool LoadConveyorSpeed() { return m_factorySettings.LoadConveyorSpeed(); }
    void LoadDocumentSettingsFromFactory(const std::string& path)
    {
        m_factorySettings.LoadDocumentSettingsFromFactory(path);
    }
    void LoadCsvWorkpieces(const std::string& openStruct) { m_factorySettings.LoadCsvWorkpieces(openStruct); }
    void LoadFactoryOpenEntry(const std::string& xml) { m_factorySettings.LoadFactoryOpenEntry(xml); }
    void SaveWorkpiecesToFactory() { m_factorySettings.SaveWorkpiecesToFactory(); }

    // The brush table linked to this program.
    void OnAssignBrushFile() { m_brushTableLink.OnAssignBrushFile(); }
    int AttachBrushTable(const std::string& file) { return m_brushTableLink.AttachBrushTable(file); }
    bool HasBrushTable() const override { return GetBrushTable() != nullptr; }
    CBrushEditorDoc* GetBrushTable() const { return m_brushTableLink.GetBrushTable(); }
    std::string GetBrushValues(int brush, int applicator) const override
    {
        return m_brushTableLink.GetBrushValues(brush, applicator);
    }
    void EditBrushValues(int brush, int applicator) const override
    {
        m_brushTableLink.EditBrushValues(brush, applicator);
    }
    LONG SetActiveBrushTable(const std::string& table) const { return m_brushTableLink.SetActiveBrushTable(table); }
    void DetachBrushTable() { m_brushTableLink.DetachBrushTable(); }
    // Paths built from taught routines: the document's path writer and its section writer do the work and say
    // what each operation gives (paths/ProgramPathWriter.h, paths/PathSectionWriter.h).
    void RemoveToolSpeedLines() { m_pathWriter.Sections().RemoveToolSpeedLines(); }
    // The wizards, each ending in one of the path writer's generators; the read-only switch refuses their commands.
    void GenerateContourPath() { m_pathWriter.GenerateContourPath(); }
    void GenerateLinearPath() { m_pathWriter.GenerateLinearPath(); }
    void GenerateContourPatternPath() { m_pathWriter.GenerateContourPatternPath(); }
    void GenerateEnvelopePath() { m_pathWriter.GenerateEnvelopePath(); }
    // The robot's mechanism may convert the program file before it is read, and the written text (file) before
    // it becomes the program file path.
    virtual void PostSave(const std::string& path, const std::string& file) { m_machineProgram.PostSave(path, file); }
    virtual bool PreLoad(const std::string& path) { return m_machineProgram.PreLoad(path); }
    void RewriteWithEditorServer(const std::string& path) { CMachineProgram::RewriteWithEditorServer(path); }
    void SaveToolPointer(const std::string& path) { m_factorySettings.SaveToolPointer(path); }
    int AdjustRobtargetForMachine(CLomarRobtarget* target, const kvmath::CTransformationMatrix& frame) override
    {
        return m_machineProgram.AdjustRobtargetForMachine(target, frame);
    }

    // Log-file days: the profile's value to the main frame's editor settings (the program's own while there is
    // no main window), and back.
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
    // Text follow host.
    TextpaneLib::ISourceDocument& SourceDocument() const override;
    bool FollowsUserEdits() const override;
    void loadMarginType();
    void loadTabSettings();
    // The frame holds the text view and a view of the document lies outside it.
    bool isTextFrameWithViewsOutside(platform::app::CMDIChildWnd* pFrame) const;
    void fireRobtargetDataEvent(int kind, const CLomar_Item* item);
    // The first selected movement's line goes to the process window, or no line when nothing is selected.
    void showFirstSelectedMoveInProcessWindow();
    void showSelectionInBars(const CLomar_Item* item);
    std::string sharedSelectionText(std::string (CLomar_Move::*text)() const) const;
    // The name format of new points of the routine, as the main frame's settings give it.
    std::string pointNameFormat(const std::string& routine) const override;
    // The user log's line and the change log's entry of a done open or save.
    void logFileAction(const std::string& path, const char* action);
    // Backup, write and what follows a written file; false (the old file kept) when the write failed.
    bool saveProgramFile(const std::string& path);
    // Asks before a save replaces a write by someone else that was not told yet; true when the save goes on.
    bool mayReplaceOutsideChange(const std::string& path);
    // The text, converted by the editor server and the robot's mechanism, becomes the file in one write; a
    // failure is traced and shown.
    bool writeProgramFile(const std::string& path);
    // The text control writes the text into the file and the converters convert it there.
    void writeConvertedText(const std::string& path, const std::string& file);
    void lockFileOf(const std::string& path);
    // Takes the lock of path; false, and the user told, when another process holds it.
    bool mayLockFileOf(const std::string& path);
    void logSave(const std::string& path, const ProgramBackup& backup);
    std::filesystem::path programFolder() const;
    // A line of the output window's user log, when there is a main window.
    void addOutputMessage(const std::string& text) const;
    bool applicationIsReadOnly() const;
    // The path commands, each run by the path writer.
    void addPathCommands();
    // Whole lines before the line in one change of the text; the model reads just these lines, so that a long
    // program is not parsed again. 1, or 0 after showing the control's error (the whole text read again).
    int insertParsedLines(int line, const std::string& text) override;
    // A routine inserted whole, header to end line, where the module itself holds the header changes no other
    // block: it is built from its own lines without its module being read again. Its end line, or -1 when the
    // header does not open such a routine.
    int readInsertedRoutine(int header, int lastInserted);
    void replaceLines(int first, int last, const std::string& text) override;
    // The movement and its point argument a selection names; null when either is gone.
    CLomar_Move* selectedMove(const CSelection& selection, int& which) const;
    // Every selected movement's argument through the setter; each change told with a modify hint.
    int setArgumentOfSelectedMoves(const std::function<void(CLomar_Move&)>& set);
    void addEditingCommands();
    int namePointsOf(CLomar_Move& move, const std::string& moduleName, const std::string& pattern,
                     std::string& declarations);
    int inlinePointsOf(CLomar_Move& move, std::vector<std::string>& reported, std::vector<std::string>& unreferenced);
    // Each eventdata declaration the paint move names is copied once under a free name (copies holds old and new
    // names), and the move names the copy; an event the program does not declare keeps its name.
    void copyNamedEventsOf(CLomar_PaintL& paint, const std::string& moduleName,
                           std::vector<std::pair<std::string, std::string>>& copies, std::string& declarations);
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
    ProgramFileLock m_lockFile;
    com::ComPtr<com::ComObject<CRobtargetData>> m_robtargetData;
    std::filesystem::path m_programFolder;
    ProgramPathWriter m_pathWriter{*this, *this};
    TextFollower m_textFollower{*this, *this};
    // Set while a command of several steps runs whose other views hear of it from the full parse that ends it.
    bool m_bHintsToTextOnly = false;
    // While the model reads lines the document has just inserted, the text it inserted, from this line on.
    const std::vector<std::string>* m_ownLines = nullptr;
    int m_ownLinesFirst = 0;
    CProgramFactorySettings m_factorySettings{*this};
    CMachineProgram m_machineProgram{*this, m_factorySettings};
    CTargetExchange m_targetExchange{*this};
    CBrushTableLink m_brushTableLink{*this};
};

} // namespace kelvane
