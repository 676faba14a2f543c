#pragma once
// The fields of the path wizard pages: numbers read and range-checked as the pages leave, numbers shown as the
// parameter comments write them, and values read back from a parameter comment.

#include <QString>

#include <string>

class QLineEdit;

namespace kelvane {

class PathPageFields {
public:
    // The whole field a number from low to high; otherwise the message, the field focused, and false.
    static bool ReadNumber(QLineEdit& field, double low, double high, double& value);
    static bool ReadInteger(QLineEdit& field, int low, int high, int& value);
    // The field's number, or the fallback when it holds none.
    static double NumberOr(const QLineEdit& field, double fallback);
    // As "%G" writes it.
    static QString Show(double value);
    // The text between the first start marker and the first end marker after it, read as a number; the
    // default when a marker is missing or the text is no number.
    static int ReadIntBetweenMarkers(const std::string& text, const std::string& start, const std::string& end,
                                     int fallback);
    static double ReadDoubleBetweenMarkers(const std::string& text, const std::string& start, const std::string& end,
                                           double fallback);
};

} // namespace kelvane
