#pragma once
// The grid field of the tool bar: a step in milliseconds that the user cannot type, only spin, the step of one
// arrow growing with the value so that 10 ms and 5 s are both a few clicks away.

#include <QSpinBox>

namespace torvocolorchange {

class CGridSpinBox : public QSpinBox {
public:
    explicit CGridSpinBox(QWidget* parent = nullptr);

    // The change of one arrow click (direction +1 or -1) at the given value.
    static int StepAt(int value, int direction);

    void stepBy(int steps) override;
};

} // namespace torvocolorchange
