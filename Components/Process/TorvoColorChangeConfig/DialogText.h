#pragma once
// Texts of the configuration dialogs in the module's language, and the one way they show a message.

#include <QString>

#include <string>

class QComboBox;

namespace torvocolorchangeconfig {

class DialogText {
public:
    static QString text(const char* context, const char* source);
    static void showError(const std::string& text);
    // A type list with its three items in sorted order, as the list control sorted them.
    static void fillTypes(QComboBox& list);
    static std::u16string fromQString(const QString& text);
    static QString toQString(const std::u16string& text);
};

} // namespace torvocolorchangeconfig
