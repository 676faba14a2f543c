#pragma once
// The settings the main frame holds for every program's editing: colours, the shared search text, point
// names, brush headings, file locks and how long log files are kept.

#include <string>

namespace kelvane {

class CTextpane3;

class IEditorSettings {
public:
    // The profile's days for log files, which are also the program's own while there is no main window.
    static constexpr int defaultLogfileDays = 30;

    virtual ~IEditorSettings() = default;
    // The one search text that all text views share.
    virtual std::string& SearchText() = 0;
    virtual void ApplyEditorColors(CTextpane3& textpane) = 0;
    virtual void ApplySyntaxColors(CTextpane3& textpane) = 0;
    // The "%i" pattern of new point names of a routine; empty for the model's own.
    virtual std::string GetPointNameFormat(const std::string& routine) const = 0;
    // The brush-data headings, separated by vertical bars.
    virtual std::string GetBrushHeadings() const = 0;
    // Whether program documents hold an advisory lock on their files while open.
    virtual bool LocksProgramFiles() const = 0;
    // Days for which the log files are kept.
    virtual int GetLogfileDays() const = 0;
    virtual void SetLogfileDays(int days) = 0;
};

} // namespace kelvane
