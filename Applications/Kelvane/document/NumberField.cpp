#include "Applications/Kelvane/document/NumberField.h"

#include "Platform/Ui/PromptService.h"

#include <QLineEdit>

namespace kelvane {

bool NumberField::Accept(QLineEdit& field, const char* fieldName, const char* caption, bool emptyAllowed)
{
    const QString text = field.text().trimmed();
    bool isNumber = emptyAllowed && text.isEmpty();
    if (!isNumber)
        text.toDouble(&isNumber);
    if (isNumber)
        return true;
    Refuse(field, std::string("Please enter a number for ") + fieldName + ".", caption);
    return false;
}

void NumberField::Refuse(QLineEdit& field, const std::string& message, const char* caption)
{
    platform::PromptService::current().messageBox(message, caption, MB_OK | MB_ICONEXCLAMATION);
    field.setFocus();
    field.selectAll();
}

} // namespace kelvane
