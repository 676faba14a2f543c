/*
 * Runs one choice of a reason. The constructor builds the widgets and then fills the list from the
 * reasons server; adding and deleting change just the list widget, and accept() writes the whole
 * list back. The dialog ends in one of three ways, each of which sets m_bstrReason first: accept()
 * with the selected entry, typeOtherReason() with a typed text, reject() with the text for
 * noReason. The last two leave the stored list as it was.
 */
#include "Components/Trace/VynChangeLog/CReasonDlg.h"

#include "Components/Trace/VynChangeLog/CAddReasonDlg.h"
#include "Components/Trace/VynChangeLog/ChangeLogTexts.h"
#include "Platform/Com/Activation.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Ui/PromptService.h"

#include "Shared/AuditLog/ReasonsProxy.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace vynchangelog {

namespace {

QString qtText(ChangeLogText id)
{
    return QString::fromStdString(ChangeLogTexts::text(id));
}

QPushButton* button(const QString& text, const char* name, QWidget* owner)
{
    auto* created = new QPushButton(text, owner);
    created->setObjectName(name);
    // Buttons in a dialog are auto-default at first, and one with the focus would then take Enter
    // away from OK.
    created->setAutoDefault(false);
    return created;
}

// The reasons server's IReasons, or null after telling the user why not; failedCreation tells which step failed.
com::ComPtr<VYNREASONSLib::IReasons> connectReasons(bool& failedCreation)
{
    kvshared::ReasonsProxy::registerFactories();
    platform::PromptService& prompts = platform::PromptService::current();
    com::ComPtr<IUnknown> server;
    failedCreation = FAILED(CoCreateInstance(VYNREASONSLib::CLSID_Reasons, nullptr, CLSCTX_LOCAL_SERVER,
                                             IID_IUnknown, server.putVoid()));
    if (failedCreation) {
        prompts.messageBox("Sorry, failed to get the IUnknown pointer of the Vyn Reason server.", "ERROR", MB_OK);
        return nullptr;
    }
    com::ComPtr<VYNREASONSLib::IReasons> reasons;
    if (FAILED(server.queryInterface(reasons)))
        prompts.messageBox("Sorry, failed to get IReasons interface from the Vyn Reason server.", "ERROR", MB_OK);
    return reasons;
}

// Entries end at each CR LF and at each "|"; the part after the last separator is an entry even when empty.
QStringList entriesOf(const BSTR& text)
{
    // Null gives no entries at all. "A|B\r\nC" gives A, B and C, while "A|" gives A and an empty
    // entry; a lone LF does not separate.
    if (text.IsNull())
        return {};
    return QString::fromStdU16String(std::u16string(text.view())).replace("\r\n", "|").split('|');
}

} // namespace

CReasonDlg::CReasonDlg(const BSTR& language, const BSTR& category, bool cancelable, QWidget* owner)
    : QDialog(owner), m_bstrLanguage(language), m_bstrCategory(category), m_list(new QListWidget(this)),
      m_cancel(button(qtText(ChangeLogText::cancelButton), "cancel", this))
{
    setObjectName("CReasonDlg");
    setWindowTitle(qtText(ChangeLogText::reasonCaption));
    m_list->setObjectName("reasonList");
    QPushButton* other = button(qtText(ChangeLogText::otherButton), "other", this);
    QPushButton* remove = button(qtText(ChangeLogText::deleteButton), "delete", this);
    QPushButton* add = button(qtText(ChangeLogText::addButton), "add", this);
    QPushButton* ok = button("OK", "ok", this);
    ok->setDefault(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(qtText(ChangeLogText::selectReason), this), 0, 0);
    layout->addWidget(m_list, 1, 0, 6, 1);
    layout->addWidget(other, 1, 1);
    layout->addWidget(remove, 2, 1);
    layout->addWidget(add, 3, 1);
    layout->addWidget(m_cancel, 4, 1);
    layout->addWidget(ok, 5, 1);
    // The buttons end at row 5, so the empty row 6 takes up spare height and keeps them together
    // at the top.
    layout->setRowStretch(6, 1);
    resize(370, 172);
    connect(ok, &QPushButton::clicked, this, &CReasonDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CReasonDlg::reject);
    connect(remove, &QPushButton::clicked, this, &CReasonDlg::deleteSelected);
    connect(add, &QPushButton::clicked, this, &CReasonDlg::addReason);
    connect(other, &QPushButton::clicked, this, &CReasonDlg::typeOtherReason);
    m_cancel->setVisible(cancelable);
    loadReasons();
    m_list->setFocus();
}

// Any failure leaves the list empty; OK then does nothing, as no entry is current, but a reason
// can still be added or typed. The constructor calls this, so a message box about the server comes
// up before the dialog does.
void CReasonDlg::loadReasons()
{
    bool failedCreation = false;
    const com::ComPtr<VYNREASONSLib::IReasons> reasons = connectReasons(failedCreation);
    if (!reasons)
        return;
    BSTR text;
    if (reasons->GetReasons(m_bstrLanguage, m_bstrCategory, &text) != S_OK)
        return;
    m_list->addItems(entriesOf(text));
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void CReasonDlg::accept()
{
    const QListWidgetItem* selected = m_list->currentItem();
    if (!selected)
        return;
    m_bstrReason = BSTR(selected->text().toStdU16String());
    bool failedCreation = false;
    const com::ComPtr<VYNREASONSLib::IReasons> reasons = connectReasons(failedCreation);
    // The dialog stays open if the server was created but lacks the interface; if it could not be
    // created at all, the reason is still accepted and only the list goes unsaved.
    if (!reasons && !failedCreation)
        return;
    if (reasons) {
        QStringList entries;
        for (int row = 0; row < m_list->count(); ++row)
            entries << m_list->item(row)->text();
        reasons->SetReasons(m_bstrLanguage, m_bstrCategory, BSTR(entries.join("\r\n").toStdU16String()));
    }
    QDialog::accept();
}

void CReasonDlg::reject()
{
    // Also replaces a reason left by an accept() that kept the dialog open.
    m_bstrReason = BSTR::fromUtf8(ChangeLogTexts::text(ChangeLogText::noReason));
    QDialog::reject();
}

void CReasonDlg::deleteSelected()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    // takeItem() hands the item over to the caller, which must delete it. The selection then stays
    // on the same row or moves to the new last one: deleting row 2 of three selects row 1, and
    // deleting the sole entry gives -1, no selection.
    delete m_list->takeItem(row);
    m_list->setCurrentRow(std::min(row, m_list->count() - 1));
}

// A confirmed dialog without text adds nothing.
void CReasonDlg::addReason()
{
    CAddReasonDlg dialog(ChangeLogTexts::text(ChangeLogText::addReason), this);
    if (dialog.exec() != QDialog::Accepted || !dialog.text())
        return;
    const QString text = QString::fromStdU16String(*dialog.text());
    m_list->addItem(text);
    // Selects the first entry that begins with the new text, ignoring case, so after adding "typo"
    // an earlier "Typo in name" is selected. The new entry itself matches, so the search finds
    // one.
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->text().startsWith(text, Qt::CaseInsensitive)) {
            m_list->setCurrentRow(row);
            break;
        }
    }
}

void CReasonDlg::typeOtherReason()
{
    CAddReasonDlg dialog(ChangeLogTexts::text(ChangeLogText::otherReason), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An accepted dialog without text gives an empty reason. done() then closes with its own
    // result and bypasses accept(), so edits to the list are not stored.
    m_bstrReason = BSTR(dialog.text().value_or(u""));
    done(otherReason);
}

} // namespace vynchangelog
