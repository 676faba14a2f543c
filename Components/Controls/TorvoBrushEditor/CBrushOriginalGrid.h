#pragma once
// The "Original" sheet: the current table as it was loaded, read-only; it only copies.

#include "Components/Controls/TorvoBrushEditor/CBrushGridBase.h"

namespace torvobrush {

class CBrushOriginalGrid : public CBrushGridBase {
public:
    CBrushOriginalGrid(CBrushEditorWnd& editor, QWidget* parent);

    CBrushTable* GetTable() const override;
    CBrushTable* GetOtherTable() const override;
};

} // namespace torvobrush
