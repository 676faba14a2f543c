#pragma once
// The options sheet's point name page: how new robtargets are named, with a sample of the name.

#include "Applications/Kelvane/shell/COptionsPage.h"

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kelvane {

class CDlgPointNameFormat : public COptionsPage {
public:
    CDlgPointNameFormat();

    void LoadControls() override;
    bool SaveControls() override;
    // Prefix 1, "MyRoutine" when the routine is part of the name, prefix 2, "1", the postfix.
    std::string SampleText() const;

    std::string m_strPrefix1;
    std::string m_strPrefix2;
    std::string m_strPostfix;
    int m_nRoutine = 0;

private:
    void takeControls();

    QLineEdit* m_prefix1;
    QLineEdit* m_prefix2;
    QLineEdit* m_postfix;
    QCheckBox* m_routine;
    QLabel* m_sample;
};

} // namespace kelvane
