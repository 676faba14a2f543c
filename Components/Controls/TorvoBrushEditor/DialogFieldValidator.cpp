/*
 * Checks dialog entries one field at a time. A reader parses the field's text, tests it against
 * its rule and writes its output only on success; otherwise it returns the false of Refuse, which
 * has already told the user. A caller can therefore stop at the first false and still hold its old
 * value for that field.
 */
#include "Components/Controls/TorvoBrushEditor/DialogFieldValidator.h"

#include "Components/Controls/TorvoBrushEditor/BrushCellText.h"
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorApp.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace torvobrush {

namespace {

QString Text(const char* source)
{
    return QString::fromStdU16String(CTorvoBrushEditorApp::Text(source));
}

QString Numbers(const char* pattern, const QString& low, const QString& high)
{
    return Text(pattern).replace("%1", low).replace("%2", high);
}

// True when the whole text, blanks aside, is one number.
bool WholeNumber(const QString& text, double& value)
{
    // "%n" stores the characters read without adding to the result, so 1 means a number was found.
    // "12abc" gives consumed 2 against size 5 and fails. The finite test matters to ReadNumber,
    // whose two range comparisons would both be false for a NaN and let it through.
    const std::string dotText = BrushCellText::WithDot(text.trimmed()).toStdString();
    int consumed = 0;
    return !dotText.empty() &&
           platform::NumberText::scan(dotText.c_str(), "%lf%n", &value, &consumed) == 1 &&
           consumed == static_cast<int>(dotText.size()) && std::isfinite(value);
}

// Letters as the controller's compiler reads them: ASCII and the Latin-1 letters.
bool IsNameLetter(QChar character)
{
    const char16_t unit = character.unicode();
    // 0xD7 and 0xF7 are the multiplication and division signs, which lie among the Latin-1
    // letters.
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') ||
           (unit >= 0xC0 && unit <= 0xFF && unit != 0xD7 && unit != 0xF7);
}

// A letter, then letters, digits and "_": anything else would write a declaration that does not read back.
bool IsLanguageName(const QString& text)
{
    // The limit is also written out in ReadName's message, so change both together. The empty test
    // must come first because front() needs a character.
    constexpr int longestName = 16;
    if (text.isEmpty() || text.size() > longestName || !IsNameLetter(text.front()))
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar character) {
        return IsNameLetter(character) || (character >= u'0' && character <= u'9') || character == u'_';
    });
}

} // namespace

bool DialogFieldValidator::Refuse(QWidget& field, const QString& message)
{
    platform::PromptService::current().messageBox(message.toStdString(), Text("Brush Editor").toStdString(),
                                                  MB_OK | MB_ICONEXCLAMATION);
    field.setFocus();
    // The cast gives null for a widget that is no line edit, which then only gets the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(&field))
        edit->selectAll();
    return false;
}

bool DialogFieldValidator::ReadNumber(QLineEdit& field, double low, double high, double& value)
{
    double read = 0.0;
    if (!WholeNumber(field.text(), read))
        return Refuse(field, Text("Please enter a number."));
    // Both bounds are allowed values.
    if (read < low || read > high)
        return Refuse(field, Numbers("Please enter a number between %1 and %2.", Show(low), Show(high)));
    value = read;
    return true;
}

bool DialogFieldValidator::ReadInteger(QLineEdit& field, int low, int high, int& value)
{
    bool isInteger = false;
    // toInt clears the flag for an empty field, "3.5" or a number too large for int, so the one
    // range message covers these too.
    const int read = field.text().trimmed().toInt(&isInteger);
    if (!isInteger || read < low || read > high)
        return Refuse(field, Numbers("Please enter an integer between %1 and %2.", QString::number(low),
                                     QString::number(high)));
    value = read;
    return true;
}

bool DialogFieldValidator::CheckNoBracket(QLineEdit& field)
{
    // An empty alias passes.
    if (field.text().contains(']'))
        return Refuse(field, Text("An alias cannot contain \"]\"."));
    return true;
}

bool DialogFieldValidator::ReadName(QLineEdit& field, QString& name)
{
    // Only outer blanks are dropped; "ab 1" is still refused for its inner one.
    const QString trimmed = field.text().trimmed();
    if (!IsLanguageName(trimmed))
        return Refuse(field,
                      Text("Please enter a name of at most 16 characters: a letter, then letters, digits or \"_\"."));
    name = trimmed;
    return true;
}

QString DialogFieldValidator::Show(double value)
{
    return BrushCellText::ShowValue(value);
}

} // namespace torvobrush
