#pragma once
// The control's property page "General": the box size, kept between 12 and 50, and whether the user is asked
// before interlocks are solved. Each change goes to the control at once.

#include "Components/Controls/TorvoColorChange/TorvoColorChangeInterfaces.h"

#include "Platform/Com/ComPtr.h"

#include <QWidget>

class QCheckBox;
class QSpinBox;

namespace torvocolorchange {

using TORVOCOLORCHANGELib::_DTorvoColorChange;

class CTorvoColorChangePropPage : public QWidget {
public:
    // The page holds the control for as long as it lives.
    explicit CTorvoColorChangePropPage(_DTorvoColorChange& control, QWidget* parent = nullptr);

private:
    void OnChangeBoxSize(int typed);
    void OnPromptForSolvingInterlocks(bool checked);

    com::ComPtr<_DTorvoColorChange> m_control;
    QSpinBox* m_spinBoxSize;
    QCheckBox* m_checkPromptForSolvingInterlocks;
};

} // namespace torvocolorchange
