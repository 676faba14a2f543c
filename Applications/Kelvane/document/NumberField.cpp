/*
 * Tests a field's text as a number and, when it is not one, tells the user and returns to the
 * field. Both Accept forms rest on Holds for the verdict and on Refuse for the message, so the
 * caller only has to stop when it gets false.
 */
#include "Applications/Kelvane/document/NumberField.h"

#include "Platform/Ui/PromptService.h"

#include <QLineEdit>

#include <cmath>

namespace kelvane {

bool NumberField::Holds(const QString& text, NumberKind kind)
{
    const QString trimmed = text.trimmed();
    bool isNumber = false;
    // A whole number must fit an int and have no fraction: "12" passes, "12.0" does not.
    if (kind == NumberKind::whole) {
        trimmed.toInt(&isNumber);
        return isNumber;
    }
    const double value = trimmed.toDouble(&isNumber);
    return isNumber && std::isfinite(value);
}

std::string NumberField::RefusalText(const QString& fieldName, NumberKind kind)
{
    return (QString(kind == NumberKind::whole ? "Please enter a whole number for %1." : "Please enter a number for %1.")
                .arg(fieldName))
        .toStdString();
}

bool NumberField::Accept(QLineEdit& field, const QString& fieldName, NumberKind kind)
{
    if (Holds(field.text(), kind))
        return true;
    Refuse(field, RefusalText(fieldName, kind));
    return false;
}

bool NumberField::AcceptOrEmpty(QLineEdit& field, const QString& fieldName)
{
    return field.text().trimmed().isEmpty() || Accept(field, fieldName);
}

void NumberField::Refuse(QLineEdit& field, const std::string& message)
{
    platform::PromptService::current().messageBox(message, field.window()->windowTitle().toStdString(),
                                                  MB_OK | MB_ICONEXCLAMATION);
    // Focus is set after the box has closed, and the selected text is then replaced by what the
    // user types next.
    field.setFocus();
    field.selectAll();
}

} // namespace kelvane
