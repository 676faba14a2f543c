#pragma once
// The texts a brush cell is written with: channel values as the sheets show them (the user's decimal
// separator) and as the table reads them (a point), and the checks on typed and pasted values.

#include <QString>

#include <string>

namespace torvobrush {

class BrushCellText {
public:
    // "%.13g" with the user's decimal separator.
    static QString ShowValue(double value);
    // Every user's separator becomes a point.
    static QString WithDot(const QString& text);
    // A leading number as "%lf" reads it; not-a-number counts as no number, since no file can carry it.
    static bool ReadNumber(const QString& dotText, double& value);
    // What a pasted channel text becomes: the number written "%G" (0 for no number), the maximum when above
    // it (truncated is set then). Never "-0".
    static QString PastedValue(const QString& text, double maximum, bool& truncated);
    // A pasted comment loses its line breaks.
    static QString PastedComment(const QString& text);
    // A comment the configuration line can carry.
    static bool IsCommentAllowed(const QString& text);
    // The pattern with its "%G" replaced by the value written so.
    static QString FillNumber(const std::u16string& pattern, double value);
    // The value exactly, so that undo restores it to the last bit.
    static QString ExactValue(double value);
};

} // namespace torvobrush
