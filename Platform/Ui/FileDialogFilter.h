#pragma once
// The file filters of the Windows common dialog in the form Qt's file dialog takes.
// "Program Files (*.prg;*.mod)|*.prg;*.mod|All Files (*.*)|*.*||" becomes
// {"Program Files (*.prg *.mod)", "All Files (*)"}: Qt reads the patterns from the last parentheses, and "*.*",
// which matches every file on Windows, is "*" here.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FileDialogFilter {
public:
    static std::vector<std::string> toQtFilters(std::string_view windowsFilter);
    // The suffix Qt adds to a name typed without one. Callers that pass a whole filter string as the default
    // extension get the extension of its first pattern, not the first three letters of its description.
    static std::string defaultSuffix(std::string_view defaultExtension);

private:
    struct Entry {
        std::string description;
        std::vector<std::string> patterns;
    };

    static std::vector<Entry> entries(std::string_view windowsFilter);
    static std::vector<std::string> patterns(std::string_view patternList);
    static std::string descriptionWithoutPatterns(std::string_view description);
};

} // namespace platform
