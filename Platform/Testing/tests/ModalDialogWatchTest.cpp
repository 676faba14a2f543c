#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using testing_support::ChildProcess;
using testing_support::TemporaryFolder;

// A test whose dialog stays open must end, failed, and say why, instead of waiting on the dialog until CTest kills
// the whole program without a word. Each scenario runs alone, so that one that hangs is killed at the bound.
TEST(ModalDialogWatch, ADialogItsAnswerLeavesOpenIsClosedAndFailsTheTest)
{
    const struct {
        const char* scenario;
        const char* said;
    } cases[] = {
        {"AnAnswerWhoseAssertionFails", "the answer to dialog Question left it open; the watch closed it"},
        {"AnAnswerThatThrows", "the answer to dialog Question threw: no control NoSuchButton"},
        {"AnUnexpectedBoxThatRefusesToCloseBeforeTheQuestion",
         "unexpected modal window Unexpected while awaiting dialog Question; the watch closed it"},
    };
    const TemporaryFolder folder;
    for (const auto& scenarioCase : cases) {
        SCOPED_TRACE(scenarioCase.scenario);
        const auto log = folder.file(std::string(scenarioCase.scenario) + ".log");
        const std::string filter = std::string("--gtest_filter=ModalDialogWatchScenario.") + scenarioCase.scenario;
        const pid_t scenario = ChildProcess::spawn(
            {"/bin/sh", "-c", "QT_QPA_PLATFORM=offscreen exec \"$0\" \"$1\" > \"$2\" 2>&1",
             KELVANE_MODAL_DIALOG_WATCH_SCENARIOS, filter, log.string()});
        ASSERT_GT(scenario, 0);
        const std::optional<int> exitCode = ChildProcess::waitForExit(scenario, std::chrono::seconds(60));
        const std::string said = TemporaryFolder::read(log);
        ASSERT_TRUE(exitCode) << "the scenario hung or crashed:\n" << said;
        EXPECT_NE(*exitCode, 0) << said;
        EXPECT_NE(said.find(scenarioCase.said), std::string::npos) << said;
        EXPECT_NE(said.find("[  FAILED  ] ModalDialogWatchScenario."), std::string::npos) << said;
    }
}

} // namespace
