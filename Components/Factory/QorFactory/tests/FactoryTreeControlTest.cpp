// The factory tree control: its three levels, selecting a node by its file, its events and its root.

#include "Platform/Testing/BuildFolders.h"
#include "Shared/Testing/FactoryTreeFixture.h"

#include "Components/Factory/QorFactory/CFactoryTree.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Ui/IControlWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>

#include <memory>

namespace qorfactorytest {

namespace {

using namespace QorFactoryLib;

// Qt allows one application object per process, so the first call makes it and later calls do
// nothing. QApplication keeps references to argc and argv, which is why they are static too.
void application()
{
    static int argc = 1;
    static char name[] = "QorFactoryTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// Records the dispid of every event it hears.
class TreeEventSink : public com::ObjectRoot, public IDispatch {
public:
    // The sink answers for the event interface as well as for IDispatch, with the same pointer,
    // since the events are plain dispatch calls.
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        static constexpr com::InterfaceEntry map[] = {
            com::interfaceEntry<TreeEventSink, IDispatch>(),
            com::interfaceEntryFor<TreeEventSink, IDispatch>(DIID__IFactoryTreeEvents),
        };
        return map;
    }

    HRESULT GetTypeInfoCount(UINT* count) override { return *count = 0, S_OK; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        // The events have no parameters, so the dispid is all there is to record; the order of the
        // vector is the order of the events.
        heard.push_back(dispid);
        return S_OK;
    }

    std::vector<DISPID> heard;
};

class FactoryTreeControl : public FactoryTree {
protected:
    // No widget may be made before the application object exists.
    FactoryTreeControl() { application(); }
    // The view was made without a parent, so the test has to delete it. This body runs before
    // m_tree is released, so the control still exists while its window goes. If no view was made,
    // the pointer is null and the delete does nothing.
    ~FactoryTreeControl() override { delete m_view; }

    // The control made through its ProgID, shown at the plant's root, with a sink connected.
    void show()
    {
        ASSERT_EQ(com::InstanceCreation::create(treeProgId, m_tree), S_OK);
        activate();
    }

    // The order matters. The widget is asked for first, because the nodes exist only from then on;
    // the root then fills the tree, and the sink is connected last, so it hears nothing of the
    // filling. A failed ASSERT leaves only this function, not the test that called it.
    void activate()
    {
        com::ComPtr<IControlWidget> control;
        ASSERT_EQ(m_tree.queryInterface(control), S_OK);
        // The cast gives null if the control's widget is no tree, which the next line catches.
        m_view = qobject_cast<QTreeWidget*>(control->widget(nullptr));
        ASSERT_TRUE(m_view);
        m_view->resize(300, 400);
        m_view->show();
        ASSERT_EQ(m_tree->put_FactoryRoot(text(root())), S_OK);
        ASSERT_EQ(com::ComObject<TreeEventSink>::create(m_sink), S_OK);
        com::ComPtr<IConnectionPointContainer> container;
        com::ComPtr<IConnectionPoint> point;
        ASSERT_EQ(m_tree.queryInterface(container), S_OK);
        ASSERT_EQ(container->FindConnectionPoint(DIID__IFactoryTreeEvents, point.put()), S_OK);
        DWORD cookie = 0;
        ASSERT_EQ(point->Advise(static_cast<IDispatch*>(m_sink.get()), &cookie), S_OK);
    }

    std::string selection() const
    {
        BSTR value;
        EXPECT_EQ(m_tree->get_Selection(&value), S_OK);
        return value.toUtf8();
    }

    HRESULT select(const BSTR& file)
    {
        // Earlier events are dropped, so afterwards heard holds only what this selection caused.
        // The sink must exist, so activate has to come first.
        m_sink->heard.clear();
        return m_tree->put_Selection(file);
    }

    // Each item's label, indented two blanks per level, in visible order.
    std::vector<std::string> labels() const
    {
        std::vector<std::string> shown;
        // itemBelow moves to the next visible item and passes over the children of a collapsed
        // node, so a robot in the list also proves that its station is expanded. A robot has two
        // parents above it and gets four blanks.
        for (QTreeWidgetItem* item = m_view->topLevelItem(0); item; item = m_view->itemBelow(item)) {
            int depth = 0;
            for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
                ++depth;
            shown.push_back(std::string(2 * depth, ' ') + item->text(0).toStdString());
        }
        return shown;
    }

    com::ComPtr<IFactoryTree> m_tree;
    com::ComPtr<com::ComObject<TreeEventSink>> m_sink;
    QTreeWidget* m_view = nullptr;
};

// The tests compare the whole list, so a second event for the same selection fails them as well.
const std::vector<DISPID> selectionChanged{dispid::_IFactoryTreeEvents::SelectionChanged};

} // namespace

TEST_F(FactoryTreeControl, ShowsTheFactoryItsStationsAndTheirRobotsByTheirNames)
{
    // The folders R9 and R8 are in the opposite order to their names, Alpha and beta, so the
    // expected list shows sorting by name. S5 likewise comes first as Booth. S2 and S3, whose
    // files are missing or broken, get no item.
    write("S4/R9/Robot.xml", "<Robot><Name>Alpha</Name></Robot>");
    write("S4/R8/Robot.xml", "<Robot><Name>beta</Name></Robot>");
    write("S5/Station.xml", "<Station><Name>Booth</Name></Station>");
    show();
    EXPECT_EQ(labels(), (std::vector<std::string>{"Plant", "  Booth", "  Line 1", "    Robot 1", "  Line 1",
                                                  "    Alpha", "    beta"}));
}

TEST_F(FactoryTreeControl, AFactoryWithoutItsFileIsCalledFactory)
{
    std::filesystem::remove(root() + "Factory.xml");
    show();
    ASSERT_FALSE(labels().empty());
    EXPECT_EQ(labels().front(), "Factory");
}

TEST_F(FactoryTreeControl, ALongNameIsCutOnACharacterBoundary)
{
    // 254 letters and the two bytes of one more character make 256 bytes. The limit of 255 would
    // split that character, so it is dropped whole and 254 bytes remain.
    std::string name(254, 'A');
    name += "\xC3\xA4";
    write("S5/Station.xml", "<Station><Name>" + name + "</Name></Station>");
    show();
    EXPECT_EQ(labels().at(1), "  " + std::string(254, 'A'));
}

// A name that would clear a terminal, turn the line's direction or break the label is shown by its codes; the
// item still stands for the name as its file has it.
TEST_F(FactoryTreeControl, ControlCharactersOfANameAreShownEscapedAndItsItemStillSelectsItsFile)
{
    write("S5/Station.xml", "<Station><Name>Booth\x1B[2J\xE2\x80\xAE" "1</Name></Station>");
    write("S5/R1/Robot.xml", "<Robot><Name>Robot&#10;2\t</Name></Robot>");
    show();
    EXPECT_EQ(labels(), (std::vector<std::string>{"Plant", "  Booth\\x1B[2J\\u202E1", "    Robot\\x0A2\\x09",
                                                  "  Line 1", "    Robot 1", "  Line 1"}));
    // The selection goes by the file, so the escaped label plays no part in finding the item.
    const std::string robotFile = root() + "S5/R1/Robot.xml";
    EXPECT_EQ(select(text(robotFile)), S_OK);
    EXPECT_EQ(selection(), robotFile);
    EXPECT_EQ(m_view->currentItem()->text(0), "Robot\\x0A2\\x09");
}

TEST_F(FactoryTreeControl, SelectingARobotFileSelectsItsItemAndTellsTheHost)
{
    show();
    const std::string robotFile = root() + "S1/R1/Robot.xml";
    EXPECT_EQ(select(text(robotFile)), S_OK);
    EXPECT_EQ(selection(), robotFile);
    EXPECT_EQ(m_sink->heard, selectionChanged);
    EXPECT_EQ(m_view->currentItem()->text(0), "Robot 1");
}

TEST_F(FactoryTreeControl, ANullOrEmptySelectionSelectsTheFactory)
{
    show();
    for (const BSTR& nothing : {BSTR(), text("")}) {
        // The robot is selected first in each round, so that going to the factory is a real change
        // and fires its one event.
        ASSERT_EQ(select(text(root() + "S1/R1/Robot.xml")), S_OK);
        EXPECT_EQ(select(nothing), S_OK);
        EXPECT_EQ(selection(), root() + "Factory.xml");
        EXPECT_EQ(m_sink->heard, selectionChanged);
    }
}

TEST_F(FactoryTreeControl, AMissingFileSelectsNothing)
{
    show();
    ASSERT_EQ(select(text(root() + "S1/R1/Robot.xml")), S_OK);
    // A file that is not there is no error for the host: the call succeeds, the old selection
    // stays and no event is fired.
    EXPECT_EQ(select(text(root() + "S9/Robot.xml")), S_OK);
    EXPECT_EQ(selection(), root() + "S1/R1/Robot.xml");
    EXPECT_TRUE(m_sink->heard.empty());
}

TEST_F(FactoryTreeControl, TwoStationsOfOneNameAreTwoItemsThatEachSelectTheirOwnFolder)
{
    // With this robot S4 shows the same two labels as S1, so only the file behind an item can tell
    // them apart.
    write("S4/R2/Robot.xml", "<Robot><Name>Robot 1</Name></Robot>");
    show();
    ASSERT_EQ(labels(), (std::vector<std::string>{"Plant", "  Line 1", "    Robot 1", "  Line 1", "    Robot 1"}));
    QTreeWidgetItem* factory = m_view->topLevelItem(0);
    const struct {
        QTreeWidgetItem* item;
        std::string file;
    } nodes[] = {{factory->child(0), root() + "S1/Station.xml"},
                 {factory->child(0)->child(0), root() + "S1/R1/Robot.xml"},
                 {factory->child(1), root() + "S4/Station.xml"},
                 {factory->child(1)->child(0), root() + "S4/R2/Robot.xml"}};
    // The first loop goes from item to file and the second from file to item; a search by label
    // would end at the first station for both.
    for (const auto& node : nodes) {
        m_view->setCurrentItem(node.item);
        EXPECT_EQ(selection(), node.file);
    }
    for (const auto& node : nodes) {
        EXPECT_EQ(select(text(node.file)), S_OK);
        EXPECT_EQ(m_view->currentItem(), node.item) << node.file;
    }
}

TEST_F(FactoryTreeControl, ADoubleClickIsTheHostsAndDoesNotExpand)
{
    show();
    QTreeWidgetItem* station = m_view->topLevelItem(0)->child(0);
    ASSERT_TRUE(station->isExpanded());
    // Filling the tree and connecting are done, so only the events of the clicks are counted.
    m_sink->heard.clear();
    // The rectangle is in the viewport's coordinates, and the viewport is also where an item view
    // receives its mouse events.
    const QPoint point = m_view->visualItemRect(station).center();
    // This is the sequence Qt delivers for a double click. The first press selects the station and
    // gives SelectionChanged; the third event gives OnLButtonDblClk.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, point, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_view->viewport(), &event);
    }
    EXPECT_EQ(m_sink->heard, (std::vector<DISPID>{dispid::_IFactoryTreeEvents::SelectionChanged,
                                                  dispid::_IFactoryTreeEvents::OnLButtonDblClk}));
    // The station was expanded at the start, so the default handling of a double click would have
    // collapsed it.
    EXPECT_TRUE(station->isExpanded());
}

TEST_F(FactoryTreeControl, ARootWithoutTheSeparatorReadsBackWithIt)
{
    show();
    std::string folder = root();
    // Takes off the separator that root() ends with.
    folder.pop_back();
    ASSERT_EQ(m_tree->put_FactoryRoot(text(folder)), S_OK);
    BSTR stored;
    ASSERT_EQ(m_tree->get_FactoryRoot(&stored), S_OK);
    EXPECT_EQ(stored.toUtf8(), root());
    EXPECT_EQ(m_tree->get_FactoryRoot(nullptr), E_POINTER);
}

TEST_F(FactoryTreeControl, WithoutTheFactoryServerNothingIsSelected)
{
    // The control is made straight from its class and not through its ProgID.
    com::ComPtr<com::ComObject<qorfactory::CFactoryTree>> tree;
    ASSERT_EQ(com::ComObject<qorfactory::CFactoryTree>::create(tree), S_OK);
    m_tree = tree;
    activate();
    // Unregistering comes after activate, so the tree is already filled and only the factory
    // object that put_Selection needs can no longer be created.
    ASSERT_EQ(testing_support::ComponentRegistration::run(
                  {testing_support::BuildFolders::programFolder() + "/kvregsvr", "-u",
                   testing_support::BuildFolders::programFolder() + "/libQorFactory.so"}),
              0);
    m_prompts.answerMessageBox(IDOK);
    // This is the value of E_PENDING; the cast is needed because the literal does not fit a signed
    // 32-bit number.
    EXPECT_EQ(select(text(root() + "S1/R1/Robot.xml")), static_cast<HRESULT>(0x8000000A));
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].text, "QorFactory.dll or one of it's components not correctly registered.");
    EXPECT_EQ(m_prompts.prompts()[0].caption, "Error");
    // The selection failed before it reached the tree, so the host hears of no change.
    EXPECT_TRUE(m_sink->heard.empty());
}

} // namespace qorfactorytest
