#pragma once
// What the program documents set in the main frame's jogging bar: the buttons their machine has, the machine,
// the work object of the selected movement, and the jog word the 3D view's jog keys change.

#include <string>

namespace kelvane {

class IJoggingBar {
public:
    virtual void ShowIndexButton(bool shown) = 0;
    virtual void ShowTiltButtons(bool shown) = 0;
    virtual void SetMachineType(int machineType) = 0;
    virtual void SelectComboEntry(const std::string& name) = 0;
    virtual int GetJogMode() const = 0;
    virtual void SetJogMode(int flags) = 0;

protected:
    ~IJoggingBar() = default;
};

} // namespace kelvane
