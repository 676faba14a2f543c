// The reason dialog over a real reasons server: the list it shows, the edits stored on OK only, and how it
// ends.

#include "Components/Trace/VynChangeLog/CReasonDlg.h"
#include "Components/Trace/VynChangeLog/tests/AuditTrailFixture.h"

#include "Platform/Com/RegistryText.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using vynchangelog::CReasonDlg;

class ReasonDialogTest : public vynchangelog_test::AuditTrailFixture {
protected:
    static QStringList entries(CReasonDlg& dialog)
    {
        QStringList texts;
        auto* list = dialog.findChild<QListWidget*>("reasonList");
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
    static QListWidget& list(CReasonDlg& dialog) { return *dialog.findChild<QListWidget*>("reasonList"); }
    static void click(CReasonDlg& dialog, const char* name) { dialog.findChild<QPushButton*>(name)->click(); }
};

TEST_F(ReasonDialogTest, DeletedAndAddedReasonsAreStoredOnOkOnly)
{
    storeReasons(u"eng", u"Brush", {u"Worn", u"wrong colour|Test"});
    {
        CReasonDlg dialog(BSTR(u"eng"), BSTR(u"Brush"), true, nullptr);
        EXPECT_EQ(entries(dialog), (QStringList{"Worn", "wrong colour", "Test"}));
        list(dialog).setCurrentRow(2);
        click(dialog, "delete");
        EXPECT_EQ(list(dialog).currentRow(), 1);
        click(dialog, "cancel");
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.reason().toUtf8(), "No reason was given");
    }
    EXPECT_EQ(storedReasons(u"eng", u"Brush"), u"Worn|wrong colour|Test");

    CReasonDlg dialog(BSTR(u"eng"), BSTR(u"Brush"), true, nullptr);
    list(dialog).setCurrentRow(2);
    click(dialog, "delete");
    whenShown("CAddReasonDlg", [](QDialog& typed) {
        EXPECT_EQ(typed.windowTitle().toStdString(), "Add Reason");
        typed.findChild<QPlainTextEdit*>("reasonText")->setPlainText("Wrong");
        typed.accept();
    });
    click(dialog, "add");
    EXPECT_EQ(entries(dialog), (QStringList{"Worn", "wrong colour", "Wrong"}));
    // The first entry that begins with the added text, letters compared without regard to case.
    EXPECT_EQ(list(dialog).currentRow(), 1);
    click(dialog, "ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.reason().toUtf8(), "wrong colour");
    EXPECT_EQ(storedReasons(u"eng", u"Brush"), u"Worn|wrong colour|Wrong");
    EXPECT_EQ(storedReasons(u"deu", u"Brush"), u"");
}

TEST_F(ReasonDialogTest, WithoutAnEntryOkDoesNothingAndEscStillEndsANonCancelableDialog)
{
    CReasonDlg dialog(BSTR(u""), BSTR(u"Brush"), false, nullptr);
    EXPECT_TRUE(entries(dialog).isEmpty());
    EXPECT_TRUE(dialog.findChild<QPushButton*>("cancel")->isHidden());
    dialog.setResult(-1);
    click(dialog, "ok");
    EXPECT_EQ(dialog.result(), -1);
    EXPECT_TRUE(dialog.reason().IsNull());
    dialog.reject();
    EXPECT_EQ(dialog.reason().toUtf8(), "No reason was given");
    EXPECT_TRUE(prompts.prompts().empty());
}

TEST_F(ReasonDialogTest, AMissingReasonsServerIsReportedAndTheDialogStillTakesATypedReason)
{
    com::RegistryText::deleteTree(HKEY_CLASSES_ROOT, u"CLSID\\{3A406D3D-526B-11D4-9B65-0006292EEC22}");
    prompts.answerMessageBox(IDOK);
    CReasonDlg dialog(BSTR(u"eng"), BSTR(u"Brush"), true, nullptr);
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].caption, "ERROR");
    EXPECT_EQ(prompts.prompts()[0].text, "Sorry, failed to get the IUnknown pointer of the Vyn Reason server.");
    EXPECT_TRUE(entries(dialog).isEmpty());
    whenShown("CAddReasonDlg", [](QDialog& typed) { typed.accept(); });
    click(dialog, "other");
    EXPECT_EQ(dialog.result(), CReasonDlg::otherReason);
    EXPECT_EQ(dialog.reason().toUtf8(), "");
    EXPECT_FALSE(dialog.reason().IsNull());
    EXPECT_TRUE(prompts.faults().empty());
}

} // namespace
