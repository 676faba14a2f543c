#pragma once
// The position of a colour-change instruction (SetCCStart, ProceedCC or MoveCCPos) along the conveyor, in
// whole millimetres. The marker follows every change at once; Cancel puts the instruction back where it was.

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QSpinBox;

namespace kelvane {

class CInventorLomarDocument;
class CLomar_SetCCStart;

class CDlgCCStart : public QDialog {
public:
    static constexpr int minStepIndex = 1;
    static constexpr int maxStepIndex = 7;
    static constexpr int positionLimit = 10000;

    // An empty caption keeps "CC Start Position". The document holds the instruction; both outlive the dialog.
    CDlgCCStart(CInventorLomarDocument& document, CLomar_SetCCStart& instruction, const std::string& caption,
                QWidget* parent = nullptr);

    // The step of an index 1..7: 1, 5, 10, 50, 100, 500, 1000 millimetres.
    static int StepOfIndex(int index);
    void OnFaster();
    void OnSlower();
    // The instruction's line written again, so that the views follow.
    void accept() override;
    // The distance the instruction had, and its marker there again.
    void reject() override;

    int GetStepIndex() const { return m_nStepIndex; }
    int GetPosition() const;

    QPushButton* m_pSlower;
    QLabel* m_pStepText;
    QPushButton* m_pFaster;
    QSpinBox* m_pPosition;

private:
    void updateStep();
    void moveInstruction(int position);

    CInventorLomarDocument& m_document;
    CLomar_SetCCStart& m_instruction;
    double m_dOriginalDistance;
    int m_nStepIndex = 5;
    bool m_bReady = false;
};

} // namespace kelvane
