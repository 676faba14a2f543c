/*
 * Finds items by name through a hash of the upper-case name, without owning them. Each held item
 * points back to the index as its name watcher, and a rename reported through NameChanging moves
 * its entry to the new key.
 */
#include "Applications/Kelvane/model/LomarNameIndex.h"

#include "Applications/Kelvane/model/CLomar_Item.h"
#include "Shared/ProgramText/AsciiText.h"

namespace kelvane {

LomarNameIndex::~LomarNameIndex()
{
    Clear();
}

void LomarNameIndex::Add(CLomar_Item& item)
{
    m_items.emplace(KeyOf(item.GetName()), &item);
    item.SetNameWatcher(this);
}

void LomarNameIndex::Remove(CLomar_Item& item)
{
    if (item.GetNameWatcher() != this)
        return;
    Unlink(item, item.GetName());
    item.SetNameWatcher(nullptr);
}

void LomarNameIndex::Clear()
{
    // Held items are told to forget the index, so that none keeps a pointer to it after it is
    // gone; they must still exist at this point.
    for (const auto& [key, item] : m_items)
        item->SetNameWatcher(nullptr);
    m_items.clear();
}

void LomarNameIndex::ForEachNamed(const std::string& name, const std::function<void(CLomar_Item&)>& visit) const
{
    const auto [first, last] = m_items.equal_range(KeyOf(name));
    // Different names can share one hash, so the name itself is compared too.
    for (auto entry = first; entry != last; ++entry)
        if (kvtext::AsciiText::EqualNoCase(entry->second->GetName(), name))
            visit(*entry->second);
}

void LomarNameIndex::NameChanging(CLomar_Item& item, const std::string& newName)
{
    // The entry is looked up under the old name, so this has to run before the item takes the new
    // one.
    Unlink(item, item.GetName());
    m_items.emplace(KeyOf(newName), &item);
}

std::size_t LomarNameIndex::KeyOf(const std::string& name)
{
    return std::hash<std::string>{}(kvtext::AsciiText::Upper(name));
}

void LomarNameIndex::Unlink(CLomar_Item& item, const std::string& name)
{
    const auto [first, last] = m_items.equal_range(KeyOf(name));
    for (auto entry = first; entry != last; ++entry)
        if (entry->second == &item) {
            m_items.erase(entry);
            return;
        }
}

} // namespace kelvane
