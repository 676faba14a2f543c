#pragma once
// What the program document tells about its robtarget declarations, as the hints of its parser arrive: the
// events of the document's robtarget-data object, whose clients are advised here.

#include <string>

namespace kelvane {

class IRobtargetDataEvents {
public:
    virtual ~IRobtargetDataEvents() = default;

    virtual void RobtargetInserted(const std::string& name) = 0;
    virtual void RobtargetDeleted(const std::string& name) = 0;
    virtual void RobtargetModified(const std::string& name) = 0;
    virtual void SelectionChanged() = 0;
    virtual void DocumentSynchronized() = 0;
};

} // namespace kelvane
