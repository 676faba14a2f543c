/*
 * Checks the two ways showMessageOrLog can go. With a prompt service alive it asks that service
 * and passes on the chosen button; without one it writes caption and text to the error stream and
 * answers by itself.
 */
#include "Platform/Ui/MessageBoxStyle.h"
#include "Platform/Ui/MessageOrLog.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

using platform::PromptKind;
using platform::ScriptedPromptService;
using platform::showMessageOrLog;

namespace {

TEST(MessageOrLog, AServiceShowsTheMessageAndGivesTheChosenButton)
{
    // Becomes the current service by being constructed, so showMessageOrLog finds it without being
    // handed it.
    ScriptedPromptService prompts;
    prompts.answerMessageBox(IDNO);
    EXPECT_EQ(showMessageOrLog("Overwrite?", "Save", MB_YESNO | MB_ICONQUESTION), IDNO);
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].kind, PromptKind::MessageBox);
    EXPECT_EQ(prompts.prompts()[0].text, "Overwrite?");
    EXPECT_EQ(prompts.prompts()[0].caption, "Save");
    EXPECT_EQ(prompts.prompts()[0].buttons, MB_YESNO);
    EXPECT_EQ(prompts.prompts()[0].icon, MB_ICONQUESTION);
}

// Only "nobody to ask" leads to the error stream; a fault of the service itself is the caller's to see.
TEST(MessageOrLog, AnUnexpectedPromptIsNotTakenForAMissingService)
{
    ScriptedPromptService prompts;
    testing::internal::CaptureStderr();
    // The script is empty, so the service throws; the exception must pass through, and nothing may
    // be logged in its place.
    EXPECT_THROW(showMessageOrLog("text", "Error", MB_OK | MB_ICONERROR), platform::UnexpectedPrompt);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(MessageOrLog, WithoutAServiceTheMessageGoesToTheErrorStreamAndNobodyChooses)
{
    struct Case {
        UINT style;
        int answer;
    };
    // A box with OK alone answers IDOK. Where there is a choice the answer is IDCANCEL, even for
    // MB_YESNO, which has no Cancel button.
    const Case cases[] = {
        {MB_OK | MB_ICONERROR, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, IDCANCEL},
        {MB_YESNO, IDCANCEL},
        {MB_YESNOCANCEL | MB_ICONWARNING, IDCANCEL},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(platform::MessageBoxStyle(test.style).describe());
        testing::internal::CaptureStderr();
        EXPECT_EQ(showMessageOrLog("Disk full", "Error", test.style), test.answer);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Disk full\n");
    }
}

} // namespace
