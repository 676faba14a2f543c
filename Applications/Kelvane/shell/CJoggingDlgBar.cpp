/*
 * Keeps a jog mode and a jog word, shows both through checkable buttons and answers with one
 * number through GetJogMode. A click replaces its own bits of the word; then the frame, the motion
 * and the axis are moved, in that order, to something the current machine permits, and the buttons
 * are set again from the result. Index and tilt clicks change the mode alone, so the word is still
 * there when a pose button is clicked next. The work-object list stands apart: it is filled and
 * selected by name and does not touch the word.
 */
#include "Applications/Kelvane/shell/CJoggingDlgBar.h"

#include "Applications/Kelvane/shell/ScrollingBarForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvane {

namespace {

// The word's fields do not overlap, so a step can replace one with (flags & ~mask) | value and
// leave the others as they are.
constexpr int frameMask = 0xFF;
constexpr int motionMask = 0xF00;
constexpr int axisMask = 0xF000;
constexpr int motionAndAxisMask = motionMask | axisMask;

// The machines' jog permissions: world translation X, Y, Z, world rotation X, Y, Z, the same for the tool,
// then work-object translation and rotation.
constexpr int worldPermissions = 0;
// World and tool have six flags each, laid out as translation X, Y, Z and then rotation X, Y, Z.
// The tool's rotation about Y is 6 + 3 + 1 = 10.
constexpr int toolPermissions = 6;
constexpr int workObjectTranslation = 12;
// The work object has one flag for each motion, not for each axis, so code that picks an axis
// leaves this frame out.
constexpr int workObjectRotation = 13;

struct MotionButton {
    int id;
    const char* text;
    int motionAndAxis;
    const char* tip;
};

// The order is also the layout: the constructor puts three buttons in a row, so index 4 (Ry) lands
// in row 1, column 1.
constexpr MotionButton motionButtons[] = {
    {CJoggingDlgBar::idTx, "Tx", CJoggingDlgBar::translation | CJoggingDlgBar::axisX, "Translation in X"},
    {CJoggingDlgBar::idTy, "Ty", CJoggingDlgBar::translation | CJoggingDlgBar::axisY, "Translation in Y"},
    {CJoggingDlgBar::idTz, "Tz", CJoggingDlgBar::translation | CJoggingDlgBar::axisZ, "Translation in Z"},
    {CJoggingDlgBar::idRx, "Rx", CJoggingDlgBar::rotation | CJoggingDlgBar::axisX, "Rotation in X"},
    {CJoggingDlgBar::idRy, "Ry", CJoggingDlgBar::rotation | CJoggingDlgBar::axisY, "Rotation in Y"},
    {CJoggingDlgBar::idRz, "Rz", CJoggingDlgBar::rotation | CJoggingDlgBar::axisZ, "Rotation in Z"},
};

struct FrameButton {
    int id;
    const char* text;
    int frame;
    const char* tip;
};

constexpr FrameButton frameButtons[] = {
    {CJoggingDlgBar::idWorld, "W", CJoggingDlgBar::worldFrame, "World"},
    {CJoggingDlgBar::idTool, "T", CJoggingDlgBar::toolFrame, "Tool"},
    {CJoggingDlgBar::idWorkObject, "O", CJoggingDlgBar::workObjectFrame, "Workobject"},
};

// 0, 1, 2 for X, Y, Z; -1 without an axis.
int axisIndex(int flags)
{
    // X is tested first, so a word with several axis bits counts as the first of them in the order
    // X, Y, Z.
    if (flags & CJoggingDlgBar::axisX)
        return 0;
    if (flags & CJoggingDlgBar::axisY)
        return 1;
    if (flags & CJoggingDlgBar::axisZ)
        return 2;
    return -1;
}

// The inverse of axisIndex. It needs the bits of Y and Z to be the bit of X shifted left by one
// and by two.
int axisBit(int index)
{
    return CJoggingDlgBar::axisX << index;
}

QFrame* etchedLine()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

CJoggingDlgBar::CJoggingDlgBar(QWidget* parent) : QDockWidget("Jogging", parent)
{
    setObjectName(QString::number(barId));
    auto* form = new QWidget;
    form->setObjectName("151");
    auto* layout = new QVBoxLayout(form);
    auto* frames = new QHBoxLayout;
    for (const FrameButton& button : frameButtons) {
        QAbstractButton* widget = addButton(button.id, button.text, button.tip);
        // Qt emits clicked for a click but not for setChecked, so UpdateButtons can change the
        // pressed states without coming back into these handlers.
        connect(widget, &QAbstractButton::clicked, this, [this, frame = button.frame] { OnFrame(frame); });
        frames->addWidget(widget);
    }
    layout->addLayout(frames);
    layout->addWidget(etchedLine());
    m_workObjects = new QComboBox;
    m_workObjects->setObjectName(QString::number(idWorkObjects));
    m_workObjects->setToolTip("Workobject");
    layout->addWidget(m_workObjects);
    layout->addWidget(etchedLine());
    auto* motions = new QGridLayout;
    for (int index = 0; index < 6; ++index) {
        const MotionButton& button = motionButtons[index];
        QAbstractButton* widget = addButton(button.id, button.text, button.tip);
        connect(widget, &QAbstractButton::clicked, this,
                [this, motionAndAxis = button.motionAndAxis] { OnMotionAndAxis(motionAndAxis); });
        motions->addWidget(widget, index / 3, index % 3);
    }
    layout->addLayout(motions);
    QAbstractButton* index = addButton(idIndex, "Index", {});
    connect(index, &QAbstractButton::clicked, this, [this] { OnExternalAxis(indexJogging); });
    layout->addWidget(index);
    QAbstractButton* tilt = addButton(idTilt, "Tilt", {});
    connect(tilt, &QAbstractButton::clicked, this, [this] { OnExternalAxis(tiltJogging); });
    layout->addWidget(tilt);
    m_lockTiltBox = new QCheckBox("Lock Tilt");
    m_lockTiltBox->setObjectName(QString::number(idLockTilt));
    m_lockTiltBox->setChecked(m_lockTilt != 0);
    connect(m_lockTiltBox, &QCheckBox::clicked, this, &CJoggingDlgBar::OnLockTilt);
    layout->addWidget(m_lockTiltBox);
    layout->addStretch();
    setWidget(ScrollingBarForm(form));
}

// A checkable button toggles itself when clicked, before its handler runs. The handlers therefore
// end in UpdateButtons: clicking the pressed "T" releases it, and OnFrame presses it again because
// the word still names the tool frame.
QAbstractButton* CJoggingDlgBar::addButton(int id, const QString& text, const QString& tip)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::number(id));
    button->setCheckable(true);
    button->setToolTip(tip);
    return button;
}

// Searches the bar's children at any depth by object name, which the constructor sets to the
// control id. An id without a button, such as that of the combo box, gives null, and the callers
// here use the result unchecked.
QAbstractButton* CJoggingDlgBar::Button(int id) const
{
    return findChild<QAbstractButton*>(QString::number(id));
}

int CJoggingDlgBar::GetJogMode() const
{
    switch (m_jogMode) {
    case poseJogging:
        return m_jogFlags;
    case indexJogging:
        return indexAxisWord;
    case tiltJogging:
        return tiltAxisWord;
    default:
        return 0;
    }
}

// The word is adjusted before it is used, so GetJogMode may afterwards return something other than
// the flags passed in.
void CJoggingDlgBar::SetJogMode(int flags)
{
    m_jogMode = poseJogging;
    m_jogFlags = flags;
    AdjustToMachine();
    UpdateButtons();
}

void CJoggingDlgBar::SetMachineType(int machineType)
{
    m_machineType = machineType;
    AdjustToMachine();
    UpdateButtons();
}

// Types not listed here, the starting value 1 among them, are judged by the robot's permissions.
const CMachine& CJoggingDlgBar::currentMachine() const
{
    switch (m_machineType) {
    case 16:
        return m_side;
    case 256:
    case 512:
        return m_top;
    case 1024:
    case 2048:
        return m_topNonTracking;
    default:
        return m_robot;
    }
}

// A frame counts as allowed as soon as one of its permissions is set; which motion and axis that
// is gets sorted out by adjustMotion and adjustAxis.
bool CJoggingDlgBar::allowsFrame(int frame) const
{
    const CMachine& machine = currentMachine();
    switch (frame) {
    case worldFrame:
        return machine.AnyJogFlag(worldPermissions, worldPermissions + 5);
    case toolFrame:
        return machine.AnyJogFlag(toolPermissions, toolPermissions + 5);
    case workObjectFrame:
        return machine.AnyJogFlag(workObjectTranslation, workObjectRotation);
    default:
        return false;
    }
}

// Any frame other than world and work object is read as the tool, so callers check the frame
// first. For world and tool a word without an axis is refused; for the work object the axis plays
// no part.
bool CJoggingDlgBar::allowsMotion(int frame, int motionAndAxis) const
{
    const CMachine& machine = currentMachine();
    const bool rotating = (motionAndAxis & rotation) != 0;
    if (frame == workObjectFrame)
        return machine.GetJogFlag(rotating ? workObjectRotation : workObjectTranslation) != 0;
    const int first = frame == worldFrame ? worldPermissions : toolPermissions;
    const int axis = axisIndex(motionAndAxis);
    return axis >= 0 && machine.GetJogFlag(first + (rotating ? 3 : 0) + axis) != 0;
}

void CJoggingDlgBar::ShowIndexButton(bool shown)
{
    Button(idIndex)->setVisible(shown);
}

void CJoggingDlgBar::ShowTiltButtons(bool shown)
{
    Button(idTilt)->setVisible(shown);
    m_lockTiltBox->setVisible(shown);
    UpdateButtons();
}

void CJoggingDlgBar::ClearCombo()
{
    m_workObjects->clear();
    m_workObjects->setCurrentIndex(-1);
}

// Goes in behind the entries that sort before it or equal it, ignoring case: "Beta" added to
// "alpha", "Gamma" gets index 1. Names that occur twice are both kept.
void CJoggingDlgBar::AddComboEntry(const std::string& name)
{
    const QString entry = QString::fromStdString(name);
    int at = 0;
    while (at < m_workObjects->count() && m_workObjects->itemText(at).compare(entry, Qt::CaseInsensitive) <= 0)
        ++at;
    // Qt selects the first item put into an empty combo box, so no selection is restored as -1. An
    // entry inserted at or above the selected one moves it down: selected 2 with an insertion at 1
    // becomes 3.
    const int selected = m_workObjects->currentIndex();
    m_workObjects->insertItem(at, entry);
    m_workObjects->setCurrentIndex(selected < 0 ? -1 : (selected >= at ? selected + 1 : selected));
}

void CJoggingDlgBar::SelectComboEntry(const std::string& name)
{
    m_workObjects->setCurrentIndex(-1);
    if (name.empty())
        return;
    const QString prefix = QString::fromStdString(name);
    // The sorted order puts a name before its longer forms, so "wobj1" is found ahead of "wobj10"
    // when both are listed.
    for (int index = 0; index < m_workObjects->count(); ++index)
        if (m_workObjects->itemText(index).startsWith(prefix, Qt::CaseInsensitive)) {
            m_workObjects->setCurrentIndex(index);
            return;
        }
}

std::string CJoggingDlgBar::GetComboSelection() const
{
    return m_workObjects->currentIndex() < 0 ? std::string() : m_workObjects->currentText().toStdString();
}

// The selection has to be read before the list is cleared. It is looked up again by its whole name
// and exact case, so a vanished "wobj1" is not replaced by "wobj10"; findText then gives -1, which
// selects none.
void CJoggingDlgBar::ReplaceComboEntries(const std::vector<std::string>& names)
{
    const std::string chosen = GetComboSelection();
    ClearCombo();
    for (const std::string& name : names)
        AddComboEntry(name);
    if (!chosen.empty())
        m_workObjects->setCurrentIndex(
            m_workObjects->findText(QString::fromStdString(chosen), Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

void CJoggingDlgBar::UpdateButtons()
{
    const bool posing = m_jogMode == poseJogging;
    for (const FrameButton& button : frameButtons)
        Button(button.id)->setChecked(posing && (m_jogFlags & button.frame) != 0);
    // Motion and axis must both match. With rotation about X in the word, Tx shares the axis bit
    // but not the motion bit, so Rx alone is pressed.
    for (const MotionButton& button : motionButtons)
        Button(button.id)->setChecked(posing && (m_jogFlags & button.motionAndAxis) == button.motionAndAxis);
    Button(idIndex)->setChecked(m_jogMode == indexJogging);
    Button(idTilt)->setChecked(m_jogMode == tiltJogging);
    m_lockTilt = m_lockTiltBox->isChecked() ? 1 : 0;
    updateEnabled();
}

void CJoggingDlgBar::updateEnabled()
{
    for (const FrameButton& button : frameButtons)
        Button(button.id)->setEnabled(allowsFrame(button.frame));
    const int frame = m_jogFlags & frameMask;
    // Without one of the three frames there are no permissions to look up, and the motion buttons
    // keep the enabled state they had.
    if (frame != worldFrame && frame != toolFrame && frame != workObjectFrame)
        return;
    for (const MotionButton& button : motionButtons)
        Button(button.id)->setEnabled(allowsMotion(frame, button.motionAndAxis));
}

// The axis buttons carry their labels as text; there are no pictures to put on them.
void CJoggingDlgBar::UpdateButtonImages()
{
    for (const MotionButton& button : motionButtons)
        Button(button.id)->setText(button.text);
}

// The order matters: which motions are allowed depends on the frame, and which axes on frame and
// motion. If the world frame permits just translation in Z, a word of world, rotation, X first
// becomes translation; then X fails, Y fails, and Z is taken.
void CJoggingDlgBar::AdjustToMachine()
{
    adjustFrame();
    adjustMotion();
    adjustAxis();
    UpdateButtons();
}

void CJoggingDlgBar::adjustFrame()
{
    const int frame = m_jogFlags & frameMask;
    if (frame != worldFrame && frame != toolFrame && frame != workObjectFrame)
        return;
    if (allowsFrame(frame))
        return;
    // Each frame falls back to the first allowed of the other two, world before tool before work object.
    for (const int other : {worldFrame, toolFrame, workObjectFrame})
        if (other != frame && allowsFrame(other)) {
            m_jogFlags = (m_jogFlags & ~frameMask) | other;
            return;
        }
}

// A missing motion is swapped for the other one without testing it. adjustFrame has run before, so
// if the machine allows any frame, this one has at least one permission and the other motion must
// hold it. A word with neither motion gets translation.
void CJoggingDlgBar::adjustMotion()
{
    const int frame = m_jogFlags & frameMask;
    if (frame != worldFrame && frame != toolFrame && frame != workObjectFrame)
        return;
    const CMachine& machine = currentMachine();
    bool rotations = machine.GetJogFlag(workObjectRotation) != 0;
    bool translations = machine.GetJogFlag(workObjectTranslation) != 0;
    if (frame != workObjectFrame) {
        const int first = frame == worldFrame ? worldPermissions : toolPermissions;
        translations = machine.AnyJogFlag(first, first + 2);
        rotations = machine.AnyJogFlag(first + 3, first + 5);
    }
    if (m_jogFlags & rotation) {
        if (!rotations)
            m_jogFlags = (m_jogFlags & ~motionMask) | translation;
    } else if (m_jogFlags & translation) {
        if (!translations)
            m_jogFlags = (m_jogFlags & ~motionMask) | rotation;
    } else
        m_jogFlags |= translation;
}

// Runs after adjustMotion, which leaves a motion with some permitted axis if the frame has one.
// That is why the third axis can be taken untested once the first two have failed.
void CJoggingDlgBar::adjustAxis()
{
    const int frame = m_jogFlags & frameMask;
    const int axis = axisIndex(m_jogFlags);
    if ((frame != worldFrame && frame != toolFrame) || axis < 0 || allowsMotion(frame, m_jogFlags & motionAndAxisMask))
        return;
    // X falls to Y, Y to Z, Z to X when that one is allowed, else to the third; the third is not tested.
    const int motion = m_jogFlags & motionMask;
    const int next = (axis + 1) % 3;
    const int replacement = allowsMotion(frame, motion | axisBit(next)) ? next : (axis + 2) % 3;
    m_jogFlags = (m_jogFlags & ~axisMask) | axisBit(replacement);
}

void CJoggingDlgBar::OnFrame(int frame)
{
    m_jogFlags = (m_jogFlags & ~frameMask) | frame;
    m_jogMode = poseJogging;
    AdjustToMachine();
}

// Each of these buttons stands for a motion and an axis together, so both fields are replaced at
// once while the frame stays. The click also leaves index or tilt jogging.
void CJoggingDlgBar::OnMotionAndAxis(int motionAndAxis)
{
    m_jogFlags = (m_jogFlags & ~motionAndAxisMask) | motionAndAxis;
    m_jogMode = poseJogging;
    AdjustToMachine();
}

void CJoggingDlgBar::OnExternalAxis(int mode)
{
    m_jogMode = mode;
    UpdateButtons();
}

void CJoggingDlgBar::OnLockTilt()
{
    m_lockTilt = m_lockTiltBox->isChecked() ? 1 : 0;
    UpdateButtons();
}

} // namespace kelvane
