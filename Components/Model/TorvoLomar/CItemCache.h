#pragma once
// The answers a module gave to the name searches of its routines, at most ten, the least used one
// overwritten first. Unlike the original's cache, an answer is dropped as soon as any tree of items has
// changed since it was stored: a routine must not keep resolving a name to a removed declaration, or to
// nothing after the name was declared.

#include "Platform/Com/ComPtr.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace torvolomar {

class CItemCache {
public:
    static constexpr std::size_t capacity = 10;

    // The stored answer (possibly none); nullopt when nothing is stored for the question.
    std::optional<com::ComPtr<IUnknown>> Lookup(std::u16string_view name, LONG kind, std::u16string_view typeName);
    void Store(std::u16string_view name, LONG kind, std::u16string_view typeName, IUnknown* item);
    void Empty() { m_entries.clear(); }
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        std::u16string name;
        LONG kind;
        std::u16string typeName;
        com::ComPtr<IUnknown> item;
        int score;
        bool asks(std::u16string_view askedName, LONG askedKind, std::u16string_view askedTypeName) const;
    };

    void dropWhenStale();

    std::vector<Entry> m_entries;
    std::uint64_t m_treeChanges = 0;
};

} // namespace torvolomar
