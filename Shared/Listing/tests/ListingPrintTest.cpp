// A listing printed where no printer is installed: the user picks a PDF file, is told where it went, and the file
// holds the listing.

#include "Platform/Testing/ModalDialogWatch.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Ui/QtPromptService.h"
#include "Platform/Ui/tests/TestApplication.h"
#include "Shared/Listing/ListingPrinter.h"
#include "Shared/Listing/tests/PdfTextPages.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrinterInfo>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(ListingPrint, WithoutAPrinterTheListingGoesToAPdfFileAndTheUserIsToldWhere)
{
    platform_test::application();
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    if (!std::filesystem::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "no pdftotext to read the printed page";
    testing_support::TemporaryFolder folder;
    const std::string pdf = folder.file("door listing.pdf").string();
    platform::QtPromptService prompts;
    std::string proposedName;
    std::string told;
    // The handler has to be in place before print is called, since the modal dialog holds print up
    // until it is closed.
    testing_support::ModalDialogWatch::whenShown("QFileDialog", [&](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        // The proposed name must be read before selectFile replaces it with the test's own path.
        if (!files.selectedFiles().isEmpty())
            proposedName = std::filesystem::path(files.selectedFiles().front().toStdString()).filename().string();
        files.selectFile(QString::fromStdString(pdf));
        // The message box appears only after the file dialog is accepted, so its handler is set up
        // first, from inside the outer one.
        testing_support::ModalDialogWatch::whenShown("", [&](QDialog& box) {
            told = static_cast<QMessageBox&>(box).text().toStdString();
            box.accept();
        });
        // QFileDialog declares accept as protected; through the QDialog reference it is public,
        // and the virtual call still runs the file dialog's version.
        static_cast<QDialog&>(files).accept();
    });

    EXPECT_TRUE(kvshared::ListingPrinter::print(u"DOOR.PRG", {u"MODULE DOOR", u"  PROC main()", u"  ENDPROC",
                                                              u"ENDMODULE"}));

    // The document's extension is replaced, not extended: DOOR.PRG is proposed as DOOR.pdf.
    EXPECT_EQ(proposedName, "DOOR.pdf");
    EXPECT_EQ(told, "Printed to the PDF file \"" + pdf + "\".");
    const std::vector<std::string> pages = listingtest::pdfTextPages(pdf, folder.file("door.txt").string());
    // Four short lines fit on one page; the assertion also stops the test before pages[0] could be
    // read from an empty list.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("MODULE DOOR"), std::string::npos) << pages[0];
}

} // namespace
