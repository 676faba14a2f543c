/*
 * Repeats a one-line prompt until the user cancels or gives a text that fits the number kind, if
 * one is set. A refused text is reported and offered again, and m_strValue changes on acceptance
 * alone.
 */
#include "Applications/Kelvane/document/CInputDlg.h"

#include "Platform/Ui/PromptService.h"

namespace kelvane {

namespace {

constexpr const char* templateCaption = "Input";

// The prompt names the field: "Offset in mm:" asks for the Offset in mm.
QString fieldNameOf(const std::string& prompt)
{
    // " Offset in mm : " becomes "Offset in mm :", loses its colon and is trimmed again to "Offset
    // in mm".
    QString name = QString::fromStdString(prompt).trimmed();
    if (name.endsWith(':'))
        name.chop(1);
    return name.trimmed();
}

} // namespace

int CInputDlg::DoModal()
{
    const std::string caption = m_strCaption.empty() ? templateCaption : m_strCaption;
    platform::PromptService& prompts = platform::PromptService::current();
    std::string shown = m_strValue;
    for (;;) {
        const std::optional<std::string> value = prompts.inputDialog(caption, m_strPrompt, shown);
        if (!value)
            return IDCANCEL;
        // A missing kind accepts at once, so the refusal below can rely on m_numberKind being set.
        if (!m_numberKind || NumberField::Holds(QString::fromStdString(*value), *m_numberKind)) {
            m_strValue = *value;
            return IDOK;
        }
        prompts.messageBox(NumberField::RefusalText(fieldNameOf(m_strPrompt), *m_numberKind), caption,
                           MB_OK | MB_ICONEXCLAMATION);
        shown = *value;
    }
}

} // namespace kelvane
