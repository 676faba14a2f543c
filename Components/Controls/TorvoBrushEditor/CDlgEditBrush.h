#pragma once
// "Edit Brush" for the values of one brush of a 3-channel table.

#include "Components/Controls/TorvoBrushEditor/CDlgBrushValues.h"

namespace torvobrush {

class CDlgEditBrush : public CDlgBrushValues {
public:
    explicit CDlgEditBrush(QWidget* parent = nullptr);
};

} // namespace torvobrush
