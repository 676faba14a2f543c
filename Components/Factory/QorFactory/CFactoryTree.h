#pragma once
// The factory tree control: the factory, its stations and the robots of each station, labelled with the names
// their XML files hold. A host sets the factory root, selects a node by its XML file, reads the selected node's
// file and listens to SelectionChanged. The tree keeps no copy of the folders: each fill and each selection
// reads them as they are. The nodes exist once the host asked for the widget.

#include "Components/Factory/QorFactory/CFactoryBase.h"
#include "Components/Factory/QorFactory/QorFactoryInterfaces.h"

#include "Platform/Com/ConnectionPointContainerImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Com/SupportErrorInfoImpl.h"
#include "Platform/Ui/IControlWidget.h"

#include <QPointer>

#include <span>
#include <string>

class QTreeWidgetItem;

namespace qorfactory {

class FactoryTreeView;

class CFactoryTree : public com::ObjectRoot,
                     public com::DispatchImpl<CFactoryTree, QorFactoryLib::IFactoryTree>,
                     public com::ConnectionPointContainerImpl,
                     public com::SupportErrorInfoImpl<QorFactoryLib::IID_IFactoryTree>,
                     public IControlWidget,
                     public CFactoryBase {
public:
    // A label holds at most this many bytes of a name, cut on a character boundary.
    static constexpr std::size_t maxLabelBytes = 255;
    // The selected station's and robot's labels are kept with at most this many bytes.
    static constexpr std::size_t maxReadLabelBytes = 249;

    CFactoryTree();
    ~CFactoryTree();

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CFactoryTree>;
    static std::span<const Member> dispatchMembers();

    HRESULT get_FactoryRoot(BSTR* pVal) override;
    HRESULT put_FactoryRoot(const BSTR& newVal) override;
    HRESULT get_Selection(BSTR* pVal) override;
    HRESULT put_Selection(const BSTR& newVal) override;

    QWidget* widget(QWidget* parent) override;

private:
    // 0, or -1 when the document server is missing and the tree stays empty.
    int FillTree();
    void addRobots(QTreeWidgetItem* stationItem, const std::string& stationFile);
    QTreeWidgetItem* insertSorted(QTreeWidgetItem* parent, const std::string& name, const std::string& file,
                                  int image);
    void OnSelChanged();
    std::string selectedFile(QTreeWidgetItem* item);
    void selectByFile(const std::string& file);
    void fire(DISPID dispid);

    std::string m_strStation;
    std::string m_strRobot;
    std::string m_strSelection;
    QPointer<FactoryTreeView> m_ctlTree;
};

} // namespace qorfactory
