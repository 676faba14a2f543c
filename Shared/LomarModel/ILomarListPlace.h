#pragma once
// Where a list keeps a routine or a declaration. The item holds only this one link: the index that
// finds the item by name is reached through it, so a rename in place reaches that index without a
// second pointer in every item.

namespace kelvane {

class ILomarNameWatcher;

class ILomarListPlace {
public:
    // Null when no index finds the list's items by name.
    virtual ILomarNameWatcher* GetNameWatcher() const = 0;
    // Gives the items kept here the line shifts the list still records for them.
    virtual void BringLinesUpToDate() const = 0;

protected:
    ~ILomarListPlace() = default;
};

} // namespace kelvane
