/*
 * Builds the tool bar from left to right and passes the user's clicks and edits on to the control
 * and its sequence window. The constructor creates the fields in the order in which they appear,
 * because Place puts each one after the right edge kept in m_right, and calls Connect last, once
 * the fields exist. Handlers that reach the control test m_control first, as it may be null.
 * Snapping is copied into m_bSnapToGrid on a click, while the other display and mode states are
 * read from the buttons.
 */
#include "Components/Controls/TorvoColorChange/CWndToolBar.h"

#include "Components/Controls/TorvoColorChange/CGridSpinBox.h"
#include "Components/Controls/TorvoColorChange/CTorvoColorChangeCtrl.h"

#include "Shared/Language/ModuleLanguage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace torvocolorchange {

namespace {

constexpr int controlTop = 4;
constexpr int controlHeight = 22;
constexpr int buttonWidth = 22;

// The English source text is the key of the translation, so changing a text here also changes what
// is looked up.
QString toolBarText(const char* source)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text("CWndToolBar", source));
}

} // namespace

CWndToolBar::CWndToolBar(CTorvoColorChangeCtrl* control, QWidget* parent)
    : QWidget(parent),
      m_control(control)
{
    setObjectName("ToolBar");
    setFixedHeight(height);
    // The view that holds the control leaves its background unpainted, so the bar paints its own.
    setAutoFillBackground(true);
    m_staticRoutine = AddLabel(toolBarText("Routine:"), 2);
    m_comboRoutine = new QComboBox(this);
    m_comboRoutine->setObjectName("Routine");
    m_comboRoutine->setToolTip(toolBarText("Selects a color change sequence for editing"));
    Place(m_comboRoutine, 5, 150, 0, controlHeight);
    m_staticGrid = AddLabel(toolBarText("Grid:"), 10);
    m_editGrid = new CGridSpinBox(this);
    m_editGrid->setObjectName("Grid");
    m_editGrid->setToolTip(toolBarText("Sets the scale of the view"));
    Place(m_editGrid, 5, 50 + 5 + 25, 0, 26);
    m_staticMs = AddLabel(toolBarText("ms"), 5);
    m_btnShowAlias = AddPictureButton("ShowAlias", "Display alias names instead of IO names.",
                                      QStyle::SP_FileDialogDetailedView, true, true, 10);
    m_btnNewSequence = AddPictureButton("NewSequence", "Creates a new color change sequence", QStyle::SP_FileIcon,
                                        false, false, 10);
    m_btnShowGrid =
        AddPictureButton("ShowGrid", "Display/ hide grid", QStyle::SP_FileDialogListView, true, true, 10);
    m_btnSnapToGrid = AddPictureButton("Snap2Grid", "Snap to grid", QStyle::SP_DialogApplyButton, true, true, 2);
    // Edit mode starts checked and selection mode unchecked; OnEditMode and OnSelectionMode keep
    // exactly one of the two checked after a click.
    m_btnEditMode =
        AddPictureButton("EditMode", "Switches to edit mode", QStyle::SP_FileDialogContentsView, true, true, 5);
    m_btnSelectionMode =
        AddPictureButton("SelectionMode", "Switches to selection mode", QStyle::SP_ArrowRight, true, false, 2);
    m_btnWait = new QCheckBox(toolBarText("Wait before exit"), this);
    m_btnWait->setObjectName("WaitBeforeExit");
    m_btnWait->setToolTip(toolBarText("Wait until the last signal was set before quitting the routine"));
    // The measured text gets one button width more, as room for the box beside it.
    Place(m_btnWait, 10, buttonWidth + fontMetrics().horizontalAdvance(m_btnWait->text()), controlTop,
          controlHeight);
    // By now m_right is the right edge of the last field, so a longer translation also raises the
    // minimum width.
    setMinimumWidth(m_right + 2);
    Connect();
}

// The width follows the translated text, so a longer label pushes the later fields to the right.
QLabel* CWndToolBar::AddLabel(const QString& text, int gap)
{
    auto* label = new QLabel(text, this);
    Place(label, gap, fontMetrics().horizontalAdvance(text) + 2, controlTop, controlHeight);
    return label;
}

// The name stays untranslated, since the buttons are looked up by it; the tip is translated here,
// so callers pass the source text.
QPushButton* CWndToolBar::AddPictureButton(const char* name, const char* tip, QStyle::StandardPixmap picture,
                                           bool checkable, bool checked, int gap)
{
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    button->setToolTip(toolBarText(tip));
    button->setIcon(style()->standardIcon(picture));
    button->setCheckable(checkable);
    button->setChecked(checked);
    Place(button, gap, buttonWidth, controlTop, controlHeight);
    return button;
}

// Each control starts the gap after the right edge of the one before.
void CWndToolBar::Place(QWidget* control, int gap, int width, int top, int controlHeight)
{
    control->setGeometry(m_right + gap, top, width, controlHeight);
    m_right += gap + width;
}

void CWndToolBar::Connect()
{
    // textActivated reports the user's choice but not setCurrentIndex, so SelectRoutine and
    // SelectFirstRoutine do not come back through OnRoutineSelChange.
    connect(m_comboRoutine, &QComboBox::textActivated, this, &CWndToolBar::OnRoutineSelChange);
    connect(m_editGrid, &QSpinBox::textChanged, this, &CWndToolBar::OnGridChange);
    connect(m_btnEditMode, &QPushButton::clicked, this, &CWndToolBar::OnEditMode);
    connect(m_btnSelectionMode, &QPushButton::clicked, this, &CWndToolBar::OnSelectionMode);
    connect(m_btnSnapToGrid, &QPushButton::clicked, this,
            [this] { m_bSnapToGrid = m_btnSnapToGrid->isChecked() ? 1 : 0; });
    connect(m_btnShowGrid, &QPushButton::clicked, this, [this] {
        if (m_control)
            m_control->GetSequenceWindow().Invalidate();
    });
    // Switching alias names repaints the parent widget as well as the sequence window; switching
    // the grid lines repaints the sequence window alone.
    connect(m_btnShowAlias, &QPushButton::clicked, this, [this] {
        if (parentWidget())
            parentWidget()->update();
        if (m_control)
            m_control->GetSequenceWindow().Invalidate();
    });
    connect(m_btnNewSequence, &QPushButton::clicked, this, [this] {
        if (m_control)
            m_control->NewSequence();
    });
    connect(m_btnWait, &QCheckBox::clicked, this, [this] {
        if (m_control)
            m_control->SetWaitBeforeExit(m_btnWait->isChecked() ? 1 : 0);
    });
}

QString CWndToolBar::SelectFirstRoutine()
{
    if (m_comboRoutine->count() == 0)
        return {};
    m_comboRoutine->setCurrentIndex(0);
    return m_comboRoutine->currentText();
}

int CWndToolBar::SelectRoutine(const QString& name)
{
    // MatchFixedString compares whole texts without regard to case; with no match the selection
    // stays as it was.
    const int index = m_comboRoutine->findText(name, Qt::MatchFixedString);
    if (index < 0)
        return 0;
    m_comboRoutine->setCurrentIndex(index);
    return 1;
}

void CWndToolBar::FillRoutines(const std::vector<QString>& names)
{
    // Clearing and refilling would otherwise signal index changes for a list that is still
    // incomplete.
    const QSignalBlocker quiet(m_comboRoutine);
    m_comboRoutine->clear();
    for (const QString& name : names)
        m_comboRoutine->addItem(name);
    // The first item added to an empty combo box becomes current, so the selection is taken off
    // again and GetSelectedRoutine answers an empty text.
    m_comboRoutine->setCurrentIndex(-1);
}

QString CWndToolBar::GetSelectedRoutine() const
{
    return m_comboRoutine->currentText();
}

void CWndToolBar::SetButtonCheck(int state, QAbstractButton* button)
{
    // setChecked raises no clicked signal, so the handlers set up in Connect do not run for a
    // state set here.
    button->setChecked(state != 0);
}

void CWndToolBar::SetGridText(double gridMilliseconds)
{
    // The field holds whole milliseconds: 12.4 is shown as 12. A changed value raises textChanged,
    // which leads on to OnGridChange.
    m_editGrid->setValue(qRound(gridMilliseconds));
}

bool CWndToolBar::IsShowAlias() const
{
    return m_btnShowAlias->isChecked();
}

bool CWndToolBar::IsShowGrid() const
{
    return m_btnShowGrid->isChecked();
}

bool CWndToolBar::IsEditMode() const
{
    return m_btnEditMode->isChecked();
}

void CWndToolBar::OnRoutineSelChange(const QString& name)
{
    if (m_control && !name.isEmpty())
        m_control->ShowRoutineFromToolBar(name.toStdU16String());
}

void CWndToolBar::OnGridChange()
{
    if (m_control)
        m_control->GetSequenceWindow().SetGrid(m_editGrid->value());
}

void CWndToolBar::OnEditMode()
{
    // A click has already toggled the button, so clicking the active mode would leave both
    // unchecked without this line.
    m_btnEditMode->setChecked(true);
    m_btnSelectionMode->setChecked(false);
}

void CWndToolBar::OnSelectionMode()
{
    m_btnEditMode->setChecked(false);
    m_btnSelectionMode->setChecked(true);
}

} // namespace torvocolorchange
