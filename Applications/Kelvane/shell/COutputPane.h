#pragma once
// What the four panes of the output window share: read-only text to which lines are added at the end, and
// the context menu with Copy and Clear.

#include <QPlainTextEdit>

#include <string>

namespace kelvane {

class COutputPane : public QPlainTextEdit {
public:
    explicit COutputPane(QWidget* parent = nullptr);

    // Empties the pane.
    virtual void Clear();

protected:
    // Adds text at the end; its CR LF line ends become line breaks.
    void AppendText(const std::string& text);
    void contextMenuEvent(QContextMenuEvent* event) override;
};

} // namespace kelvane
