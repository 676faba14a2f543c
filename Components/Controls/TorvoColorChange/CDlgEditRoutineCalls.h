#pragma once
// The "Edit Routine Calls" dialog: the program lines that follow a signal change, edited in the program text
// control with the robot language's comments, strings, word lists and colours.

#include "Shared/Textpane3/CTextpane3.h"

#include <QDialog>

#include <string>

class QVBoxLayout;

namespace torvocolorchange {

class CDlgEditRoutineCalls : public QDialog {
public:
    explicit CDlgEditRoutineCalls(QWidget* parent = nullptr);

    // The lines, each ended by "\r\n": set by the caller, the edited text after OK.
    std::u16string m_strText;

    // -1 without showing anything when the text control cannot be created.
    int exec() override;
    void accept() override;

private:
    bool OnInitDialog();
    void SetUpTextControl();
    void SetSyntaxColors();

    kelvane::CTextpane3 m_textpane;
    QVBoxLayout* m_layout;
};

} // namespace torvocolorchange
