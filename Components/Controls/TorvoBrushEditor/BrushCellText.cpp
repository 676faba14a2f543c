/*
 * Turns brush values into cell text and back, in two notations: the user's separator for display
 * and a point for parsing. Typed or pasted text goes through WithDot before ReadNumber sees it.
 * The digits kept depend on the use: 13 for display, 17 for undo, and the six of "%G" for pasted
 * values and messages.
 */
#include "Components/Controls/TorvoBrushEditor/BrushCellText.h"

#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorApp.h"
#include "Platform/Text/NumberText.h"

#include <cmath>

namespace torvobrush {

using platform::NumberText;

QString BrushCellText::ShowValue(double value)
{
    std::u16string text = QString::fromStdString(NumberText::format("%.13g", value)).toStdU16String();
    CTorvoBrushEditorApp::theApp().DotToLocale(text);
    return QString::fromStdU16String(text);
}

QString BrushCellText::WithDot(const QString& text)
{
    std::u16string dotText = text.toStdU16String();
    CTorvoBrushEditorApp::theApp().LocaleToDot(dotText);
    return QString::fromStdU16String(dotText);
}

bool BrushCellText::ReadNumber(const QString& dotText, double& value)
{
    return NumberText::parseDouble(dotText.toStdString(), value) && !std::isnan(value);
}

QString BrushCellText::PastedValue(const QString& text, double maximum, bool& truncated)
{
    QString dotText = WithDot(text);
    if (dotText.isEmpty())
        dotText = "0";
    double value = 0.0;
    if (!ReadNumber(dotText, value))
        value = 0.0;
    // truncated is raised here but not cleared, so the caller must start it at false.
    if (value > maximum) {
        value = maximum;
        truncated = true;
    }
    // Adding 0.0 turns -0.0 into 0.0 and leaves other values alone. "%G" shortens long numbers:
    // 1234567 becomes 1.23457E+06.
    return QString::fromStdString(NumberText::format("%G", value + 0.0));
}

QString BrushCellText::PastedComment(const QString& text)
{
    QString comment = text;
    comment.remove('\r');
    comment.remove('\n');
    return comment;
}

bool BrushCellText::IsCommentAllowed(const QString& text)
{
    return !text.contains(']') && !text.contains('\r') && !text.contains('\n');
}

QString BrushCellText::FillNumber(const std::u16string& pattern, double value)
{
    return QString::fromStdU16String(pattern).replace("%G", QString::fromStdString(NumberText::format("%G", value)));
}

QString BrushCellText::ExactValue(double value)
{
    return QString::fromStdString(NumberText::format("%.17g", value));
}

} // namespace torvobrush
