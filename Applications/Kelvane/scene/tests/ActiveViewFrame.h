#pragma once
// An application without a main window whose active window is one view: a pointer over the view reaches it.

#include "Applications/Kelvane/modeldoc/NoFrame.h"

class QWidget;

namespace scene_test {

class ActiveViewFrame : public kelvane::NoFrame {
public:
    const QWidget* GetActiveView() const override { return view; }

    const QWidget* view = nullptr;
};

} // namespace scene_test
