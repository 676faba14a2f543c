/*
 * Three channels up to 100, checked second, first, third, then the brush number.
 */
#include "Components/Controls/TorvoBrushEditor/CDlgEditBrush.h"

namespace torvobrush {

CDlgEditBrush::CDlgEditBrush(QWidget* parent) : CDlgBrushValues(3, 100.0, {1, 0, 2, -1}, parent) {}

} // namespace torvobrush
