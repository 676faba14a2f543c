#pragma once
// The window of the factory tree control: the factory, its stations and their robots. A double click is the
// host's to handle and neither expands nor collapses a node; the press before it selects as usual.

#include <QTreeWidget>

#include <functional>

namespace qorfactory {

class FactoryTreeView : public QTreeWidget {
public:
    struct Handlers {
        std::function<void()> selectionChanged;
        std::function<void()> doubleClicked;
    };

    explicit FactoryTreeView(QWidget* parent);

    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    // The owner is gone: nothing is told any more.
    void detach() { m_handlers = {}; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Handlers m_handlers;
};

} // namespace qorfactory
