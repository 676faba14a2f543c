#pragma once
// A view update hint; the parser fills its fields directly, views read them.

#include <string>

namespace kvcolourchange {

class CHint {
public:
    virtual ~CHint() = default;

    virtual int GetType() const { return m_itemType; }
    virtual void SetItemType(int type) { m_itemType = type; }
    virtual std::u16string GetItemName() const { return m_itemName; }
    virtual void SetItemName(const std::u16string& name) { m_itemName = name; }

    std::u16string m_moduleName;
    int m_itemType = -1;
    int m_line = -1;
    std::u16string m_itemName;
    int m_firstLine = -1;
    int m_lastLine = -1;
};

} // namespace kvcolourchange
