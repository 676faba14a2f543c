#pragma once
// The strip across the top of the colour-change control: the routine shown, the grid step, edit or selection
// mode, snapping, grid lines, alias names, a new sequence and the wait-before-exit switch. The sequence window
// reads the mode and display state from the buttons themselves whenever it paints or handles input.

#include <QString>
#include <QStyle>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace torvocolorchange {

class CGridSpinBox;
class CTorvoColorChangeCtrl;

class CWndToolBar : public QWidget {
public:
    static constexpr int height = 34;

    // Without a control the click and change handlers do nothing.
    CWndToolBar(CTorvoColorChangeCtrl* control, QWidget* parent);

    // The name of the first routine after selecting it; empty when there is none.
    QString SelectFirstRoutine();
    // 1 after selecting the first entry equal to the name without regard to case, else 0.
    int SelectRoutine(const QString& name);
    void FillRoutines(const std::vector<QString>& names);
    QString GetSelectedRoutine() const;

    void SetButtonCheck(int state, QAbstractButton* button);
    // Written by the sequence window when it shows a routine.
    void SetGridText(double gridMilliseconds);

    int GetSnapToGrid() const { return m_bSnapToGrid; }
    bool IsShowAlias() const;
    bool IsShowGrid() const;
    bool IsEditMode() const;

    QComboBox* GetRoutineCombo() const { return m_comboRoutine; }
    CGridSpinBox* GetGridField() const { return m_editGrid; }
    QPushButton* GetShowAliasButton() const { return m_btnShowAlias; }
    QPushButton* GetSnapToGridButton() const { return m_btnSnapToGrid; }
    QPushButton* GetShowGridButton() const { return m_btnShowGrid; }
    QPushButton* GetEditModeButton() const { return m_btnEditMode; }
    QPushButton* GetSelectionModeButton() const { return m_btnSelectionMode; }
    QPushButton* GetNewSequenceButton() const { return m_btnNewSequence; }
    QCheckBox* GetWaitButton() const { return m_btnWait; }

private:
    QLabel* AddLabel(const QString& text, int gap);
    // A picture button named name, with tip (translated) as its tool tip.
    QPushButton* AddPictureButton(const char* name, const char* tip, QStyle::StandardPixmap picture, bool checkable,
                                  bool checked, int gap);
    void Place(QWidget* control, int gap, int width, int top, int controlHeight);
    void Connect();
    void OnRoutineSelChange(const QString& name);
    void OnGridChange();
    void OnEditMode();
    void OnSelectionMode();

    CTorvoColorChangeCtrl* m_control;
    int m_bSnapToGrid = 1;
    int m_right = 0;
    QLabel* m_staticRoutine;
    QComboBox* m_comboRoutine;
    QLabel* m_staticGrid;
    CGridSpinBox* m_editGrid;
    QLabel* m_staticMs;
    QPushButton* m_btnShowAlias;
    QPushButton* m_btnNewSequence;
    QPushButton* m_btnShowGrid;
    QPushButton* m_btnSnapToGrid;
    QPushButton* m_btnEditMode;
    QPushButton* m_btnSelectionMode;
    QCheckBox* m_btnWait;
};

} // namespace torvocolorchange
