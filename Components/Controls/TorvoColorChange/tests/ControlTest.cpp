// The control object: creation, its window, properties, gating and events.

#include "ControlFixture.h"

#include "Platform/Com/InstanceCreation.h"
#include "Shared/Testing/TraceFile.h"

#include <QCheckBox>
#include <QPushButton>
#include <QWidget>

#include <chrono>
#include <filesystem>

namespace colorchangecontroltest {

namespace {

using namespace std::chrono_literals;
using TORVOCOLORCHANGELib::_DTorvoColorChange;

// Gives these tests a suite name of their own and adds nothing else. All set-up comes from
// ControlFixture, and since GoogleTest builds a new fixture object for each test, no test sees
// another's registry store, folder, scripted answers or control.
class ColourChangeControl : public ControlFixture {};

// Records the control's events as "<name> <value>".
class EventRecorder : public com::ObjectRoot, public com::DispatchImpl<EventRecorder> {
public:
    // The second entry answers a query for the events' DIID with the recorder's own IDispatch, so
    // a connection point finds the sink under either id.
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        // Static, because the returned span only points at the array and must stay valid after the
        // call.
        static constexpr com::InterfaceEntry map[] = {
            com::interfaceEntry<EventRecorder, IDispatch>(),
            com::interfaceEntryFor<EventRecorder, IDispatch>(TORVOCOLORCHANGELib::DIID__DTorvoColorChangeEvents),
        };
        return map;
    }
    using Member = com::DispatchMember<EventRecorder>;
    static std::span<const Member> dispatchMembers()
    {
        // Events arrive through IDispatch by number, so the ids 1 and 2 decide which method runs;
        // the names only serve lookups by name.
        static constexpr Member members[] = {
            Member::method<&EventRecorder::ModifiedStateChanged>(u"ModifiedStateChanged", 1, u"bIsModifiedNow"),
            Member::method<&EventRecorder::UndoStateChanged>(u"UndoStateChanged", 2, u"bCanUndoNow"),
        };
        return members;
    }
    // The value is kept as the number received, not turned into a bool, so a true state is
    // recorded as "Modified -1" and the tests can tell -1 from 1.
    HRESULT ModifiedStateChanged(LONG bIsModifiedNow)
    {
        heard.push_back("Modified " + std::to_string(bIsModifiedNow));
        return S_OK;
    }
    HRESULT UndoStateChanged(LONG bCanUndoNow)
    {
        heard.push_back("Undo " + std::to_string(bCanUndoNow));
        return S_OK;
    }

    // The value the last event of that name carried; the simulator may announce a state more than once.
    std::string last(const std::string& name) const
    {
        // Searches from the newest entry back, so repeated announcements don't matter and only the
        // final state counts.
        for (auto event = heard.rbegin(); event != heard.rend(); ++event) {
            // The added space stops a name from matching a longer one that begins the same way.
            // For "Undo -1" and the name "Undo", substr(5) leaves "-1".
            if (event->starts_with(name + " "))
                return event->substr(name.size() + 1);
        }
        // No number reads "none", so an event that did not arrive fails the comparison instead of
        // passing for a state.
        return "none";
    }

    // Entries stay in order of arrival. Tests clear the list before an action so that last()
    // cannot return something heard earlier.
    std::vector<std::string> heard;
};

// A control whose servers are not registered, reporting to a trace server that writes its file.
class ControlWithoutServers : public testing::Test {
protected:
    // This fixture does not derive from ControlFixture, so it has to ask for the Qt application
    // itself before a test makes a QWidget.
    ControlWithoutServers() { application(); }

    std::string traceText() const { return m_trace.text(); }

    testing_support::TemporaryRegistryStore m_store;
    testing_support::TraceFile m_trace;
};

} // namespace

TEST_F(ControlWithoutServers, TheMissingConfigurationServerIsReportedFirstAndNoWindowIsMade)
{
    // The order of the cases matters: registrations stay in the store from one to the next, so the
    // case with nothing registered must come first. With both servers missing, the configuration
    // server is the one expected in the trace, which fixes the order of the two checks.
    const struct {
        const char* label;
        std::vector<std::string> registered;
        const char* traced;
    } cases[] = {
        {"neither server", {}, "CTorvoColorChangeCtrl::OnCreate: m_bColorChangeConfigValid == FALSE"},
        {"no editor simulator", {"libTorvoColorChangeConfig.so", "libTorvoEditor.so"},
         "CTorvoColorChangeCtrl::OnCreate: m_bEditorValid == FALSE"},
    };
    for (const auto& test : cases) {
        for (const std::string& library : test.registered)
            registerLibrary(library);
        const com::ComPtr<ControlObject> control = ControlFixture::newControl();
        // Declared after the control, so the parent widget is destroyed first in each round.
        QWidget parent;
        EXPECT_EQ(control->widget(&parent), nullptr) << test.label;
        // The trace grows over both cases, so each one looks for its own text instead of comparing
        // the whole trace.
        EXPECT_NE(traceText().find(test.traced), std::string::npos) << test.label << "\n" << traceText();
    }
}

TEST_F(ColourChangeControl, TheRegisteredControlHandsOutItsWindow)
{
    // Needed before the creation by ProgID below, which takes the registered path a host would use
    // rather than newControl().
    registerLibrary("libTorvoColorChange.so");
    com::ComPtr<_DTorvoColorChange> control;
    ASSERT_EQ(com::InstanceCreation::create(TORVOCOLORCHANGELib::progId, control), S_OK);
    com::ComPtr<IControlWidget> host;
    ASSERT_EQ(control.queryInterface(host), S_OK);
    QWidget parent;
    parent.resize(400, 300);
    QWidget* window = host->widget(&parent);
    ASSERT_NE(window, nullptr);
    // Asking again must return the window already made; a host may call this repeatedly without
    // getting a second one.
    EXPECT_EQ(host->widget(&parent), window);
    EXPECT_NE(window->findChild<QWidget*>("ColorChange"), nullptr);
    // GetIDsOfNames takes pointers to non-const characters, hence the cast on the literal.
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"ConfigureIOList")};
    DISPID found = 0;
    EXPECT_EQ(control->GetIDsOfNames(IID_NULL, names, 1, 0, &found), S_OK);
    // Late-bound callers may hold on to this number, so renumbering the member would break them
    // even though its name still resolves.
    EXPECT_EQ(found, 8);
}

TEST_F(ColourChangeControl, TheBoxSizeIsKeptBetweenTwelveAndFifty)
{
    // Each pair is the value put and the value read back. 5 and -3 rise to 12, 80 drops to 50, and
    // both limits and 33 pass unchanged.
    const std::pair<short, short> cases[] = {{5, 12}, {80, 50}, {12, 12}, {50, 50}, {33, 33}, {-3, 12}};
    short size = 0;
    EXPECT_EQ(m_control->get_nBoxSize(&size), S_OK);
    // Read before any put, so this is the starting size of a new control.
    EXPECT_EQ(size, 20);
    for (const auto& [put, stored] : cases) {
        // A size out of range is adjusted, not rejected: the put still returns S_OK, and only
        // reading it back shows the change.
        EXPECT_EQ(m_control->put_nBoxSize(put), S_OK);
        EXPECT_EQ(m_control->get_nBoxSize(&size), S_OK);
        EXPECT_EQ(size, stored) << put;
    }
}

TEST_F(ColourChangeControl, ADisabledControlRefusesEveryEditingMember)
{
    ASSERT_EQ(m_control->put_bEnabled(VARIANT_FALSE), S_OK);
    // The number is what each member yields when it refuses. New gives 0 where the others give 1,
    // so callers cannot test all of them for the same value.
    const std::pair<HRESULT (CTorvoColorChangeCtrl::*)(LONG*), LONG> members[] = {
        {&CTorvoColorChangeCtrl::New, 0},
        {&CTorvoColorChangeCtrl::Undo, 1},
        {&CTorvoColorChangeCtrl::Redo, 1},
        {&CTorvoColorChangeCtrl::ConfigureIOList, 1},
    };
    for (const auto& [member, refused] : members) {
        // Each refusal shows one message box, so one answer is queued ahead of each call.
        m_prompts.answerMessageBox(IDOK);
        EXPECT_EQ(call(member), refused);
    }
    m_prompts.answerMessageBox(IDOK);
    LONG result = -1;
    // Called apart from the table because it also takes a file name and does not fit the shared
    // member pointer type.
    EXPECT_EQ(m_control->AssignConfigurationFile(BSTR(u"x.cfg"), &result), S_OK);
    EXPECT_EQ(result, 1);
    // Four members from the table plus the assignment make five prompts, so no refusal was silent
    // or told twice.
    ASSERT_EQ(m_prompts.prompts().size(), 5u);
    for (const platform::RecordedPrompt& prompt : m_prompts.prompts()) {
        EXPECT_EQ(prompt.text, "The Color Change Editor is disabled. Editing is not allowed.");
        EXPECT_EQ(prompt.caption, "Information");
        EXPECT_EQ(prompt.icon, static_cast<UINT>(MB_ICONWARNING));
    }
    // The refused assignment must not leave "x.cfg" behind as the configuration file.
    EXPECT_EQ(m_control->GetConfigFile(), u"");
}

TEST_F(ColourChangeControl, UndoIsOfferedOnlyWhileEditingIsAllowed)
{
    m_folder.write("cc.prg", "MODULE cc\r\n  ! ColorChange Config: File=[]\r\nENDMODULE");
    ASSERT_EQ(open("cc.prg"), 1);
    // NewSequence asks for a name in a dialog, so the answer has to be waiting before the call.
    answerNewSequence({"main"});
    m_control->NewSequence();
    short canUndo = -1;
    short canRedo = -1;
    LONG result = -1;
    EXPECT_EQ(m_control->CanUndoRedo(&canUndo, &canRedo, &result), S_OK);
    // One change has been made and none undone: undo is offered, redo is not, and the result is 0
    // for success.
    EXPECT_EQ(std::make_tuple(canUndo, canRedo, result), std::make_tuple(short{1}, short{0}, LONG{0}));
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::CanUndo), 1);
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::IsModified), 1);

    // The new sequence is still there to undo; disabling the control alone must turn the answer to
    // 0.
    ASSERT_EQ(m_control->put_bEnabled(VARIANT_FALSE), S_OK);
    EXPECT_EQ(m_control->CanUndoRedo(&canUndo, &canRedo, &result), S_OK);
    EXPECT_EQ(std::make_pair(canUndo, canRedo), std::make_pair(short{0}, short{0}));
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::CanUndo), 0);
    // A null out pointer is reported through the result, -1, while the HRESULT stays S_OK. A
    // caller that checks only the HRESULT would miss it.
    EXPECT_EQ(m_control->CanUndoRedo(nullptr, &canRedo, &result), S_OK);
    EXPECT_EQ(result, -1);
}

TEST_F(ColourChangeControl, AReadOnlyFileCannotBeEdited)
{
    const std::filesystem::path file = m_folder.write("locked.prg", "MODULE locked\r\nENDMODULE");
    // Takes the write permission from owner, group and others and leaves the remaining permissions
    // as they were.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                           std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    ASSERT_EQ(open("locked.prg"), 1);
    short readOnly = 0;
    EXPECT_EQ(m_control->GetReadOnly(&readOnly), S_OK);
    // Some users, root for one, can write a file whatever its permission bits say. The control
    // then does not see it as read-only and the rest would prove nothing.
    if (readOnly == 0)
        GTEST_SKIP() << "the file system lets this user write a read-only file";
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::Undo), 1);
    // at() throws when no prompt was recorded, so a missing message fails the test instead of
    // reading past the end.
    EXPECT_EQ(m_prompts.prompts().at(0).text, "The file is Read Only. Editing is not allowed.");
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::CanUndo), 0);
}

// The host makes the text read-only when the application may not write files: the editing members refuse with the
// read-only message and the tool bar's editing buttons grey, until the host lifts it.
TEST_F(ColourChangeControl, SetReadOnlyRefusesEditsWithItsMessageAndGreysTheEditingButtons)
{
    QWidget parent;
    // The window is created before the tool bar is fetched, because the reference below is used
    // without a null check.
    ASSERT_NE(m_control->widget(&parent), nullptr);
    m_folder.write("cc.prg", "MODULE cc\r\n  ! ColorChange Config: File=[]\r\nENDMODULE");
    ASSERT_EQ(open("cc.prg"), 1);
    const torvocolorchange::CWndToolBar& bar = *m_control->GetToolBar();
    // Reads both buttons afresh on each call, so the same check serves before, during and after
    // the read-only state.
    const auto editingButtonsEnabled = [&bar] {
        return std::make_pair(bar.GetNewSequenceButton()->isEnabled(), bar.GetWaitButton()->isEnabled());
    };
    EXPECT_EQ(editingButtonsEnabled(), std::make_pair(true, true));

    ASSERT_EQ(m_control->SetReadOnly(1), S_OK);
    short readOnly = 0;
    EXPECT_EQ(m_control->GetReadOnly(&readOnly), S_OK);
    EXPECT_EQ(readOnly, 1);
    EXPECT_EQ(editingButtonsEnabled(), std::make_pair(false, false));
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::ScaleSequence), 1);
    EXPECT_EQ(messageTexts(), "The file is Read Only. Editing is not allowed.\n");

    ASSERT_EQ(m_control->SetReadOnly(0), S_OK);
    EXPECT_EQ(editingButtonsEnabled(), std::make_pair(true, true));
}

} // namespace colorchangecontroltest

namespace colorchangecontroltest {

TEST_F(ColourChangeControl, TheEditorSimulatorsEventsReachTheHostWithTheStateAfterTheChange)
{
    com::ComPtr<com::ComObject<EventRecorder>> recorder;
    ASSERT_EQ(com::ComObject<EventRecorder>::create(recorder), S_OK);
    com::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(m_control->FindConnectionPoint(TORVOCOLORCHANGELib::DIID__DTorvoColorChangeEvents, point.put()), S_OK);
    DWORD cookie = 0;
    // The cookie names this connection and is needed again for Unadvise at the end.
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(recorder.get()), &cookie), S_OK);
    m_folder.write("cc.prg", "MODULE cc\r\n  ! ColorChange Config: File=[]\r\nENDMODULE");
    ASSERT_EQ(open("cc.prg"), 1);
    // Drops whatever opening the file announced, so the checks below concern the new sequence
    // alone.
    recorder->heard.clear();
    answerNewSequence({"main"});
    m_control->NewSequence();
    // The events carry -1 for true, as VARIANT_TRUE does, whereas CanUndo and IsModified return 1
    // for the same state.
    EXPECT_EQ(recorder->last("Modified"), "-1");
    EXPECT_EQ(recorder->last("Undo"), "-1");
    recorder->heard.clear();
    EXPECT_EQ(call(&CTorvoColorChangeCtrl::Undo), 0);
    // Undoing the only change brings the text back to what was opened, so it is unmodified and
    // nothing is left to undo.
    EXPECT_EQ(recorder->last("Modified"), "0");
    EXPECT_EQ(recorder->last("Undo"), "0");
    // Ends the connection while the recorder still exists.
    point->Unadvise(cookie);
}

// Calls Invoke directly with ids 1 to 3. A missing parameter block, an argument too many and an
// unknown id each have their own error code, and only a known id with an empty block succeeds.
TEST(EditorEvents, TheSinkAnswersOnlyItsTwoEventsWithoutArguments)
{
    com::ComPtr<com::ComObject<torvocolorchange::CEditorEvents>> sink;
    ASSERT_EQ(com::ComObject<torvocolorchange::CEditorEvents>::create(sink), S_OK);
    DISPPARAMS none;
    VARIANT argument(LONG{1});
    // One positional argument and no named ones.
    DISPPARAMS one{&argument, nullptr, 1, 0};
    EXPECT_EQ(sink->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr),
              DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(sink->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(sink->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &one, nullptr, nullptr, nullptr), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(sink->Invoke(3, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
}

} // namespace colorchangecontroltest

namespace colorchangecontroltest {

TEST_F(ColourChangeControl, TheAboutBoxWithoutTheToolsServerSaysSo)
{
    // The test registers no further server, so AboutBox has to fall back to the message. It still
    // returns S_OK, which leaves the box as the only sign of the failure.
    m_prompts.answerMessageBox(IDOK);
    EXPECT_EQ(m_control->AboutBox(), S_OK);
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].text, "TorvoTool.dll not correct registered.");
    EXPECT_EQ(m_prompts.prompts()[0].caption, "Error");
    EXPECT_EQ(m_prompts.prompts()[0].icon, static_cast<UINT>(MB_ICONERROR));
}

} // namespace colorchangecontroltest
