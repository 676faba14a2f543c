#pragma once
// The routines or the declarations of a module by name, compared without regard to ASCII case as
// the language's names are, so that finding one by name does not visit every item of a long module.
// Items register here and are told to report a rename, so the index stays right when a name changes
// in place.

#include "Applications/Kelvane/model/ILomarNameWatcher.h"

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

namespace kelvane {

class LomarNameIndex : public ILomarNameWatcher {
public:
    LomarNameIndex() = default;
    LomarNameIndex(const LomarNameIndex&) = delete;
    LomarNameIndex& operator=(const LomarNameIndex&) = delete;
    ~LomarNameIndex();

    void Add(CLomar_Item& item);
    // Nothing happens for an item that is not held here.
    void Remove(CLomar_Item& item);
    void Clear();
    // Every held item of that name, in no particular order.
    void ForEachNamed(const std::string& name, const std::function<void(CLomar_Item&)>& visit) const;

    void NameChanging(CLomar_Item& item, const std::string& newName) override;

private:
    static std::size_t KeyOf(const std::string& name);
    void Unlink(CLomar_Item& item, const std::string& name);

    // Keyed by a hash of the upper-case name: one number per item instead of a copy of its name.
    std::unordered_multimap<std::size_t, CLomar_Item*> m_items;
};

} // namespace kelvane
