#include "Applications/Kelvane/document/NumberField.h"

#include "Platform/Ui/PromptService.h"

#include <QLineEdit>

#include <string>

namespace kelvane {

bool NumberField::Accept(QLineEdit& field, const char* fieldName, const char* caption, bool emptyAllowed)
{
    const QString text = field.text().trimmed();
    bool isNumber = emptyAllowed && text.isEmpty();
    if (!isNumber)
        text.toDouble(&isNumber);
    if (isNumber)
        return true;
    platform::PromptService::current().messageBox(std::string("Please enter a number for ") + fieldName + ".", caption,
                                                  MB_OK | MB_ICONEXCLAMATION);
    field.setFocus();
    field.selectAll();
    return false;
}

} // namespace kelvane
