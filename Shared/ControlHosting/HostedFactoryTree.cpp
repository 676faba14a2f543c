/*
 * Hosts the factory tree control in a dialog and turns its selection event into a plain callback.
 * Without the control the object still exists, but the sink is never connected, Selection is empty
 * and RobotFolder gives nothing.
 */
#include "Shared/ControlHosting/HostedFactoryTree.h"

#include "Shared/ControlHosting/HostedControl.h"

#include "Platform/Com/BstrPath.h"
#include "Platform/Files/FolderOfFile.h"

#include <QWidget>

namespace kvshared {

using namespace QorFactoryLib;

// hostControl fills m_tree while m_widget is being initialised, so m_tree must stay declared
// before m_widget; the other way round, its own construction would come later and lose the
// control.
HostedFactoryTree::HostedFactoryTree(QWidget* parent, std::function<void()> selectionChanged)
    : m_widget(hostControl(treeProgId, m_tree, parent))
{
    if (!m_tree)
        return;
    m_sink = ControlEventSink::connect(m_tree.get(), DIID__IFactoryTreeEvents,
                                       [changed = std::move(selectionChanged)](DISPID dispid) {
                                           if (dispid == dispid::_IFactoryTreeEvents::SelectionChanged)
                                               changed();
                                       });
    if (m_widget)
        m_widget->setMinimumWidth(220);
}

HostedFactoryTree::~HostedFactoryTree()
{
    // The control can hold its own reference to the sink, so releasing m_sink alone might leave
    // the callback connected after the dialog has gone.
    if (m_sink)
        m_sink->disconnect();
}

std::string HostedFactoryTree::Selection() const
{
    BSTR selection;
    return m_tree && SUCCEEDED(m_tree->get_Selection(&selection)) ? com::toPath(selection).string() : std::string();
}

std::optional<std::string> HostedFactoryTree::RobotFolder() const
{
    if (!m_tree)
        return std::nullopt;
    const std::string selection = Selection();
    com::ComPtr<IFactory> factory;
    int type = typeUnknown;
    // The type is asked of a factory object created for this call, not of the tree. Any other
    // node, such as one that is no robot, gives nothing.
    if (FAILED(com::InstanceCreation::create(progId, factory)) || !factory ||
        FAILED(factory->GetType(com::fromPath(selection), &type)) || type != typeRobot)
        return std::nullopt;
    return platform::GetFolderOfFile(selection);
}

} // namespace kvshared
