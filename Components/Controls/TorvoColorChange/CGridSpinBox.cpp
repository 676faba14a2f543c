#include "Components/Controls/TorvoColorChange/CGridSpinBox.h"

#include <QLineEdit>

namespace torvocolorchange {

CGridSpinBox::CGridSpinBox(QWidget* parent)
    : QSpinBox(parent)
{
    setRange(10, 5000);
    setValue(500);
    setGroupSeparatorShown(false);
    // Only the text is read-only: a read-only spin box would refuse its arrows as well.
    lineEdit()->setReadOnly(true);
}

// Downwards a boundary value takes the smaller step, so the values going down are those going up.
int CGridSpinBox::StepAt(int value, int direction)
{
    const bool down = direction < 0;
    if (value < 50 || (value == 50 && down))
        return direction * 10;
    if (value < 500 || (value == 500 && down))
        return direction * 50;
    if (value < 1000 || (value == 1000 && down))
        return direction * 100;
    return direction * 500;
}

void CGridSpinBox::stepBy(int steps)
{
    const int direction = steps < 0 ? -1 : 1;
    for (int step = 0; step != steps; step += direction) {
        const int before = value();
        setValue(before + StepAt(before, direction));
        if (value() == before)
            break;
    }
}

} // namespace torvocolorchange
