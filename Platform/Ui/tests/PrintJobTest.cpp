/*
 * Runs print jobs into PDF files, with the print dialog and the message boxes answered by a
 * script. PrintJob::ask takes the scripted path, canWrite tells whether the target can be written,
 * and reportWritten tells the user what became of it. The tests read the last recorded prompt to
 * check the wording and look at the disk to check what was left there.
 */
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Ui/PrintJob.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Platform/Ui/tests/TestApplication.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using platform::PrintJob;
using platform_test::application;

namespace {

class PrintJobs : public testing::Test {
protected:
    void SetUp() override { application(); }

    // Declared before the service and so destroyed after it: the service first puts back the
    // folder that was current, then the temporary one goes.
    testing_support::TemporaryFolder m_folder;
    platform::ScriptedPromptService m_prompts;
};

// A PDF that cannot be written says why before anything is drawn, and leaves nothing behind.
TEST_F(PrintJobs, APdfThatCannotBeWrittenGivesItsReason)
{
    // A plain file used as a folder in a path makes the system answer "Not a directory".
    const std::string aFile = m_folder.file("a file").string();
    m_folder.write("a file", "text");
    const std::filesystem::path readOnly = m_folder.file("read only");
    std::filesystem::create_directory(readOnly);
    ::chmod(readOnly.c_str(), 0555);
    const struct {
        const char* label;
        std::string pdf;
        const char* reason;
        bool skipped;
    } cases[] = {
        {"missing folder", m_folder.file("gone/out.pdf").string(), "No such file or directory", false},
        {"file for a folder", aFile + "/out.pdf", "Not a directory", false},
        // Nothing is read-only to the administrator.
        {"read-only folder", (readOnly / "out.pdf").string(), "Permission denied", ::geteuid() == 0},
    };
    for (const auto& test : cases) {
        if (test.skipped)
            continue;
        SCOPED_TRACE(test.label);
        // Each job uses up two answers: the path for the print dialog and OK for the message box
        // with the reason.
        m_prompts.answerPrintDialog(test.pdf);
        m_prompts.answerMessageBox(IDOK);
        std::optional<PrintJob> job = PrintJob::ask("DOOR.PRG");
        // A job comes back even for a target that cannot be written; an empty result would be a
        // cancelled dialog.
        ASSERT_TRUE(job);
        EXPECT_FALSE(job->canWrite());
        EXPECT_EQ(m_prompts.prompts().back().text,
                  "The PDF file \"" + test.pdf + "\" cannot be written: " + test.reason + ".");
        EXPECT_FALSE(std::filesystem::exists(test.pdf));
    }
    ::chmod(readOnly.c_str(), 0755);
    EXPECT_TRUE(m_prompts.faults().empty());
}

TEST_F(PrintJobs, AWrittenPdfIsReportedWithItsPathAndAnUnwrittenOneAsNothingPrinted)
{
    const std::string pdf = m_folder.file("door.pdf").string();
    // The answers for both jobs are queued ahead, in the order the prompts come: dialog and report
    // of the first, then of the second.
    m_prompts.answerPrintDialog(pdf);
    m_prompts.answerMessageBox(IDOK);
    m_prompts.answerPrintDialog(m_folder.file("empty.pdf").string());
    m_prompts.answerMessageBox(IDOK);

    std::optional<PrintJob> drawn = PrintJob::ask("DOOR.PRG");
    ASSERT_TRUE(drawn && drawn->isPdf() && drawn->canWrite());
    {
        // The painter's end completes the PDF, so it must go out of scope before reportWritten
        // looks for the file.
        QPainter painter(&drawn->printer());
        painter.drawText(100, 100, "MODULE DOOR");
    }
    drawn->reportWritten();
    EXPECT_EQ(m_prompts.prompts().back().text, "Printed to the PDF file \"" + pdf + "\".");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the file begins with %PDF.
    EXPECT_EQ(testing_support::TemporaryFolder::read(pdf).rfind("%PDF", 0), 0u);

    std::optional<PrintJob> empty = PrintJob::ask("DOOR.PRG");
    ASSERT_TRUE(empty && empty->canWrite());
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("empty.pdf"))) << "the check leaves a file behind";
    empty->reportWritten();
    EXPECT_EQ(m_prompts.prompts().back().text,
              "Nothing was printed: the PDF file \"" + m_folder.file("empty.pdf").string() + "\" was not written.");
    EXPECT_TRUE(m_prompts.faults().empty());
}

} // namespace
