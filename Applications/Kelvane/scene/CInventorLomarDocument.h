#pragma once
// The 3D side of a program document: the Open Inventor scene of the open program, kept in step with the
// program model through the parser's notifications, with the display flags, the view filter and the
// applicators. The scene is in metres; the model's millimetres are scaled by 0.001 on the way in.

#include "Applications/Kelvane/modeldoc/CLomarDocument.h"
#include "Applications/Kelvane/scene/BrushMaterial.h"
#include "Applications/Kelvane/scene/CApplicator.h"
#include "Applications/Kelvane/scene/DeferredNode.h"
#include "Applications/Kelvane/scene/FloorGrid.h"
#include "Applications/Kelvane/scene/ISceneInputTarget.h"
#include "Applications/Kelvane/scene/SceneInput.h"
#include "Applications/Kelvane/scene/SharedSceneNodes.h"
#include "Shared/Ivf/CIvfDocument.h"
#include "Shared/Math/CVector3.h"
#include "Applications/Kelvane/scene/CSelectionList.h"
#include "Shared/List/CList.h"
#include "Shared/LomarModel/CLomarRobtarget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

class SbRotation;
class SoGroup;
class SoNode;
class SoSeparator;
class SoSwitch;
class QWidget;

namespace kelvane {

class CExtStringList;
class ISceneBuildProgress;
class CLomarToolData;
class CLomar_Instruction;
class CLomar_Module;
class CLomar_Move;
class CLomar_Routine;
class CLomarGraphicView;
class CProcessEquipment;
class CRobtarget_Modifier;

class CInventorLomarDocument : public CLomarDocument, public kvshared::CIvfDocument, private ISceneInputTarget {
public:
    explicit CInventorLomarDocument(FrameLinks links = {});
    ~CInventorLomarDocument() override;

    // The fixed scene graph is made when first asked for, and kept for the document's life.
    SoSeparator* IvfGetDocSceneGraph() const override;
    bool HasFixedScene() const { return m_scene.IsBuilt(); }
    // The frame that closes the last graphic window of the document takes the program's scene with it
    // (ReleaseProgramScene); the next graphic window builds it again.
    void PreCloseFrame(platform::app::CMDIChildWnd* frame) override;
    // The program's scene and the markers of the selection emptied at once; their nodes are freed between the
    // window's events (SceneTeardown).
    void ReleaseProgramScene();
    // The program document empties its output window before the program is drawn again.
    virtual void ClearOutputWindow() {}

    // Parser overrides.
    void NotifyItem(int kind, HintOrigin origin, CLomar_Item* item, const std::string& parentName) override;
    void ShiftLines(int line, int delta, HintOrigin origin) override;

    // The whole program's scene, with progress shown; empty when the user cancels or when it would need more
    // memory than the program can have (the user is told the size). Until a rebuild succeeds, changes to the
    // program leave the empty scene alone.
    int RebuildProgramNode();
    // As RebuildProgramNode; a build long enough to have shown its progress hands the window over, now saying
    // that the scene is being drawn, for the caller to close once the scene is on the screen. Null otherwise.
    std::unique_ptr<ISceneBuildProgress> RebuildProgramNodeToDraw();
    // The scene emptied and left so until a rebuild succeeds, as after a cancelled build: a part of the program
    // drawn would look like all of it. Its nodes are freed between the window's events.
    void StopProgramScene();
    // The movements RebuildProgramNode draws: those of the routines the view filter shows.
    int CountDrawnMovements() const;
    int ApplyDisplayFlags();
    void ShowSynchronizationDisabled();
    void RemoveItemFromScene(CLomar_Item* item, const std::string& parentName);
    void AddItemToScene(CLomar_Item* item, const std::string& parentName);

    // A movement with the point it ends at (world millimetres), found once for it and for the movement after it.
    struct DrawnMovement {
        CLomar_Move* move;
        CLomarRobtarget end;
    };
    DrawnMovement DrawnMovementOf(CLomar_Move& move) const;
    void BuildMovementNode(const DrawnMovement& current, SoGroup* group, CProcessEquipment& equipment,
                           const DrawnMovement* previous);
    void BuildLinearMovement(const DrawnMovement& current, SoGroup* group, CProcessEquipment& equipment,
                             const DrawnMovement* previous);
    void BuildCircularMovement(const DrawnMovement& current, SoGroup* group, CProcessEquipment& equipment,
                               const DrawnMovement* previous);
    void BuildPaintMovement(const DrawnMovement& current, SoGroup* group, CProcessEquipment& equipment,
                            const DrawnMovement* previous);
    // Glue, dispensing and arc movements switch the brushes of the movements that follow.
    void ApplyProcessSwitch(CLomar_Move& move, SoGroup* group, CProcessEquipment& equipment);
    void BuildMachinePaths(const DrawnMovement& current, SoGroup* group, CProcessEquipment& equipment,
                           const DrawnMovement* previous);
    // The paths of the listed applicators, the bells of a top machine or the two sides of a side machine
    // from start to end (world millimetres); their event markers go into markers when it is given.
    void BuildApplicatorPaths(SoGroup* paths, SoGroup* markers, const CLomarRobtarget& start,
                              const CLomarRobtarget& end, const CLomarToolData* startTool,
                              const CLomarToolData* endTool, int eventApplicator, CProcessEquipment& equipment,
                              int eventBrush);
    // The target in world millimetres; the radius in metres.
    void AddTargetMarker(const CLomarRobtarget& target, SoGroup* parent, double zoneRadius);

    void BuildFrameGlyph();
    void BuildWorkObjectFrames();
    void BuildColorChangeMarkers();
    // The first instruction of that name ("SetCCStart", "ProceedCC", "MoveCCPos") in program order, or null.
    CLomar_Instruction* FindColorChangeInstruction(const std::string& name) const;

    int GetApplicatorCount() const;
    // Where a brush change of the applicator (1..4) stands beside the target point (world millimetres): shifted
    // by half the side vector of a side machine, by the bell spacing eax_a of a top machine; the point itself
    // with an applicator list or on a robot.
    kvmath::CVector3 ApplicatorMarkerPoint(const kvmath::CVector3& point, double bellSpacing, int applicator) const;

    // Workpieces: each file under its own transform (metres) and uniform scale, named by its path and " (n)".
    // 1 loaded; 0 with the error shown when the file does not open or holds no Inventor or VRML scene.
    int AddWorkpiece(const std::string& path);
    // Only the exact name; 1 removed, 0 not found.
    int RemoveWorkpiece(const std::string& name);
    int GetWorkpieceCount() const;
    // The program's work-object declarations, module by module, then "wobj0" unless declared.
    std::vector<std::string> GetWorkObjectNames() const;
    // Empty out of range or without a name label.
    std::string GetWorkpieceName(int index) const;
    // The exact name, or a name without "(" as the first copy of that path.
    SoSeparator* FindWorkpiece(const std::string& name) const;
    // Millimetres; null when not found.
    std::unique_ptr<kvmath::CTransformationMatrix> GetWorkpieceTransform(const std::string& name) const;
    int SetWorkpieceTransform(const std::string& name, const kvmath::CTransformationMatrix& transform);
    // Percent; 100 when not found.
    double GetWorkpieceScale(const std::string& name) const;
    int SetWorkpieceScale(const std::string& name, double percent);
    // The file dialogs in the user's workpiece and tool folders; the CAD data is shown afterwards.
    int OpenWorkpieceFile();
    void OpenToolFile();
    // A change of the scene alone (workpieces, the tool model) marks the program modified, so that closing asks;
    // a read-only program is never marked: it cannot be saved, and its title and Exit would ask in vain.
    void MarkSceneChanged();
    // A companion .xml file beside the tool file that loads places the tool through the tool's frame.
    void LoadToolModel(const std::string& path);
    // The marker of a selected target (world millimetres) with the tool model, per applicator or per bell.
    void AddSelectedTargetMarker(const CLomarRobtarget& target, SoGroup* parent, const std::string& toolName);
    // 1 built; 0 for an empty scene, fewer than two grid spacings or a scene too large for them.
    int BuildFloorGrid();
    // Why the grid would not be drawn over the scene as it is now; none when it would.
    FloorGrid::Refusal FloorGridRefusal() const;
    // A folder of the user's profile section "Directories\" ("Workpiece", "Tool").
    static std::string GetProfileFolder(const char* entry);
    // Where a file dialog of the entry's files starts: the profile's folder, or while the profile names none, the
    // folder of the program's file.
    std::string GetDialogFolder(const char* entry) const;
    // 1 to 7 from the digits that end the name, trailing letters skipped; 1 without digits.
    static int GetProcessNumberFromName(const std::string& name);
    // The names the program's movements use that the built-in lists lack, joined by ",".
    std::string GetSpeedDataNames() const;
    std::string GetZoneDataNames() const;

    SoSeparator* GetProgramNode() const { return m_pProgramNode; }
    SoSwitch* GetWorkpieceSwitch() const { return m_pWorkpieceSwitch; }
    SoSwitch* GetToolSwitch() const { return m_pToolSwitch; }
    SoSeparator* GetFloorNode() const { return m_pFloorNode; }
    SoSeparator* GetWorkpieceNode() const { return m_pWorkpieceNode; }
    SoSeparator* GetToolNode() const { return m_pToolNode; }
    SoSeparator* GetRcsTrackNode() const { return m_pRcsTrackNode; }
    SoSeparator* GetFrameNode() const { return m_pFrameNode; }
    SoSeparator* GetWorkobjectNode() const { return m_pWorkobjectNode; }
    SoSeparator* GetColorChangeNode(const std::string& name) const;

    // The user's brush colour table (profile "Brush Colors"), passed by the main frame.
    BrushMaterial::ColorTable m_BrushColors{};
    // The names of the modules and routines shown; looked up for every routine a build meets, among as many as a
    // program has routines.
    std::unordered_set<std::string> m_ViewFilter;
    // The entries ticked in the view filter and in the selection by module and routine, as the dialog lists them.
    std::vector<std::string> m_ViewFilterEntries;
    int m_bViewAllMovements = 1;
    std::vector<std::string> m_SelectEntries;
    QorList::CList<CApplicator> m_Applicators;
    std::vector<std::string> m_WorkpieceNames;
    std::string m_strToolFile;
    int m_bToolFrameKnown = 0;
    double m_dGridSpacingX = 0.5;
    double m_dGridSpacingY = 0.5;
    double m_dGridSpacingZ = 0.0;
    double m_dSideOffsetX = 0.0;
    double m_dSideOffsetY = 0.0;
    double m_dSideOffsetZ = 0.0;
    int m_nMachineType = 1;
    unsigned char m_bSceneUpdate = 1;
    unsigned m_nDisplayFlags;
    double m_dAxisLength = 0.1;
    double m_dMoveDirSize = 0.03;
    int m_bUse3DBasisFrame = 0;
    CLomar_Instruction* m_pSetCCStart = nullptr;
    CLomar_Instruction* m_pProceedCC = nullptr;
    CLomar_Instruction* m_pMoveCCPos = nullptr;

    // Applies the modifier to every robtarget, movement and SetBrush of the named routine, each change told
    // to the views as a modify notification; nothing for a missing routine or one without movements.
    void ModifyRoutineRobtargets(const std::string& routineName, CRobtarget_Modifier& modifier);
    // A point that names no declaration, met by ModifyRoutineRobtargets (line zero-based): the program
    // document lists it in the output window.
    virtual void ReportUndefinedRobtarget(int, const std::string&) {}

    // Text operations of the program document; the model learns of the new text through the text's own parse.
    // Before the line; a text without a line break gets one.
    virtual void InsertProgramText(int, const std::string&) {}
    virtual void ReplaceProgramLine(int, const std::string&) {}
    // The program document's declaration dialog for the line, and its brush table's values of a brush and
    // applicator (shown as text, or edited in the table); nothing without them.
    virtual bool EditDeclaration(int) { return false; }
    virtual bool HasBrushTable() const { return false; }
    // The program text's undo history, which the edits made in the graphic view join; none without a text.
    virtual bool CanUndoText(bool) const { return false; }
    virtual void UndoText(bool) {}
    // The text's edits between the two calls form one undo step (TextUndoGroup pairs them); the calls nest.
    virtual void BeginTextUndoGroup() {}
    virtual void EndTextUndoGroup() {}
    virtual std::string GetBrushValues(int, int) const { return {}; }
    virtual void EditBrushValues(int, int) const {}
    // The program document's machine model recomputes a new target's machine axes in the tool frame; 0 when
    // nothing was done (as here, without a program document).
    virtual int AdjustRobtargetForMachine(CLomarRobtarget*, const kvmath::CTransformationMatrix&) { return 0; }
    // The frame of a tool the program declares as tooldata, identity otherwise: false when the name is unknown to
    // the program.
    bool FindToolFrame(const std::string& toolName, kvmath::CTransformationMatrix& frame) const;
    // The first "mvPath%i" (1, 2, ...) that names nothing in the program.
    std::string GetNewRoutineName() const;
    // Millimetres of the last Expand Movement.
    double m_dExpandDistance = 0;

    // Selection and picking.
    using CLomarDocument::SelectLine;
    // Selects (or, when selected, deselects) point pointIndex of the movement at the line, then tells the views.
    void SelectLine(int line, HintOrigin origin, int pointIndex);
    bool IsSelected(const CSelection& selection) const { return m_SelectionList.Contains(selection); }
    int GetSelectionCount() const { return m_SelectionList.GetCount(); }
    const CSelection* GetSelectionAt(int index) const { return m_SelectionList.GetAt(index); }
    void SelectNextPoint() override;
    void SelectPreviousPoint() override;
    void SelectNextPath() override;
    void SelectPreviousPath() override;
    void SelectRoutineMovements(const CLomar_Routine& routine);
    void SelectModuleMovements(const CLomar_Module& module);
    void SelectAllMovements();
    // "MODULE  name" for every module with movements, followed by "ROUTINE name" for its routines with movements.
    std::vector<std::string> GetMovementEntries() const;
    // The view filter chosen in the movements dialog; only the ticked modules' and routines' paths are built and
    // shown. False when the user cancelled.
    bool ViewMovementsIn(QWidget* parent);
    // The movements of the ticked modules and routines become the selection.
    void SelectMovementsIn(QWidget* parent);
    // Asks once, then deletes every selected movement; the selection is empty afterwards.
    void DeleteSelectedMovements();
    // Asks, then deletes the selection's movement.
    void DeleteMovement(const CSelection& selection);
    virtual void ChangeSelection(int kind, HintOrigin origin, CLomar_Item* item, const std::string& routineName);
    // The markers of the selected targets drawn again.
    virtual void UpdateSelectionNode();
    void ValidateSelection();
    void ClearSelection();
    SoSeparator* GetSelectionNode() const { return m_pSelectionNode; }
    // The path wizards' preview, apart from the selection's markers.
    SoSeparator* GetVisualizationNode() const { return m_pVisualizationNode; }
    // The movement a selection names, or null.
    CLomar_Move* FindSelectedMove(const CSelection& selection) const;
    // Plays the routine in the animation dialog, starting at the speed; 0, and no dialog, without an active
    // graphic view of this document, a routine with movements or a path at least as long as the speed.
    int RunSimulation(const std::string& routineName, double speed);
    // A graphic view of this document is the main window's active view.
    bool HasActiveGraphicView() const { return ActiveGraphicView() != nullptr; }
    // Every graphic view of the document redraws.
    void RedrawViewers() const;
    std::vector<CLomarGraphicView*> GetGraphicViews() const override;

    CSelectionList m_SelectionList;
    int m_bSelectFromText = 1;

protected:
    // The scene follows the notifications only while a graphic view shows it.
    virtual bool HasGraphicView() const { return !GetGraphicViews().empty(); }
    // The window that shows a whole-program build, and the memory the scene may take.
    virtual std::unique_ptr<ISceneBuildProgress> NewBuildProgress(int movementCount);
    virtual std::uint64_t SceneMemoryAvailable() const;

private:
    // False, with the user told the sizes, when the scene of that many movements would not fit in memory.
    bool SceneFitsInMemory(int movementCount) const;
    // Empties the scene again when the user cancels.
    void BuildAllModules(int movementCount);
    void BuildModuleGroup(const CLomar_Module& module);
    void BuildRoutineGroup(const CLomar_Routine& routine, SoSeparator* group, bool filterOn);
    // The path events of the paint strokes in the model: of every drawn routine, of one routine, of one movement
    // with the SetBrush instructions the equipment has met before it.
    void LinkDrawnPathEvents();
    // The routines a whole-program build draws: those the view filter shows.
    void ForEachDrawnRoutine(const std::function<void(const CLomar_Routine&)>& visit) const;
    void LinkPathEvents(const CLomar_Routine& routine);
    void LinkPathEvents(CLomar_Move& move, CProcessEquipment& equipment);
    // The names of every module and routine, for the groups a whole-program build makes (SceneGroupNames).
    void MakeGroupNames() const;
    void SetUpEquipment(CProcessEquipment& equipment) const;
    // The declaration of that name when it is tool data, else null.
    const CLomarToolData* FindToolData(const std::string& name) const;
    void AddApplicatorPath(SoGroup* paths, SoGroup* markers, const kvmath::CVector3& from,
                           const kvmath::CVector3& to, int brush, bool marked, int markerBrush);
    void AddBellPaths(SoGroup* paths, SoGroup* markers, const CLomarRobtarget& start, const CLomarRobtarget& end,
                      const CLomarToolData* startTool, const CLomarToolData* endTool, int eventApplicator,
                      const CProcessEquipment& equipment);
    // Brush k of the applicator paths: the equipment's with the brushes shown, else -1.
    int ApplicatorPathBrush(const CProcessEquipment& equipment, int applicator) const;
    bool HasSideOffset() const;
    void ShowFileError(const std::string& path) const;
    // The file's scene, read with the wait cursor; null when the file yields none, is empty or is too large.
    SoSeparator* ReadSceneFile(const std::string& path);
    // The tool model emptied, as before a tool file is read.
    void ClearToolModel();
    // The read scene (or none) becomes the tool model; the companion file decides how it is placed.
    void PlaceToolModel(const std::string& path, SoSeparator* scene, int frameKnownBefore);
    // The whole scene's extent, the floor grid as it is now included.
    SbBox3f SceneBox() const;
    // The open-file dialog for CAD data, starting in the dialog folder of the entry; nothing when cancelled.
    std::optional<std::string> ChooseCadFile(const char* title, const char* folderEntry) const;
    // The first "Transform" child of the named workpiece, or null.
    SoNode* FindWorkpieceTransform(const std::string& name) const;
    SoSeparator* NewTargetMarker(const kvmath::CVector3& position, const SbRotation& rotation, bool withTool) const;
    void AddRobotTargetMarker(const CLomarRobtarget& target, const SbRotation& rotation, SoGroup* parent,
                              const std::string& toolName);
    void AddFourBellMarkers(const CLomarRobtarget& target, const SbRotation& rotation, SoGroup* parent,
                            const std::string& toolName);
    void AddRoutineLabel(const CLomar_Routine& routine, SoSeparator* group);
    void UpdateModifiedMovement(CLomar_Item& item, const std::string& routineName);
    void RebuildMovementGroup(const CLomar_Routine& routine, SoSeparator* routineGroup, int index,
                              CProcessEquipment& equipment);
    void AddPathGroupContent(SoGroup* path, const CLomarRobtarget& start, const CLomarRobtarget& end,
                             int brush);
    void AddRoutineToScene(const CLomar_Item& item, const std::string& parentName);
    // Any item but a module or routine: a colour-change instruction moves its marker, anything else in a
    // routine rebuilds that routine's group.
    void UpdateItemOfRoutine(CLomar_Item* item, const std::string& parentName, bool inserted);
    // The member that marks colour-change instructions of that exact name, or null.
    CLomar_Instruction** MarkedColorChange(const std::string& name);
    SoSeparator* FindModuleGroup(const std::string& moduleName) const;
    bool IsFiltered(const std::string& name) const;
    CLomarGraphicView* ActiveGraphicView() const override;
    CSelection SelectionOfLine(int line, int pointIndex) const;
    // Each point of the movement through the modifier, then the movement itself; the lines of the declarations
    // changed are collected for the caller to tell.
    void ModifyMovement(CLomar_Move& move, CRobtarget_Modifier& modifier, CExtStringList& reportedNames,
                        std::set<int>& declarationLines);
    // The index the movement has, or had before it was removed, in its routine; -1 without a routine.
    int MovementIndexOf(const CLomar_Item& item, const CLomar_Routine& routine) const;
    void SelectPoint(const CLomar_Move& move, int pointIndex);
    void RemoveMovement(CLomar_Move& move, const std::string& routineName);
    // The first movement line after (forward) or before the line, wrapping round the text; -1 without one.
    int FindMovementLine(int fromLine, bool forward) const;

    // Set during a whole-program build; each drawn movement is told to it.
    ISceneBuildProgress* m_pBuildProgress = nullptr;
    // Set while RebuildProgramNodeToDraw runs: the build's shown progress is kept for the drawing.
    bool m_bKeepShownProgress = false;
    std::unique_ptr<ISceneBuildProgress> m_pDrawProgress;
    bool m_bBuildCancelled = false;
    // The last whole-program build was cancelled or refused: the scene stays empty until one succeeds.
    bool m_bSceneStopped = false;
    // Makes the fixed scene graph with the document's settings as they are then.
    void BuildFixedScene();
    void ReleaseFixedScene();

    SceneInput m_input{*this, *this, *GetFrameLinks().bars};
    // Declared before the scene, so that the scene's nodes go first.
    SharedSceneNodes m_sharedNodes;
    DeferredScene m_scene;
    DeferredNode<SoSeparator> m_pProgramNode{m_scene};
    DeferredNode<SoSeparator> m_pWorkpieceNode{m_scene};
    DeferredNode<SoSeparator> m_pRcsTrackNode{m_scene};
    DeferredNode<SoSeparator> m_pFloorNode{m_scene};
    DeferredNode<SoSeparator> m_pSelectionNode{m_scene};
    DeferredNode<SoSeparator> m_pCCStartNode{m_scene};
    DeferredNode<SoSeparator> m_pProceedCCNode{m_scene};
    DeferredNode<SoSeparator> m_pMoveCCPosNode{m_scene};
    DeferredNode<SoSeparator> m_pToolNode{m_scene};
    DeferredNode<SoSeparator> m_pWorkobjectNode{m_scene};
    DeferredNode<SoSwitch> m_pToolSwitch{m_scene};
    DeferredNode<SoSwitch> m_pWorkpieceSwitch{m_scene};
    DeferredNode<SoSeparator> m_pFrameNode{m_scene};
    DeferredNode<SoSeparator> m_pSelectionFrameNode{m_scene};
    DeferredNode<SoSeparator> m_pVisualizationNode{m_scene};
};

} // namespace kelvane
