#pragma once
// "Edit Brush" for the values of one brush of a 4-channel table.

#include "Components/Controls/TorvoBrushEditor/CDlgBrushValues.h"

namespace torvobrush {

class CDlgEditBrushValues : public CDlgBrushValues {
public:
    explicit CDlgEditBrushValues(QWidget* parent = nullptr);
};

} // namespace torvobrush
