#pragma once
// An item a module finds by name and keeps in text order (a routine or a declaration). The link
// those look-ups need lives here and not in every item, so instructions, most of a program's lines,
// stay small.

#include "Shared/LomarModel/CLomar_NamedItem.h"
#include "Shared/LomarModel/ILomarListPlace.h"
#include "Shared/LomarModel/ILomarNameWatcher.h"

namespace kelvane {

class CLomar_IndexedItem : public CLomar_NamedItem {
public:
    // Where the list that holds the item in text order keeps it; null while no list holds it.
    const ILomarListPlace* GetListPlace() const { return m_listPlace; }
    void SetListPlace(const ILomarListPlace* place) { m_listPlace = place; }
    // For an item found other than through its list: its lines as the list's own look-ups give them.
    void BringLinesUpToDate() const
    {
        if (m_listPlace != nullptr)
            m_listPlace->BringLinesUpToDate();
    }

protected:
    explicit CLomar_IndexedItem(int type) : CLomar_NamedItem(type) {}
    void NameChanging(const std::string& newName) override
    {
        if (m_listPlace == nullptr)
            return;
        if (ILomarNameWatcher* watcher = m_listPlace->GetNameWatcher())
            watcher->NameChanging(*this, newName);
    }

private:
    const ILomarListPlace* m_listPlace = nullptr;
};

} // namespace kelvane
