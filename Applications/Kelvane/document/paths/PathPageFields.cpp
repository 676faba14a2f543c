/*
 * Moves numbers between wizard fields, parameter comments and the generators' values. Field input
 * is strict: the whole trimmed text must be a number in range, otherwise the user gets a message
 * and the field back with its text selected. Reading from a comment is lenient and silent, falling
 * back to the value passed in.
 */
#include "Applications/Kelvane/document/paths/PathPageFields.h"

#include "Platform/Ui/PromptService.h"
#include "Shared/ProgramText/ProgramNumber.h"

#include <QLineEdit>

namespace kelvane {

namespace {

bool refuseField(QLineEdit& field, const QString& message)
{
    platform::PromptService::current().messageBox(message.toStdString(), "Kelvane", MB_OK | MB_ICONEXCLAMATION);
    field.setFocus();
    field.selectAll();
    return false;
}

bool wholeNumber(const QString& text, double& value)
{
    const std::string trimmed = text.trimmed().toStdString();
    // Read answers how many characters it used, so "12" passes with 2 of 2, while "12mm" leaves a
    // rest and is refused.
    return !trimmed.empty() && kvtext::ProgramNumber::Read(trimmed, value) == trimmed.size();
}

std::string textBetween(const std::string& text, const std::string& start, const std::string& end, bool& found)
{
    const std::size_t first = text.find(start);
    // The search for the end begins behind the start marker, so both markers may be the same text.
    // In "a=5;b" with "a=" and ";", first is 0 and last is 3, which leaves one character from
    // position 2: "5".
    const std::size_t last = first == std::string::npos ? first : text.find(end, first + start.size());
    found = last != std::string::npos;
    return found ? text.substr(first + start.size(), last - first - start.size()) : std::string();
}

} // namespace

bool PathPageFields::ReadNumber(QLineEdit& field, double low, double high, double& value)
{
    double read = 0.0;
    if (!wholeNumber(field.text(), read))
        return refuseField(field, "Please enter a number.");
    if (read < low || read > high)
        return refuseField(field, QString("Please enter a number between %1 and %2.").arg(Show(low), Show(high)));
    // Stored only after both checks, so refused input leaves the caller's value as it was.
    value = read;
    return true;
}

bool PathPageFields::ReadInteger(QLineEdit& field, int low, int high, int& value)
{
    bool isInteger = false;
    const int read = field.text().trimmed().toInt(&isInteger);
    if (!isInteger || read < low || read > high)
        return refuseField(field, QString("Please enter an integer between %1 and %2.").arg(low).arg(high));
    value = read;
    return true;
}

double PathPageFields::NumberOr(const QLineEdit& field, double fallback)
{
    double value = fallback;
    // A refused text may still have changed value through its leading digits, so the fallback
    // itself is returned.
    return wholeNumber(field.text(), value) ? value : fallback;
}

QString PathPageFields::Show(double value)
{
    return QString::fromStdString(kvtext::ProgramNumber::Format(value, true));
}

int PathPageFields::ReadIntBetweenMarkers(const std::string& text, const std::string& start, const std::string& end,
                                          int fallback)
{
    bool found = false;
    const std::string between = textBetween(text, start, end, found);
    int value = fallback;
    if (found)
        kvtext::ProgramNumber::ReadInt(between, value);
    return value;
}

double PathPageFields::ReadDoubleBetweenMarkers(const std::string& text, const std::string& start,
                                                const std::string& end, double fallback)
{
    bool found = false;
    const std::string between = textBetween(text, start, end, found);
    double value = fallback;
    // The count from Read is not compared with the length here, so characters after the number do
    // not bring the fallback.
    if (found)
        kvtext::ProgramNumber::Read(between, value);
    return value;
}

} // namespace kelvane
