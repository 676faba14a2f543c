/*
 * Gives the dialogs their translated texts, error box and type items, and converts between QString
 * and the UTF-16 strings of the signal list. The members hold no state and can be called in
 * whatever order a dialog needs.
 */
#include "Components/Process/TorvoColorChangeConfig/DialogText.h"

#include "Platform/Ui/PromptService.h"
#include "Shared/Language/ModuleLanguage.h"

#include <QComboBox>

namespace torvocolorchangeconfig {

QString DialogText::text(const char* context, const char* source)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text(context, source));
}

void DialogText::showError(const std::string& message)
{
    platform::PromptService::current().messageBox(message, text("Message", "Error").toStdString(), MB_OK);
}

void DialogText::fillTypes(QComboBox& list)
{
    list.addItems({"AO", "DO", "GO"});
}

std::u16string DialogText::fromQString(const QString& text)
{
    // Passing the length keeps the whole text, even past an embedded null character.
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

QString DialogText::toQString(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<int>(text.size()));
}

} // namespace torvocolorchangeconfig
