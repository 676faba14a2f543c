/*
 * Sends commands along the route from the active view through its document to the application and
 * checks who ran them. A handler that runs writes its target's name into one shared log, so the
 * log shows both who ran and that nobody else did. routeCommand runs a command, CCmdUI finds its
 * state without running it, and menu actions reach both through the number in their data. The
 * application gathers the failure texts and can refuse commands. The log pointer has to be set
 * before the fixture builds the application.
 */
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CommandIds.h"
#include "Platform/App/tests/AppTestDocument.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <set>
#include <stdexcept>

namespace apptest {
namespace {

using platform::app::CCmdUI;
using platform::app::CDocument;

constexpr UINT commandOfAll = 40001;
constexpr UINT commandOfApp = 40002;
constexpr UINT commandWithoutHandler = 40003;
constexpr UINT commandPassedOn = 40004;
constexpr UINT commandDisabledByRule = 40005;
constexpr UINT commandPassedToNobody = 40006;
// This number and the next stand spelled out in the failure texts that the last test expects, so
// they change together.
constexpr UINT commandThatThrows = 40007;
constexpr UINT commandWhoseRuleThrows = 40008;

// Every target of the route handles commandOfAll and records that it did; the application also handles
// commandOfApp. The view's rule for commandPassedOn passes it on to the document's.
class RoutedView : public RecordingView {
public:
    RoutedView()
    {
        addCommand(commandOfAll, [this] { record("view"); });
        addUpdateRule(commandPassedOn, [](CCmdUI& ui) { ui.ContinueRouting(); });
        // No later target has a rule or a handler for this command, so passing it on ends with
        // nobody answering.
        addUpdateRule(commandPassedToNobody, [](CCmdUI& ui) { ui.ContinueRouting(); });
        // The application handles this command too: had the route gone on after the failure, its
        // name would stand in the log.
        addCommand(commandThatThrows, [] { throw std::runtime_error("no pane"); });
        addCommand(commandWhoseRuleThrows, [this] { record("view"); });
        addUpdateRule(commandWhoseRuleThrows, [](CCmdUI& ui) {
            // Enables before it throws, so that a test can see the failure win over what the rule
            // had already set. The int is no std::exception, so its text becomes "unknown
            // exception".
            ui.Enable(true);
            throw 42;
        });
    }
    void record(const char* who)
    {
        if (s_log)
            s_log->push_back(who);
    }
    // The targets are built without arguments, so the log reaches them through a static pointer.
    // It points into the running fixture and is null between tests.
    static inline std::vector<std::string>* s_log = nullptr;
};

class RoutedDocument : public TextDocument {
public:
    RoutedDocument()
    {
        addCommand(commandOfAll, [] { RoutedView::s_log->push_back("document"); });
        // Only sets the check and leaves the enabling alone; the command still counts as answered
        // and enabled, though no target has a handler for it.
        addUpdateRule(commandPassedOn, [](CCmdUI& ui) { ui.SetCheck(1); });
        addUpdateRule(commandDisabledByRule, [](CCmdUI& ui) { ui.Enable(false); });
    }
};

class RoutedApp : public TestApp {
public:
    RoutedApp()
    {
        addCommand(commandOfAll, [] { RoutedView::s_log->push_back("application"); });
        addCommand(commandOfApp, [] { RoutedView::s_log->push_back("application"); });
        addCommand(platform::app::ID_FILE_OPEN, [] { RoutedView::s_log->push_back("own open"); });
        addCommand(commandThatThrows, [] { RoutedView::s_log->push_back("application"); });
    }

    // Nothing is refused until a test fills the set.
    bool IsCommandRefused(UINT nID) const override { return refused.count(nID) != 0; }

    std::vector<std::string> failures;
    std::set<UINT> refused;

protected:
    // Keeps the texts in the order they were told, so that a test can compare how often a failure
    // was reported as well as its words.
    void OnCommandFailure(const std::string& text) override { failures.push_back(text); }
};

class CommandRouting : public AppFixture {
protected:
    void SetUp() override
    {
        // Comes before the base's SetUp, which already builds the application whose handlers write
        // here.
        RoutedView::s_log = &m_log;
        AppFixture::SetUp();
    }
    std::unique_ptr<TestApp> createApp() override { return std::make_unique<RoutedApp>(); }
    void TearDown() override
    {
        RoutedView::s_log = nullptr;
        AppFixture::TearDown();
    }
    CDocument* openRoutedDocument()
    {
        // The fixture's own template would build the plain document and view, which have none of
        // the commands above.
        m_app->AddDocTemplate(
            platform::app::CMultiDocTemplate::create<RoutedDocument, platform::app::CMDIChildWnd, RoutedView>(
                129, "\nText\nText\nText Files (*.txt)\n.txt"));
        return m_app->OpenDocumentFile(writeFile("a.txt", "x"));
    }

    std::vector<std::string> m_log;
};

TEST_F(CommandRouting, TheActiveViewComesFirstThenTheDocumentThenTheApplication)
{
    ASSERT_NE(openRoutedDocument(), nullptr);

    EXPECT_TRUE(m_frame->routeCommand(commandOfAll));
    EXPECT_TRUE(m_frame->routeCommand(commandOfApp));
    EXPECT_FALSE(m_frame->routeCommand(commandWithoutHandler));

    // commandOfAll leaves one entry: the view took it and the route ended there, or "document"
    // would follow. The second entry is commandOfApp, which view and document do not know and so
    // let through to the application.
    EXPECT_EQ(m_log, (std::vector<std::string>{"view", "application"}));
}

TEST_F(CommandRouting, UpdateRulesDecideAndCommandsWithoutOneAreEnabledOnlyWhenHandled)
{
    ASSERT_NE(openRoutedDocument(), nullptr);
    CCmdUI handled(commandOfApp);
    CCmdUI unhandled(commandWithoutHandler);
    CCmdUI passedOn(commandPassedOn);

    m_frame->UpdateCommand(handled);
    m_frame->UpdateCommand(unhandled);
    m_frame->UpdateCommand(passedOn);

    EXPECT_TRUE(handled.isEnabled());
    EXPECT_FALSE(unhandled.isEnabled());
    // The view's rule passes the command on, so the 1 can only come from the document's rule.
    EXPECT_EQ(passedOn.checkState(), 1);
}

// A command that its rule disables is known to the route; one that nobody knows is disabled all the same, and
// only the answer tells the two apart.
TEST_F(CommandRouting, TheUpdateTellsACommandSomeTargetKnowsFromOneNobodyKnows)
{
    ASSERT_NE(openRoutedDocument(), nullptr);
    const struct {
        UINT command;
        bool answered;
        bool enabled;
    } cases[] = {
        {commandOfApp, true, true},
        {commandDisabledByRule, true, false},
        {commandPassedOn, true, true},
        {commandPassedToNobody, false, false},
        {commandWithoutHandler, false, false},
    };
    for (const auto& test : cases) {
        CCmdUI ui(test.command);
        // DoUpdate walks the same route as a menu's update, but leaves the answer in the object,
        // where isAnswered can be asked after it.
        ui.DoUpdate(*m_frame);
        EXPECT_EQ(ui.isAnswered(), test.answered) << test.command;
        EXPECT_EQ(ui.isEnabled(), test.enabled) << test.command;
    }
}

// A command the application refuses is disabled and runs nowhere on the route, whatever a view's rule would say.
TEST_F(CommandRouting, ACommandTheApplicationRefusesIsDisabledAndRunsNowhere)
{
    ASSERT_NE(openRoutedDocument(), nullptr);
    auto& app = static_cast<RoutedApp&>(*m_app);
    // One command that view, document and application all handle, and one whose rule enables it
    // and then throws. The empty failure list at the end shows that this rule was not even asked.
    app.refused = {commandOfAll, commandWhoseRuleThrows};
    for (const UINT command : app.refused) {
        CCmdUI ui(command);
        ui.DoUpdate(*m_frame);
        EXPECT_FALSE(ui.isEnabled()) << command;
        // A refused command counts as dealt with: the route answers true though no handler ran,
        // unlike commandWithoutHandler, for which it answers false.
        EXPECT_TRUE(m_frame->routeCommand(command)) << command;
    }
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(app.failures.empty());
}

// Whether a handler runs a command is asked apart from its rule: a rule that enables a command nobody runs does
// not make it handled.
TEST_F(CommandRouting, TheHandlerSearchPassesRulesByAndFindsHandlersAlongTheRoute)
{
    ASSERT_NE(openRoutedDocument(), nullptr);
    // The middle rows matter most: commandPassedOn and commandDisabledByRule have rules but no
    // handler, so the search must answer false, even though an update finds the first of them
    // enabled.
    const struct {
        UINT command;
        bool handled;
    } cases[] = {
        {commandOfAll, true}, {commandOfApp, true}, {commandPassedOn, false}, {commandDisabledByRule, false},
        {commandWithoutHandler, false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CCmdUI(test.command).FindHandler(*m_frame), test.handled) << test.command;
    EXPECT_TRUE(m_log.empty()) << "searching runs nothing";
}

TEST_F(CommandRouting, AHandlerOfADerivedTargetReplacesItsBasesOne)
{
    // No document is open here, so the command goes straight to the application. The single log
    // entry shows that the handler added by RoutedApp runs alone for this number.
    EXPECT_TRUE(m_app->routeCommand(platform::app::ID_FILE_OPEN));

    EXPECT_EQ(m_log, std::vector<std::string>{"own open"});
}

TEST_F(CommandRouting, MenuActionsRouteTheirCommandAndFollowTheirRules)
{
    QMenu* menu = m_frame->menuBar()->addMenu("&File");
    QAction* known = menu->addAction("Known");
    known->setData(commandOfApp);
    QAction* unknown = menu->addAction("Unknown");
    unknown->setData(commandWithoutHandler);
    // The frame takes the command of an action from its data, so the numbers are set before the
    // menu is handed over.
    m_frame->addCommandMenu(menu);

    m_frame->UpdateCommandUI();
    known->trigger();

    EXPECT_TRUE(known->isEnabled());
    EXPECT_FALSE(unknown->isEnabled());
    EXPECT_EQ(m_log, std::vector<std::string>{"application"});
}

// A handler or a rule that throws would otherwise leave the Qt signal that ran it and end the program.
TEST_F(CommandRouting, AThrowingHandlerFailsAndAThrowingRuleDisablesItsCommandAndBothAreTold)
{
    ASSERT_NE(openRoutedDocument(), nullptr);
    auto& app = static_cast<RoutedApp&>(*m_app);
    QMenu* menu = m_frame->menuBar()->addMenu("&Edit");
    QAction* throwing = menu->addAction("Throwing");
    throwing->setData(commandThatThrows);
    QAction* badRule = menu->addAction("Bad rule");
    badRule->setData(commandWhoseRuleThrows);
    QAction* known = menu->addAction("Known");
    known->setData(commandOfApp);
    m_frame->addCommandMenu(menu);

    // An exception that left the action's signal would end this test here; it has to be caught on
    // the way and told as a failure.
    throwing->trigger();
    // The rule is asked three times, by two menu updates and one direct DoUpdate, yet its failure
    // is told once: a state is asked for again and again, and the text would repeat without end.
    // The handler fails twice and is told twice.
    m_frame->UpdateCommandUI();
    m_frame->UpdateCommandUI();
    // A handler that failed still counts as having handled the command, so the answer is true and
    // the application's handler is not tried.
    EXPECT_TRUE(m_frame->routeCommand(commandThatThrows));
    CCmdUI ruleUi(commandWhoseRuleThrows);
    ruleUi.DoUpdate(*m_frame);

    EXPECT_TRUE(m_log.empty()) << "a failed command runs nowhere else";
    EXPECT_FALSE(badRule->isEnabled());
    EXPECT_TRUE(known->isEnabled());
    // The failed rule counts as an answer, so the command is not taken for one that nobody knows.
    EXPECT_TRUE(ruleUi.isAnswered());
    EXPECT_FALSE(ruleUi.isEnabled());
    EXPECT_EQ(app.failures, (std::vector<std::string>{
                                "Command 40007 failed: no pane",
                                "Command 40008 disabled, its state could not be found: unknown exception",
                                "Command 40007 failed: no pane",
                            }));
}

} // namespace
} // namespace apptest
