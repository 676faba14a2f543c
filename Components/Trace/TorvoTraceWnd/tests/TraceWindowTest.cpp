// The trace window control: its rows, its columns, its property and stream, in the test's own process; and a
// control created from its library that shows the lines another process reports to a real trace server.

#include "Components/Trace/TorvoTraceWnd/CTraceWindow.h"
#include "Components/Trace/TorvoTraceWnd/TraceApplicationText.h"
#include "Components/Trace/TorvoTraceWnd/TraceListWidget.h"

#include "Platform/Com/Activation.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Registry/ScopedKey.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/ServerProcess.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;
using namespace TorvoTraceWnd;
using testing_support::ChildProcess;
using testing_support::ComponentRegistration;
using torvotracewnd::CTraceWindow;
using torvotracewnd::TraceApplicationText;
using torvotracewnd::TraceListWidget;

// The server, the control's library and the client programs that the tests start are all taken
// from here.
const std::filesystem::path programFolder = testing_support::BuildFolders::programFolder();

void application()
{
    // QApplication keeps references to argc and argv, so they must live as long as it does. Being
    // static, the application is made once, however many fixtures ask for it.
    static int argc = 1;
    static char name[] = "TorvoTraceWndTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// Records the property notifications, and refuses edits when told to.
class PropertySink : public com::ObjectRoot, public IPropertyNotifySink {
public:
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        static constexpr com::InterfaceEntry map[] = {com::interfaceEntry<PropertySink, IPropertyNotifySink>()};
        return map;
    }
    HRESULT OnChanged(DISPID dispid) override
    {
        events.push_back("changed " + std::to_string(dispid));
        return S_OK;
    }
    HRESULT OnRequestEdit(DISPID dispid) override
    {
        // Recorded before the answer is given, so a refused request shows up in events too.
        events.push_back("request " + std::to_string(dispid));
        return refuse ? S_FALSE : S_OK;
    }
    std::vector<std::string> events;
    bool refuse = false;
};

QTreeWidget& listOf(QWidget* window)
{
    // Relies on the object name that TraceListWidget gives its list, and dereferences the result
    // unchecked: window must not be null and must contain such a list.
    return *window->findChild<QTreeWidget*>("traceList");
}

// Each row as "<picture>|<application>|<line>".
std::vector<std::string> rowsOf(QWidget* window)
{
    std::vector<std::string> rows;
    QTreeWidget& list = listOf(window);
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list.topLevelItem(row);
        // The number kept under pictureRole stands for the icon, which spares the tests from
        // comparing images.
        const int picture = item->data(TraceListWidget::pictureColumn, TraceListWidget::pictureRole).toInt();
        rows.push_back(std::to_string(picture) + "|" + item->text(TraceListWidget::applicationColumn).toStdString() +
                       "|" + item->text(TraceListWidget::messageColumn).toStdString());
    }
    return rows;
}

// Runs the control inside the test process with a registry store and a runtime folder of its own,
// where no trace server is registered. Lines are handed straight to the control.
class TraceWindowTest : public ::testing::Test {
protected:
    TraceWindowTest()
    {
        // Widgets and pixmaps need the application object, so it comes before anything else. The
        // members below are already set up when this body runs, so the control is created against
        // the temporary store.
        application();
        EXPECT_EQ(com::ComObject<CTraceWindow>::create(control), S_OK);
    }

    QWidget* activate()
    {
        // With no parent the test owns the widget. A second call needs window reset first: while
        // the widget exists, the control returns the same pointer, and reset would delete it and
        // keep it.
        window.reset(control->widget(nullptr));
        return window.get();
    }

    // Takes the place of the sink by calling what it would call for an event.
    void line(const char16_t* application, const char16_t* text, LONG type)
    {
        control->OnNewTraceLine(BSTR(application), BSTR(text), type);
    }

    // The order of the members matters: runtime must exist before the variable that takes its
    // path, and window, declared last, is destroyed before the control.
    testing_support::TemporaryRegistryStore store;
    testing_support::TemporaryFolder runtime;
    testing_support::ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    com::ComPtr<com::ComObject<CTraceWindow>> control;
    std::unique_ptr<QWidget> window;
};

TEST_F(TraceWindowTest, WithoutTheTraceServerANewControlIsEmptyAndSavesItsDefaults)
{
    EXPECT_FALSE(control->isConnected());
    EXPECT_EQ(rowsOf(activate()).size(), 0u);
    // Starts as the opposite of the expected value, so a getter that wrote nothing would be
    // noticed.
    VARIANT_BOOL border = VARIANT_TRUE;
    EXPECT_EQ(control->get_BorderVisible(&border), S_OK);
    EXPECT_EQ(border, VARIANT_FALSE);
    std::vector<std::uint8_t> stream;
    EXPECT_EQ(control->Save(&stream, TRUE), S_OK);
    // 10 07 is 0x0710, version 1808; D8 13 is 0x13D8, the default extent of 5080, twice; 11 is
    // VT_BOOL, and the last two bytes are false.
    EXPECT_EQ(stream, (std::vector<std::uint8_t>{0x10, 0x07, 0, 0, 0xD8, 0x13, 0, 0, 0xD8, 0x13, 0, 0, 11, 0, 0, 0}));
}

TEST_F(TraceWindowTest, RowsComeInArrivalOrderWithThePictureOfTheirType)
{
    // There is no widget yet, so this line is dropped and does not appear in expected.
    line(u"A", u"lost before activation", 0);
    QWidget* shown = activate();
    // The three known types, then values on both sides of their range, which all get the empty
    // picture 3.
    const struct {
        LONG type;
        int picture;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {99, 3}, {3, 3}, {-1, 3}};
    std::vector<std::string> expected;
    for (const auto& item : cases) {
        line(u"A", u"line", item.type);
        expected.push_back(std::to_string(item.picture) + "|A|line");
    }
    // Repeats an earlier line exactly, to show that equal lines are not merged.
    line(u"A", u"line", 2);
    expected.push_back("2|A|line");
    EXPECT_EQ(rowsOf(shown), expected);

    // A new activation starts empty.
    window.reset();
    // Deleting the widget cleared the control's QPointer, so this makes a new list instead of
    // returning the old one.
    EXPECT_EQ(rowsOf(activate()).size(), 0u);
}

TEST_F(TraceWindowTest, TheApplicationIsShownWithoutBlanksQuotesOrPathAndTheLineAsItCame)
{
    // Among the edge cases, a path ending in a backslash leaves nothing after it, a lone quote is
    // removed once and leaves an empty text, and a forward slash does not cut.
    const struct {
        const char16_t* application;
        const char* shown;
    } cases[] = {
        {u"  \"C:\\Suite\\x.exe\"  ", "x.exe"}, {u"\t Kelvane \r\n", "Kelvane"}, {u"\"quoted\"", "quoted"},
        {u"C:\\Suite\\", ""},                  {u"\"", ""},                     {u"bin/Kelvane", "bin/Kelvane"},
        {u"", ""},
    };
    for (const auto& item : cases)
        EXPECT_EQ(QString::fromStdU16String(TraceApplicationText::normalise(item.application)).toStdString(),
                  item.shown)
            << QString::fromStdU16String(item.application).toStdString();
    QWidget* shown = activate();
    // The same blanks and quotes are put round both texts: they go from the application and stay
    // in the line.
    line(u"  \"C:\\Suite\\x.exe\"  ", u"  \"as sent\"  ", 0);
    EXPECT_EQ(rowsOf(shown), (std::vector<std::string>{"0|x.exe|  \"as sent\"  "}));
}

TEST_F(TraceWindowTest, ColumnsFollowTheWidthAboveOneHundredAndALeftClickSelectsNothing)
{
    QWidget* shown = activate();
    // At 100 resizeEvent returns before it touches the columns, so the first case still finds the
    // constructor's widths.
    shown->resize(100, 200);
    shown->show();
    QTreeWidget& list = listOf(shown);
    // The order counts, as a narrow width keeps whatever came before it: 100 keeps the initial 150
    // and 500, while 60 keeps the 150 and 829 set at 1000. At 101, the application gets 80 / 4 =
    // 20 and the message the remaining 60.
    const struct {
        int width;
        int application;
        int message;
    } cases[] = {{100, 150, 500}, {101, 20, 60}, {1000, 150, 829}, {60, 150, 829}};
    for (const auto& item : cases) {
        shown->resize(item.width, 200);
        QApplication::processEvents();
        EXPECT_EQ(list.columnWidth(TraceListWidget::applicationColumn), item.application) << item.width;
        EXPECT_EQ(list.columnWidth(TraceListWidget::messageColumn), item.message) << item.width;
        EXPECT_EQ(list.columnWidth(TraceListWidget::pictureColumn), 21);
        EXPECT_EQ(list.geometry(), QRect(0, 0, item.width, 200));
    }

    shown->resize(400, 200);
    line(u"A", u"first", 0);
    line(u"A", u"second", 1);
    QApplication::processEvents();
    const QPoint onSecondRow = list.visualItemRect(list.topLevelItem(1)).center();
    QMouseEvent press(QEvent::MouseButtonPress, onSecondRow, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Sent to the viewport, where the widget's event filter is installed; sent to the list it
    // would bypass the filter.
    QApplication::sendEvent(list.viewport(), &press);
    EXPECT_TRUE(list.selectedItems().isEmpty());
    // The same point with the right button does select the row, which shows that the position was
    // good and that the filter kept the left press away.
    QMouseEvent rightPress(QEvent::MouseButtonPress, onSecondRow, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &rightPress);
    EXPECT_EQ(list.selectedItems().size(), 1);
}

TEST_F(TraceWindowTest, BorderVisibleAsksItsSinksAndTravelsInTheStream)
{
    com::ComPtr<com::ComObject<PropertySink>> sink;
    com::ComObject<PropertySink>::create(sink);
    com::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(control->FindConnectionPoint(IID_IPropertyNotifySink, point.put()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IPropertyNotifySink*>(sink.get()), &cookie), S_OK);

    // A refused put must leave the control unmodified, hence the check of IsDirty after it.
    sink->refuse = true;
    EXPECT_EQ(control->put_BorderVisible(VARIANT_TRUE), S_FALSE);
    EXPECT_EQ(control->IsDirty(), S_FALSE);
    sink->refuse = false;
    // Puts 1 instead of VARIANT_TRUE, to show that the getter and the stream both turn it into the
    // standard value.
    EXPECT_EQ(control->put_BorderVisible(1), S_OK);
    VARIANT_BOOL border = 0;
    control->get_BorderVisible(&border);
    EXPECT_EQ(border, VARIANT_TRUE);
    // The first request stands alone because it was refused; the second is followed by its change.
    EXPECT_EQ(sink->events, (std::vector<std::string>{"request -519", "request -519", "changed -519"}));
    std::vector<std::uint8_t> stream;
    control->Save(&stream, TRUE);
    EXPECT_EQ(stream[14], 0xFF);
    EXPECT_EQ(stream[15], 0xFF);

    com::ComPtr<com::ComObject<CTraceWindow>> loaded;
    com::ComObject<CTraceWindow>::create(loaded);
    // This control has no property sinks, so nothing can refuse the loaded value.
    EXPECT_EQ(loaded->Load(stream), S_OK);
    loaded->get_BorderVisible(&border);
    EXPECT_EQ(border, VARIANT_TRUE);
    std::vector<std::uint8_t> newer = stream;
    // Raises the version from 0x0710 to 0x0711, that is from 1808 to 1809, one more than Load
    // accepts.
    newer[0] = 0x11;
    EXPECT_EQ(loaded->Load(newer), E_FAIL);
    // Ten bytes hold an acceptable version but fall short of the 16 that the layout takes.
    EXPECT_EQ(loaded->Load(std::vector<std::uint8_t>(stream.begin(), stream.begin() + 10)), E_FAIL);
    EXPECT_EQ(control->get_BorderVisible(nullptr), E_POINTER);
}

// Registers the real trace server and the control's library for each test, then lets COM
// activation find them. The environment variables are members, so they are set before the
// constructor's body starts the first child process.
class TraceWindowServerTest : public ::testing::Test {
protected:
    TraceWindowServerTest()
    {
        application();
        EXPECT_EQ(ChildProcess::run({(programFolder / "TorvoTrace").string(), "-RegServer"}), 0);
        const std::string library = (programFolder / "libTorvoTraceWnd.so").string();
        EXPECT_EQ(ComponentRegistration::run({(programFolder / "kvregsvr").string(), library}), 0);
    }
    // A destructor's body runs before the members are destroyed, so the server is killed while its
    // folders and the registry store still exist.
    ~TraceWindowServerTest() override { testing_support::ServerProcess::kill(programFolder / "TorvoTrace"); }

    testing_support::TemporaryRegistryStore store;
    testing_support::TemporaryFolder runtime;
    testing_support::TemporaryFolder state;
    testing_support::ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    testing_support::ScopedEnvironmentVariable stateVariable{"XDG_STATE_HOME", state.path().c_str()};
};

TEST_F(TraceWindowServerTest, AControlFromItsLibraryShowsTheLinesAnotherProcessReports)
{
    com::ComPtr<IControlWidget> control;
    // Asks for IControlWidget, as a host would, so the test depends on the registration and not on
    // the class itself.
    ASSERT_EQ(CoCreateInstance(CLSID_CTraceWindow, nullptr, CLSCTX_INPROC_SERVER, IID_IControlWidget,
                               control.putVoid()),
              S_OK);
    std::unique_ptr<QWidget> window(control->widget(nullptr));
    const pid_t client =
        ChildProcess::spawn({(programFolder / "TorvoTraceTestClient").string(), "trace", "first", "3"});
    const bool shown = ChildProcess::waitUntil(
        [&] {
            // The window's thread has to process events while it waits; blocked, it could not take
            // in the reported lines.
            QApplication::processEvents();
            return rowsOf(window.get()).size() >= 3;
        },
        60s);
    // Comes before the assertion on shown, which would leave the test at once, so that the client
    // is waited for even when no rows came.
    EXPECT_EQ(ChildProcess::waitForExit(client), 0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(rowsOf(window.get()), (std::vector<std::string>{"2|TorvoTraceTestClient|first 1",
                                                              "2|TorvoTraceTestClient|first 2",
                                                              "2|TorvoTraceTestClient|first 3"}));

    // Released by its host, the control leaves the server: later lines reach nobody and hold nobody up.
    control.reset();
    // An exit code of 0 shows that the client was not held up by the control that has left.
    EXPECT_EQ(ChildProcess::run({(programFolder / "TorvoTraceTestClient").string(), "trace", "later", "2"}), 0);
    QApplication::processEvents();
    // The widget belongs to the test and outlives the control, so the first three rows are still
    // there to count.
    EXPECT_EQ(rowsOf(window.get()).size(), 3u);
}

// The trace server ends while the control listens (killed, or cut off from a window whose process stopped reading):
// the control says so in a row of its own, and lets go of the connection.
TEST_F(TraceWindowServerTest, AControlWhoseTraceServerHasGoneShowsIt)
{
    // Created directly instead of through its library, because isConnected belongs to the class
    // and to no interface.
    com::ComPtr<com::ComObject<CTraceWindow>> control;
    ASSERT_EQ(com::ComObject<CTraceWindow>::create(control), S_OK);
    ASSERT_TRUE(control->isConnected());
    std::unique_ptr<QWidget> window(control->widget(nullptr));
    // The server gets no chance to say goodbye, so the row can come only from the control's watch
    // on the connection.
    testing_support::ServerProcess::kill(programFolder / "TorvoTrace");
    const bool shown = ChildProcess::waitUntil(
        [&] {
            QApplication::processEvents();
            return !rowsOf(window.get()).empty();
        },
        60s);
    ASSERT_TRUE(shown);
    // Picture 1 is the warning that connectionGone reports. The row goes straight to the list,
    // without the trimming that a server's line gets.
    EXPECT_EQ(rowsOf(window.get()), (std::vector<std::string>{"1|TorvoTraceWnd|" +
                                                              QString::fromStdU16String(CTraceWindow::connectionGoneText)
                                                                  .toStdString()}));
    EXPECT_FALSE(control->isConnected());
}

// The fixture has already done the registering; this test only reads back what was written.
TEST_F(TraceWindowServerTest, RegistrationWritesTheControlEntriesAndTheAppId)
{
    const std::u16string classKey = u"CLSID\\{0AB648BB-C755-4175-82AE-59AAC81CF4B1}";
    // The AppID entries are checked from both sides: the class and the DLL name each refer to the
    // identifier, and the identifier's own key carries the name.
    const struct {
        std::u16string key;
        std::u16string value;
        const char16_t* expected;
    } cases[] = {
        {u"TorvoTraceWnd.TraceWindow\\CurVer", u"", u"TorvoTraceWnd.TraceWindow.1"},
        {classKey, u"", u"CTraceWindow Object"},
        {classKey + u"\\MiscStatus\\1", u"", u"131473"},
        {classKey + u"\\InprocServer32", u"ThreadingModel", u"Apartment"},
        {classKey, u"AppID", u"{59888EC3-3BBB-4D2C-B35C-A72FACFF74FB}"},
        {u"AppID\\{59888EC3-3BBB-4D2C-B35C-A72FACFF74FB}", u"", u"TorvoTraceWnd"},
        {u"AppID\\TorvoTraceWnd.DLL", u"AppID", u"{59888EC3-3BBB-4D2C-B35C-A72FACFF74FB}"},
    };
    for (const auto& item : cases)
        EXPECT_EQ(com::RegistryText::read(HKEY_CLASSES_ROOT, item.key, item.value), item.expected)
            << QString::fromStdU16String(item.key).toStdString();
    const auto keyExists = [](const std::u16string& key) {
        platform::ScopedKey opened;
        return RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, opened.put()) == ERROR_SUCCESS;
    };
    EXPECT_TRUE(keyExists(classKey + u"\\Control"));
    // The class entry sets programmable to false, so this key must be absent, while Control
    // follows from the control registration it carries.
    EXPECT_FALSE(keyExists(classKey + u"\\Programmable"));
    EXPECT_FALSE(keyExists(classKey + u"\\Insertable"));
}

} // namespace
