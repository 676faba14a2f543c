#pragma once
// Told before an item's name changes, so that a look-up by name can follow an item renamed in place
// (a header or declaration line re-read where it stands).

#include <string>

namespace kelvane {

class CLomar_IndexedItem;

class ILomarNameWatcher {
public:
    virtual void NameChanging(CLomar_IndexedItem& item, const std::string& newName) = 0;

protected:
    ~ILomarNameWatcher() = default;
};

} // namespace kelvane
