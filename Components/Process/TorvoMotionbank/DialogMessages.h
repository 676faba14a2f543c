#pragma once
// The dialogs' texts in the module's language, and the one way they ask before deleting.

#include <QString>

#include <string>
#include <vector>

class QLabel;
class QWidget;

namespace torvomotionbank {

class DialogMessages {
public:
    static QString text(const char* source);
    // Asks the Yes/No/Cancel question of format, whose %s is name; true on Yes.
    static bool confirmDelete(const char* format, const std::string& name);
    // The one-line status field in which the definition dialogs show why they refuse.
    static QLabel* newStatusField(QWidget* parent);
    // Whether names holds name without regard to case, as definition and parameter names are compared.
    static bool holdsName(const std::vector<std::string>& names, const QString& name);
};

} // namespace torvomotionbank
