#pragma once
// The 3D window of a program document: the examiner viewer over the document's scene, a pick filter that
// turns a click on a movement into a selection of its program line in every view, the pick state the
// document's mouse callbacks keep while the pointer moves, the cameras, the render quality and the VRML
// export.

#include "Applications/Kelvane/scene/CPointEditCommands.h"
#include "Applications/Kelvane/scene/GraphicContextMenu.h"
#include "Applications/Kelvane/scene/JogMode.h"
#include "Applications/Kelvane/scene/FrameSlicer.h"
#include "Applications/Kelvane/scene/SceneFirstDrawing.h"
#include "Applications/Kelvane/scene/TargetDrag.h"
#include "Applications/Kelvane/scene/ViewerSceneMeasure.h"
#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/Ivf/CIvfExaminerViewer.h"
#include "Platform/App/CView.h"
#include "Platform/Ui/PrintTarget.h"

#include <Inventor/SbLinear.h>
#include <Inventor/SbViewportRegion.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QImage;
class QPrinter;
class QEvent;
class SoCamera;
class SoEventCallback;
class SoNode;
class SoPath;
class SoPickedPoint;

namespace kelvane {

class CInventorLomarDocument;
class CLomarWobjData;
class CPointEditCommands;
class IGraphicEditDialogs;
class IInfoBar;
class ISceneBuildProgress;
class CLomar_Move;
class CLomar_Routine;

class CLomarGraphicView : public platform::app::CView, public kvshared::CIvfExaminerViewer {
public:
    // The application's read-only question (its switch or a read-only program text).
    using ReadOnlyQuery = std::function<bool()>;

    // What the main frame's jogging bar and path creation tool window tell the view; each part may be absent.
    struct FrameLink {
        std::function<JogMode()> jogMode;
        std::function<bool()> lockTilt;
        // The work object chosen for work-object jogs; empty for the world.
        std::function<std::string()> workObjectName;
        std::function<bool()> isPathCreationOpen;
        // The questions of the editing commands; without them the commands do nothing.
        std::shared_ptr<IGraphicEditDialogs> dialogs;
        std::function<void()> togglePathCreation;
        // The main frame's information bar, when there is one.
        std::function<IInfoBar*()> infoBar;
        // The profile's "Extended SetBrush" compatibility option.
        std::function<bool()> extendedSetBrush;
        // The jogging bar's work-object list replaced by these names.
        std::function<void(const std::vector<std::string>&)> listWorkObjects;
        // The main frame's status bar, which tells why a command could not act.
        std::function<void(const std::string&)> statusText;
    };

    explicit CLomarGraphicView(ReadOnlyQuery isReadOnly = {});
    ~CLomarGraphicView() override;

    void OnInitialUpdate() override;
    // How much each slice of the first drawing of a large scene draws before the window's events are served; set
    // before the initial update.
    void SetFrameSlice(const FrameSlicer::Slice& slice) { m_frameSlice = slice; }
    // How long the first drawing's progress waits for the view to draw a first slice.
    void SetFirstDrawingWait(std::chrono::steady_clock::duration wait) { m_firstDrawingWait = wait; }
    void OnActivateView(bool bActivate, platform::app::CView* pActivateView,
                        platform::app::CView* pDeactiveView) override;
    // A Select hint the view did not cause itself shows the selection in the information bar.
    void OnUpdate(platform::app::CView* pSender, long lHint, platform::app::CObject* pHint) override;
    CInventorLomarDocument* GetSceneDocument() const;

    // Pick state.
    void ResetPick();
    void SetSelecting(bool selecting) { m_bSelecting = selecting; }
    PickKind GetPickKind() const { return m_pickKind; }
    bool IsDragging() const { return m_bDragging; }
    bool SetPickFromPath(const SoPath& path);
    static bool IsTargetPath(const SoPath& path);
    static bool IsEventPath(const SoPath& path);
    static bool IsSetBrushPath(const SoPath& path);
    static bool IsWorkpiecePath(const SoPath& path);
    static bool IsCCStartPath(const SoPath& path);
    static bool IsProceedCCPath(const SoPath& path);
    static bool IsMoveCCPosPath(const SoPath& path);
    // Every object within the pick radius along the ray through the cursor, of the movements' path lines and the
    // routines' names (which the hover reads nothing of) only the first met, as paths from the selection root
    // (referenced: the caller unreferences them). The scene holds the camera.
    static std::vector<SoPath*> PickPathsAt(SoNode* scene, SoNode* selectionRoot, const SbViewportRegion& region,
                                            const SbVec2s& cursor, std::vector<SbVec3f>* points = nullptr);
    void HandleMouseMove(SoEventCallback* callback);
    void HandleMouseButton(SoEventCallback* callback);
    void SetFrameLink(FrameLink link) { m_frameLink = std::move(link); }
    JogMode GetJogMode() const;
    bool IsPathCreationOpen() const;
    // The declared work object the jogging bar names, or null (world).
    const CLomarWobjData* GetActiveWorkObject() const;
    // The information bar shows the picked target, event, brush change or colour-change marker, else the last
    // selected point, else nothing.
    void UpdateInfoBar();
    // The distance of the colour-change marker's instruction (the right-clicked one, else the picked one), in
    // its dialog.
    void EditCCPosition();

    // What a right click at the cursor opens its menu on, kept until the menu closes so that the menu's
    // commands act on it wherever the pointer goes meanwhile: a target (an unselected one becomes the
    // selection), an event, a colour-change marker, else the selection. None while a drag is under way.
    GraphicContextMenu::Kind OpenContextAt(const SbVec2s& cursor);
    // The menu of the object at the cursor, at the cursor; the chosen command runs on that object.
    void ShowContextMenu(const SbVec2s& cursor);
    void CloseContext() { m_contextPick.reset(); }
    // The instruction a colour-change marker's pick kind stands for; null for other kinds.
    static const char* ColorChangeInstructionName(PickKind kind);

    // A left click on the workpiece while the path creation window is open: a new paint movement whose target
    // lies on the clicked surface, tool pointing into it, inserted with its declaration. True when one was made.
    bool CreatePointAtPick(const SbVec2s& cursor);

    // Drag steps (the pick state says what is dragged).
    void DragTarget(const SbVec2s& pointer);
    void DragPaintEvent(const SbVec2s& pointer);
    void DragSetBrush(const SbVec2s& pointer);
    void RedrawViewer();

    // Cameras.
    bool IsPerspectiveCamera() const;
    void ToggleCameraType();
    std::string GetCameraPosText() const;
    void SetCameraPosText(const std::string& text);
    void RotateCamera(double ax, double ay, double az);
    void PanCamera(int direction, double amount);
    // Pixels from the bottom left of the viewport; (0, 0) with a message when there is no camera.
    SbVec2s WorldToWindow(const SbVec3f& point) const;
    SbVec3f GetViewDirection() const;
    void ApplyRenderQuality(bool save);
    static double NextDoubleToken(std::string& tokens);
    void ZoomCamera(bool zoomIn);
    void PanCameraStep(const SbVec3f& step);
    // index 0 Left, 1 Right, 2 Top, 3 Bottom, 4 Back, 5 Front.
    void SetStandardView(int index);
    void ViewAll();
    void LoadDefaultView();
    void SaveDefaultView();
    void SetRenderQuality(int quality);

    // The scene as a VRML 2.0 file; false (with a message) when it cannot be written, an older file kept.
    bool ExportVrml(const std::string& path);
    void OnExportVrml();

    // One page: the document's title above the scene as the view shows it.
    void OnFilePrint();
    // On the default printer without asking; through the print dialog when there is none.
    void OnFilePrintDirect();
    // The page as it prints, in a window of its own.
    void OnFilePrintPreview();
    // The scene as the view shows it, at the view's size, as an image on the clipboard.
    void CopyViewImage();
    // The floor grid hidden when it shows, else drawn; a grid that cannot be drawn is told why.
    void ToggleFloorGrid();
    // The jogging bar lists the program's work objects and "wobj0", while this view is the active one.
    void ListWorkObjects();

    int m_nRenderQuality = 1;
    unsigned char m_bSelecting = 0;
    PickKind m_pickKind = PickKind::none;
    // A left-button drag moves what was picked.
    bool m_bDragging = false;
    int m_nDragEventSlot = -1;
    std::string m_strPickModule;
    std::string m_strPickRoutine;
    int m_nPickMove = -1;
    int m_nPickPoint = -1;
    int m_nPickEvent = -1;
    int m_nDragLine = -1;
    SbVec2s m_ptDragCursor{0, 0};
    // The pointer left the press's place during the drag: only then does the release write the item.
    bool m_bDragMoved = false;
    CLomarRobtarget m_rtMoveStart;
    CLomar_Move* m_pPickMove = nullptr;
    CLomar_Routine* m_pPickRoutine = nullptr;
    int m_bMouseMoved = 0;
    // What the Offset command remembers between uses.
    OffsetMemory m_offset;
    int m_bRightButtonDown = 0;
    int m_bPickGate = 1;
    SbVec2s m_ptLastMouse{0, 0};

private:
    static SoPath* PickFilterCallback(void* view, const SoPickedPoint* pick);
    // The wheel steps through the movements; the viewer handles the event as well.
    static SbBool WindowEventCallback(void* view, QEvent* event);
    bool PrintPage(QPrinter& printer, const std::string& title) const;
    void PrintTo(const platform::PrintTarget& target, const std::string& title);
    // The viewer's window gets the focus: the jogging bar lists this program's work objects.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The progress of a long first build stays up until the view has drawn the scene, or is not shown; its Cancel
    // stops the drawing and empties the scene. The drawing's slices are asked for from here, one after the other.
    void KeepProgressUntilDrawn(std::unique_ptr<ISceneBuildProgress> progress);
    void WatchFirstDrawing();
    bool FirstDrawingUnseen() const;
    void EmptyCancelledScene();
    // The scene's measure while its first drawing lasts, and View All's: the next step, for so long and so many
    // nodes at most, or all the rest.
    void BeginSceneMeasure(ViewerSceneMeasure::Purpose purpose);
    void MeasureScene(std::chrono::steady_clock::duration time, unsigned nodes);
    void FinishSceneMeasure();
    void EndSceneMeasure();
    // The grid, the TCP track, workpieces and tool.
    void AddSceneCommands();
    QImage SceneImage() const;
    void AddDisplayCommands();
    SoPath* FilterPick(const SoPickedPoint& pick);
    void SelectPickedLine(int movement, const std::string& routineName, int subIndex);
    // A workpiece under the pointer: its name and the point hit, in world metres.
    struct WorkpieceHover {
        std::string name;
        SbVec3f point;
    };
    bool HoverPick(const SbVec2s& cursor, std::optional<WorkpieceHover>& workpiece);
    void ShowWorkpiece(const WorkpieceHover& workpiece) const;
    bool HoverPickShown(const SbVec2s& cursor);
    // While the first drawing is under way nothing in the scene lets a pick pass it by (no routine's box measured,
    // no kept drawing made): a pick then went through all of it, seconds in a large program. Neither the hover nor a
    // click picks meanwhile.
    bool PicksWait() const { return m_firstDrawing != nullptr; }
    void PickWaitingHover();
    std::optional<PickKind> TargetOrMarkerKind(const std::vector<SoPath*>& paths);
    // Camera moves of a right-button drag.
    void DragCamera(const SbVec2s& cursor, bool control, bool shift);
    bool IsReadOnly() const;
    SoCamera* Camera() const;
    TargetDrag::Context DragContext() const;
    void ApplyDragStep(const TargetDrag::Step& step);
    // A left press on a picked target, event or brush change starts its drag; the release ends it and tells
    // the final change with the edit origin.
    void StartDrag(const SbVec2s& cursor);
    void EndDrag();
    void ShowDragCursor(bool show);
    void PlaceCursor(const SbVec2s& windowPoint, int dx, int dy);
    void AddCommands();
    // The point and event commands; each runs only on a writable document with dialogs to ask.
    void AddEditCommands();
    // The object the event and colour-change commands act on: the right-clicked one while its menu is open,
    // else the one under the pointer.
    struct CommandTarget {
        PickKind kind = PickKind::none;
        EventPick event;
    };
    CommandTarget CommandPick() const;
    bool HasCommandEvent() const;
    GraphicContextMenu::Kind ContextMenuOfMovement(const std::string& routine, int movement) const;
    void RunEdit(const std::function<void(CPointEditCommands&)>& command);
    bool CanEdit() const;
    // Whether the first selected movement is a dispensing one, whose gun and bead values can be edited.
    bool IsFirstSelectedDispensing() const;

    ReadOnlyQuery m_isReadOnly;
    FrameLink m_frameLink;
    bool m_bActiveView = false;
    std::optional<CommandTarget> m_contextPick;
    FrameSlicer::Slice m_frameSlice;
    std::chrono::steady_clock::duration m_firstDrawingWait = std::chrono::seconds(60);
    std::chrono::steady_clock::time_point m_firstDrawingKept;
    std::unique_ptr<FrameSlicer> m_frameSlicer;
    std::unique_ptr<SceneFirstDrawing> m_firstDrawing;
    // Where the pointer rests over the view while picks wait: picked once the first drawing has ended.
    std::optional<SbVec2s> m_waitingHover;
    std::unique_ptr<ViewerSceneMeasure> m_sceneMeasure;
};

} // namespace kelvane
