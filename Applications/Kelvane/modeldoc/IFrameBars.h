#pragma once
// What a document shows in the main frame's bars: the status bar with its progress indicator, the linear offset
// panel, the operation toolbar's speed and zone boxes, the jogging bar and the process window.

#include <string>

namespace kelvane {

class IJoggingBar;
class IKelvaneTextDocument;

class IFrameBars {
public:
    virtual ~IFrameBars() = default;
    // Pane 0 of the status bar.
    virtual void SetStatusText(const std::string& text) = 0;
    // The status bar's progress indicator with its label, at percent of 0 to 100: the first call shows it, later
    // ones move it, until it is removed.
    virtual void SetStatusProgress(const std::string& label, int percent) = 0;
    virtual void RemoveStatusProgress() = 0;
    // The linear offset panel takes offsets only while the active program has a selection.
    virtual void EnableOffsetPanel(bool enable) = 0;
    // A name for the speed (zone) box, in its sorted place unless the box has it.
    virtual void AddSpeed(const std::string& name) = 0;
    virtual void AddZone(const std::string& name) = 0;
    // Select the entry of the "Set speed" or "Set zone" box equal to the name; none for another name.
    virtual void SelectSpeed(const std::string& name) = 0;
    virtual void SelectZone(const std::string& name) = 0;
    // The jogging bar, when the frame has one.
    virtual IJoggingBar* GetJoggingBar() = 0;
    // The process window's instruction: a program line's text and number in its document; an empty text and -1
    // for no selection; no document once the document closes.
    virtual void SetProcessInstruction(const std::string& line, int lineNumber, IKelvaneTextDocument* document) = 0;
};

} // namespace kelvane
