#pragma once
// The "Jogging" bar: how a dragged target moves in the 3D view. In pose jogging the jog word holds the frame
// (world, tool, work object), the motion (translation, rotation) and the axis; else the index or tilt axis of
// the paint machine is jogged. The bar keeps the choice to what the current machine allows, and lists the work
// objects the object frame may mean. Mode and word are shared by every open program.

#include "Applications/Kelvane/modeldoc/IJoggingBar.h"
#include "Applications/Kelvane/scene/CMachine_Robot.h"
#include "Applications/Kelvane/scene/CMachine_Side.h"
#include "Applications/Kelvane/scene/CMachine_Top.h"
#include "Applications/Kelvane/scene/CMachine_Top_NonTracking.h"
#include "Applications/Kelvane/scene/JogMode.h"

#include <QDockWidget>

#include <string>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;

namespace kelvane {

class CJoggingDlgBar : public QDockWidget, public IJoggingBar {
public:
    static constexpr int barId = 2071;
    // Jog modes.
    static constexpr int poseJogging = 1;
    static constexpr int indexJogging = 2;
    static constexpr int tiltJogging = 3;
    // The jog word of pose jogging, as the graphic view's drags read it.
    static constexpr int worldFrame = JogMode::kWorld;
    static constexpr int toolFrame = JogMode::kTool;
    static constexpr int workObjectFrame = JogMode::kWorkObject;
    static constexpr int rotation = JogMode::kRotation;
    static constexpr int translation = JogMode::kTranslation;
    static constexpr int axisX = JogMode::kAxisX;
    static constexpr int axisY = JogMode::kAxisY;
    static constexpr int axisZ = JogMode::kAxisZ;
    // The words of the external axes Index (1) and Tilt (2).
    static constexpr int indexAxisWord = JogMode::ExternalAxisOffset(1).Word();
    static constexpr int tiltAxisWord = JogMode::ExternalAxisOffset(2).Word();
    // Control ids.
    enum : int {
        idWorld = 1029, idTool = 1031, idWorkObject = 1033, idWorkObjects = 1041,
        idTx = 1023, idTy = 1024, idTz = 1025, idRx = 1026, idRy = 1027, idRz = 1028,
        idIndex = 1036, idTilt = 1038, idLockTilt = 1181,
    };

    explicit CJoggingDlgBar(QWidget* parent = nullptr);

    // Pose jogging: the jog word; Index 0x1008; Tilt 0x2008.
    int GetJogMode() const override;
    // Pose jogging with the word, kept to what the machine allows.
    void SetJogMode(int flags) override;
    void SetMachineType(int machineType) override;
    int GetLockTilt() const { return m_lockTilt; }
    void ShowIndexButton(bool shown) override;
    void ShowTiltButtons(bool shown) override;
    void ClearCombo();
    // The list keeps its entries sorted.
    void AddComboEntry(const std::string& name);
    // Selects none, then the first entry that begins with the name (any case); an empty name selects none.
    void SelectComboEntry(const std::string& name) override;
    // Empty when none is selected.
    std::string GetComboSelection() const;
    // The list holds these names; the chosen one stays chosen while it is among them.
    void ReplaceComboEntries(const std::vector<std::string>& names);
    // Pressed states from mode and word, enabled states from the machine; reads "Lock Tilt" back.
    void UpdateButtons();
    void UpdateButtonImages();
    // Frame, motion and axis made valid for the current machine.
    void AdjustToMachine();

    // Clicks.
    void OnFrame(int frame);
    void OnMotionAndAxis(int motionAndAxis);
    void OnExternalAxis(int mode);
    void OnLockTilt();

    QAbstractButton* Button(int id) const;
    QComboBox* WorkObjects() const { return m_workObjects; }

private:
    const CMachine& currentMachine() const;
    bool allowsFrame(int frame) const;
    // The permission of a motion and axis button in the current frame; nothing when the frame is not one.
    bool allowsMotion(int frame, int motionAndAxis) const;
    void adjustFrame();
    void adjustMotion();
    void adjustAxis();
    void updateEnabled();
    QAbstractButton* addButton(int id, const QString& text, const QString& tip);

    int m_jogMode = poseJogging;
    int m_jogFlags = worldFrame | translation | axisX;
    int m_lockTilt = 1;
    int m_machineType = 1;
    CMachine_Robot m_robot;
    CMachine_Side m_side;
    CMachine_Top m_top;
    CMachine_Top_NonTracking m_topNonTracking;
    QComboBox* m_workObjects = nullptr;
    QCheckBox* m_lockTiltBox = nullptr;
};

} // namespace kelvane
