#pragma once
// The one child window of the brush editor control, over its whole client area. It will hold the grid pane,
// the table box and the chart; for now it is their empty place. While it lives it holds the module, so the
// host can keep it after the control has gone without the library being unloaded under it.

#include <QWidget>

namespace torvobrush {

class CBrushTableSet;

class CBrushEditorWnd : public QWidget {
public:
    explicit CBrushEditorWnd(QWidget* parent);
    ~CBrushEditorWnd() override;

    // True when set is not null; the set stays the control's.
    bool SetTableSet(CBrushTableSet* set);
    // Enables or disables the window with its children.
    void Enable(bool enable);

private:
    CBrushTableSet* m_tables = nullptr;
};

} // namespace torvobrush
