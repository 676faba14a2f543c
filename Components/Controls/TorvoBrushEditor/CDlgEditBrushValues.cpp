/*
 * Four channels up to 1000; the brush number is checked first, channel 0 last.
 */
#include "Components/Controls/TorvoBrushEditor/CDlgEditBrushValues.h"

namespace torvobrush {

CDlgEditBrushValues::CDlgEditBrushValues(QWidget* parent) : CDlgBrushValues(4, 1000.0, {-1, 1, 2, 3, 0}, parent) {}

} // namespace torvobrush
