/*
 * Shows the factory, its stations and their robots as a Qt tree and offers it as a control with a
 * FactoryRoot and a Selection. FillTree reads the names from disk and builds three levels of
 * items, with the file of a node kept on its item. Selecting a node leads through OnSelChanged to
 * selectedFile, which turns the item into a path, and then to the SelectionChanged event. The view
 * is made by widget; until then a fill does nothing and the root is just remembered.
 */
#include "Components/Factory/QorFactory/CFactoryTree.h"

#include "Components/Factory/QorFactory/FactoryTreeView.h"

#include "Platform/Com/BstrPath.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Text/VisibleText.h"
#include "Platform/Ui/MessageOrLog.h"
#include "Shared/FactoryFiles/FactoryXmlDocument.h"
#include "Shared/Language/ModuleLanguage.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidgetItemIterator>

#include <filesystem>

namespace qorfactory {

using namespace QorFactoryLib;
using kvshared::FactoryXmlDocument;

namespace {

enum Image { factoryImage, stationImage, robotImage };

// A name cut to at most maxBytes, never inside a UTF-8 character.
std::string cutOnCharacter(const std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to where that
    // character begins. For the bytes 61 C3 A9 and a limit of 2, end goes from 2 to 1 and the
    // result is 61.
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

QIcon imageOf(int image)
{
    // Indexed by the values of Image, so the two must keep the same order: stationImage is 1 and
    // gets SP_DirIcon.
    static constexpr QStyle::StandardPixmap pictures[] = {QStyle::SP_ComputerIcon, QStyle::SP_DirIcon,
                                                          QStyle::SP_DriveHDIcon};
    return QApplication::style()->standardIcon(pictures[image]);
}

// An item holds the name as its file has it, and shows it with its control characters escaped. It also holds
// its file: stations or robots may share a name, and each item stands for its own folder.
constexpr int nameRole = Qt::UserRole;
constexpr int fileRole = Qt::UserRole + 1;

void setName(QTreeWidgetItem* item, const std::string& name)
{
    item->setData(0, nameRole, QString::fromStdString(name));
    item->setText(0, QString::fromStdString(platform::VisibleText::of(name)));
}

std::string nameOf(const QTreeWidgetItem* item)
{
    return item->data(0, nameRole).toString().toStdString();
}

// The file's path as bytes: a folder's name need not be UTF-8, which a QString would not keep.
void setFile(QTreeWidgetItem* item, const std::string& file)
{
    item->setData(0, fileRole, QByteArray::fromStdString(file));
}

std::string fileOf(const QTreeWidgetItem* item)
{
    return item->data(0, fileRole).toByteArray().toStdString();
}

bool sameFile(const std::string& first, const std::string& second)
{
    std::error_code error;
    // Equal text matches without touching the disk. Otherwise equivalent finds two spellings of
    // one file, and with the error code a missing file gives false instead of an exception.
    return first == second || std::filesystem::equivalent(first, second, error);
}

std::string labelOf(const QTreeWidgetItem* item, std::size_t maxBytes)
{
    return cutOnCharacter(nameOf(item), maxBytes);
}

HRESULT putPath(BSTR* target, const std::string& path)
{
    if (!target)
        return E_POINTER;
    *target = com::fromPath(path);
    return S_OK;
}

std::string text(const char* source)
{
    return QorLanguage::ModuleLanguage::Text("QorFactory", source);
}

} // namespace

CFactoryTree::CFactoryTree() : ConnectionPointContainerImpl({DIID__IFactoryTreeEvents})
{
}

CFactoryTree::~CFactoryTree()
{
    // The handlers given to the view in widget capture this object, so the view has to let go of
    // them before the object is gone.
    if (m_ctlTree)
        m_ctlTree->detach();
}

std::span<const com::InterfaceEntry> CFactoryTree::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CFactoryTree, IFactoryTree>(),
        com::interfaceEntryVia<CFactoryTree, IDispatch, IFactoryTree>(),
        com::interfaceEntry<CFactoryTree, IConnectionPointContainer>(),
        com::interfaceEntry<CFactoryTree, ISupportErrorInfo>(),
        com::interfaceEntry<CFactoryTree, IControlWidget>(),
    };
    return map;
}

std::span<const CFactoryTree::Member> CFactoryTree::dispatchMembers()
{
    namespace id = dispid::IFactoryTree;
    static constexpr Member members[] = {
        Member::propertyGet<&CFactoryTree::get_FactoryRoot>(u"FactoryRoot", id::FactoryRoot),
        Member::propertyPut<&CFactoryTree::put_FactoryRoot>(u"FactoryRoot", id::FactoryRoot),
        Member::propertyGet<&CFactoryTree::get_Selection>(u"Selection", id::Selection),
        Member::propertyPut<&CFactoryTree::put_Selection>(u"Selection", id::Selection),
    };
    return members;
}

QWidget* CFactoryTree::widget(QWidget* parent)
{
    if (m_ctlTree)
        return m_ctlTree;
    m_ctlTree = new FactoryTreeView(parent);
    m_ctlTree->setHandlers({.selectionChanged = [this] { OnSelChanged(); },
                            .doubleClicked = [this] { fire(dispid::_IFactoryTreeEvents::OnLButtonDblClk); }});
    // A root loaded or set before the view existed is shown now, since FillTree returns at once
    // while there is no view.
    FillTree();
    return m_ctlTree;
}

HRESULT CFactoryTree::get_FactoryRoot(BSTR* pVal)
{
    return putPath(pVal, FactoryRoot());
}

HRESULT CFactoryTree::put_FactoryRoot(const BSTR& newVal)
{
    SetFactoryRoot(com::toPath(newVal).string());
    FillTree();
    return S_OK;
}

HRESULT CFactoryTree::get_Selection(BSTR* pVal)
{
    return putPath(pVal, m_strSelection);
}

HRESULT CFactoryTree::put_Selection(const BSTR& newVal)
{
    com::ComPtr<IFactory> factory;
    // Creating the factory server is a test that it is registered; nothing is called on it. The
    // test comes before the view check, so a failure is reported even when no view exists.
    if (FAILED(com::InstanceCreation::create(progId, factory)) || !factory) {
        platform::showMessageOrLog(text("QorFactory.dll or one of it's components not correctly registered."),
                                   text("Error"), MB_OK | MB_ICONERROR);
        return E_PENDING;
    }
    if (!m_ctlTree)
        return S_OK;
    const std::string path = com::toPath(newVal).string();
    if (path.empty()) {
        // An empty path stands for the factory node. There is no such node after a fill with an
        // empty root, and then the selection stays.
        if (QTreeWidgetItem* factoryItem = m_ctlTree->topLevelItem(0))
            m_ctlTree->setCurrentItem(factoryItem);
        return S_OK;
    }
    selectByFile(path);
    return S_OK;
}

// By the file, not by the name: two stations or robots of one name are two nodes. A file that does not load
// has no item, so it selects nothing.
void CFactoryTree::selectByFile(const std::string& file)
{
    for (QTreeWidgetItemIterator item(m_ctlTree); *item; ++item)
        if (sameFile(fileOf(*item), file)) {
            m_ctlTree->setCurrentItem(*item);
            m_ctlTree->setFocus();
            return;
        }
}

int CFactoryTree::FillTree()
{
    if (!m_ctlTree)
        return 0;
    // Old items go before the checks below, so an empty root, or -1 for a document that cannot be
    // created, leaves an empty tree.
    m_ctlTree->clear();
    if (FactoryRoot().empty())
        return 0;
    if (!FactoryXmlDocument::create())
        return -1;
    const std::string factoryName = _GetName(FactoryRoot() + "Factory.xml");
    auto* factoryItem = new QTreeWidgetItem;
    // A factory file without a readable name still gets a node, labelled Factory, because the
    // stations need a parent.
    setName(factoryItem, cutOnCharacter(factoryName.empty() ? "Factory" : factoryName, maxLabelBytes));
    setFile(factoryItem, FactoryRoot() + "Factory.xml");
    factoryItem->setIcon(0, imageOf(factoryImage));
    // The factory item goes into the tree before its children are added, because setExpanded has
    // no effect on an item that is not yet in a tree widget.
    m_ctlTree->insertTopLevelItem(0, factoryItem);
    for (const std::string& stationFile : StationFiles()) {
        const std::string stationName = _GetName(stationFile);
        // A station without a name is left out, and its robots with it.
        if (stationName.empty())
            continue;
        QTreeWidgetItem* stationItem = insertSorted(factoryItem, stationName, stationFile, stationImage);
        addRobots(stationItem, stationFile);
        stationItem->setExpanded(true);
    }
    factoryItem->setExpanded(true);
    m_ctlTree->setFocus();
    return 0;
}

void CFactoryTree::addRobots(QTreeWidgetItem* stationItem, const std::string& stationFile)
{
    for (const std::string& robotFile : RobotFiles(stationFile)) {
        const std::string robotName = _GetName(robotFile);
        if (!robotName.empty())
            insertSorted(stationItem, robotName, robotFile, robotImage);
    }
}

// Siblings stand in the order of their labels, without regard to case; equal labels keep the order of their
// folders.
QTreeWidgetItem* CFactoryTree::insertSorted(QTreeWidgetItem* parent, const std::string& name,
                                            const std::string& file, int image)
{
    const std::string label = cutOnCharacter(name, maxLabelBytes);
    int position = 0;
    // Steps past siblings that sort before the label or equal it. Among Alpha, beta and Gamma, a
    // new Beta passes two of them and goes in at position 2, after beta.
    while (position < parent->childCount() &&
           QString::fromStdString(nameOf(parent->child(position)))
                   .compare(QString::fromStdString(label), Qt::CaseInsensitive) <= 0)
        ++position;
    auto* item = new QTreeWidgetItem;
    setName(item, label);
    setFile(item, file);
    item->setIcon(0, imageOf(image));
    parent->insertChild(position, item);
    return item;
}

void CFactoryTree::OnSelChanged()
{
    if (FactoryRoot().empty())
        return;
    // selectedFile fills in the station and robot names to suit the level of the item, so the old
    // ones are cleared first; otherwise a robot's name would stay after its station is selected.
    m_strStation.clear();
    m_strRobot.clear();
    m_strSelection = selectedFile(m_ctlTree ? m_ctlTree->currentItem() : nullptr);
    // Sent last, so that a listener that reads Selection while handling the event gets the new
    // path.
    fire(dispid::_IFactoryTreeEvents::SelectionChanged);
}

// The item's own file, as long as it is still there: a node removed since the fill selects nothing.
std::string CFactoryTree::selectedFile(QTreeWidgetItem* item)
{
    if (!item)
        return {};
    // The number of ancestors tells the level: none for the factory, one for a station, two for a
    // robot, whose parent is then its station.
    QTreeWidgetItem* parent = item->parent();
    if (!parent)
        return FactoryRoot() + "Factory.xml";
    if (!parent->parent()) {
        m_strStation = labelOf(item, maxReadLabelBytes);
    } else {
        m_strRobot = labelOf(item, maxReadLabelBytes);
        m_strStation = labelOf(parent, maxReadLabelBytes);
    }
    const std::string file = fileOf(item);
    return FileExists(file) ? file : std::string();
}

void CFactoryTree::fire(DISPID dispid)
{
    // The events carry no arguments; a listener that wants the path asks for Selection.
    DISPPARAMS parameters{nullptr, nullptr, 0, 0};
    connectionPoint(DIID__IFactoryTreeEvents).fireInvoke(dispid, parameters, com::FiringPolicy::stopAtFirstFailure);
}

} // namespace qorfactory
