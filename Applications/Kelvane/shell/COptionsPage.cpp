/*
 * Gives options pages their common tools: factories for numbered controls, and number fields that
 * are written as text and read back with checks. A derived page builds its controls with the
 * factories, then uses SetNumber while loading and the Read methods while saving. A failed read
 * goes through refuse, whose false the page can return straight from SaveControls.
 */
#include "Applications/Kelvane/shell/COptionsPage.h"

#include "Platform/App/CWinApp.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace kelvane {

COptionsPage::COptionsPage(int templateId, const QString& caption) : m_caption(caption)
{
    setObjectName(QString::number(templateId));
}

QLineEdit* COptionsPage::NewEdit(int id)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::number(id));
    return edit;
}

QCheckBox* COptionsPage::NewCheckBox(int id, const QString& text)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(QString::number(id));
    return box;
}

QRadioButton* COptionsPage::NewRadioButton(int id, const QString& text)
{
    auto* button = new QRadioButton(text);
    button->setObjectName(QString::number(id));
    // The page sets every button from its members, so no button may clear another on its own.
    button->setAutoExclusive(false);
    return button;
}

void COptionsPage::SetNumber(QLineEdit& edit, double value)
{
    // %lg keeps six significant digits: 1234.5678 shows as 1234.57, and a later read gets the
    // rounded number.
    edit.setText(QString::fromStdString(platform::NumberText::format("%lg", value)));
}

bool COptionsPage::ReadInt(QLineEdit& edit, int& value, std::optional<std::pair<int, int>> range) const
{
    bool isNumber = false;
    const int read = edit.text().trimmed().toInt(&isNumber);
    // Empty text, trailing letters and numbers too large for an int all fail the conversion and
    // end here.
    if (!isNumber)
        return refuse(edit, "Please enter an integer.");
    // Both ends belong to the range: with 1 to 10, 10 passes and 11 is refused.
    if (range && (read < range->first || read > range->second))
        return refuse(edit, platform::NumberText::format("Please enter an integer between %d and %d.", range->first,
                                                         range->second));
    // Reached only after every check, so a refused entry leaves the caller's value as it was.
    value = read;
    return true;
}

bool COptionsPage::ReadDouble(QLineEdit& edit, double& value, std::optional<std::pair<double, double>> range) const
{
    bool isNumber = false;
    // QString converts by the C locale whatever the user's settings, so 2.5 is read and 2,5 is
    // refused.
    const double read = edit.text().trimmed().toDouble(&isNumber);
    if (!isNumber)
        return refuse(edit, "Please enter a number.");
    if (range && (read < range->first || read > range->second))
        return refuse(edit, platform::NumberText::format("Please enter a number between %lg and %lg.", range->first,
                                                         range->second));
    value = read;
    return true;
}

bool COptionsPage::refuse(QLineEdit& edit, const std::string& message) const
{
    const auto* app = platform::app::AfxGetApp();
    platform::PromptService::current().messageBox(message, app ? app->m_pszAppName : std::string(),
                                                  MB_OK | MB_ICONEXCLAMATION);
    // Done after the message box has closed, so that the focus ends in the field with its text
    // ready to be overtyped.
    edit.setFocus();
    edit.selectAll();
    return false;
}

} // namespace kelvane
