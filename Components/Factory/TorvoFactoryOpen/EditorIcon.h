#pragma once
// The pictures of the editor kinds of an alias entry ("Graphics", "Brush", "ColorChange", "Text", any letter
// case) and of browsing, shown in the tabs and beside the entries.

#include <QIcon>

#include <optional>
#include <string>

namespace torvofactoryopen {

class EditorIcon {
public:
    // No picture for another or a missing editor.
    static QIcon forEditor(const std::optional<std::string>& editor);
    static QIcon browse();
};

} // namespace torvofactoryopen
