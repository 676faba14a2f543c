/*
 * Remembers answers to name searches, keyed by name, kind and type name, and forgets them all once
 * the tree change counter has moved. Lookup and Store both call dropWhenStale first, so neither
 * works on outdated entries.
 */
#include "Components/Model/TorvoLomar/CItemCache.h"

#include "Shared/ObjectModel/ItemName.h"
#include "Shared/ObjectModel/TreeChanges.h"

namespace torvolomar {

namespace {

// An entry starts at 2, gains 1 per hit up to 100 and loses 1 per Store down to 0, so two Stores
// without a hit bring a new entry to 0.
constexpr int storedScore = 2;
constexpr int highestScore = 100;

} // namespace

bool CItemCache::Entry::asks(std::u16string_view askedName, LONG askedKind, std::u16string_view askedTypeName) const
{
    return kind == askedKind && kvshared::ItemName::equal(name, askedName) &&
           kvshared::ItemName::equal(typeName, askedTypeName);
}

void CItemCache::dropWhenStale()
{
    const std::uint64_t now = kvshared::TreeChanges::current();
    if (now != m_treeChanges)
        m_entries.clear();
    m_treeChanges = now;
}

std::optional<com::ComPtr<IUnknown>> CItemCache::Lookup(std::u16string_view name, LONG kind,
                                                        std::u16string_view typeName)
{
    dropWhenStale();
    for (Entry& entry : m_entries) {
        if (entry.asks(name, kind, typeName)) {
            if (entry.score < highestScore)
                ++entry.score;
            return entry.item;
        }
    }
    return std::nullopt;
}

void CItemCache::Store(std::u16string_view name, LONG kind, std::u16string_view typeName, IUnknown* item)
{
    dropWhenStale();
    bool present = false;
    Entry* lowest = nullptr;
    for (Entry& entry : m_entries) {
        present = present || entry.asks(name, kind, typeName);
        if (!lowest || entry.score < lowest->score)
            lowest = &entry;
        if (entry.score > 0)
            --entry.score;
    }
    // A question that is already stored keeps its old answer, though the scores have been lowered
    // by then.
    if (present)
        return;
    com::ComPtr<IUnknown> stored;
    // A null item leaves stored empty, which records that the search found nothing.
    if (item)
        item->QueryInterface(IID_IUnknown, stored.putVoid());
    Entry fresh{std::u16string(name), kind, std::u16string(typeName), std::move(stored), storedScore};
    if (m_entries.size() < capacity)
        m_entries.push_back(std::move(fresh));
    else
        *lowest = std::move(fresh);
}

} // namespace torvolomar
