#pragma once
// The factory tree control as both factory open dialogs host it: the selected robot's folder, and a handler
// for each change of the selection.

#include "Components/Factory/QorFactory/QorFactoryInterfaces.h"

#include "Shared/ControlHosting/ControlEventSink.h"

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace kvshared {

class HostedFactoryTree {
public:
    HostedFactoryTree(QWidget* parent, std::function<void()> selectionChanged);
    ~HostedFactoryTree();
    HostedFactoryTree(const HostedFactoryTree&) = delete;
    HostedFactoryTree& operator=(const HostedFactoryTree&) = delete;

    // Null when the control is not registered.
    QorFactoryLib::IFactoryTree* tree() const { return m_tree.get(); }
    QWidget* widget() const { return m_widget; }
    // The XML file of the selected node; empty when none.
    std::string Selection() const;
    // The folder of the selected robot, ending with "/"; nothing when no robot is selected or the factory server
    // cannot tell.
    std::optional<std::string> RobotFolder() const;

private:
    com::ComPtr<QorFactoryLib::IFactoryTree> m_tree;
    com::ComPtr<com::ComObject<ControlEventSink>> m_sink;
    QWidget* m_widget = nullptr;
};

} // namespace kvshared
