#pragma once
// What changed in the program model, as the views receive it with the hint number of the change.
// Hints live only while the views are updated; a view copies what it needs later.

#include "Platform/App/CObject.h"
#include "Shared/LomarModel/HintOrigin.h"

#include <string>

namespace kelvane {

class CHint : public platform::app::CObject {
public:
    // Hint numbers: the kind of the model notification.
    static constexpr int kDelete = 1;
    static constexpr int kInsert = 2;
    static constexpr int kSyncAll = 3;
    static constexpr int kSelect = 4;
    static constexpr int kModify = 5;
    static constexpr int kShiftLines = 6;
    static constexpr int kSyncStopped = 7;

    CHint() = default;
    virtual ~CHint() = default;

    virtual int GetItemType() const { return m_itemType; }
    virtual void SetItemType(int itemType) { m_itemType = itemType; }
    virtual std::string GetItemName() const { return m_itemName; }
    virtual void SetItemName(const std::string& itemName) { m_itemName = itemName; }
    // Only delete hints carry the flag.
    virtual bool GetExtraFlag() const { return false; }

    const std::string& GetModuleName() const { return m_moduleName; }
    void SetModuleName(const std::string& moduleName) { m_moduleName = moduleName; }
    HintOrigin GetOrigin() const { return m_origin; }
    void SetOrigin(HintOrigin origin) { m_origin = origin; }
    int GetFirstLine() const { return m_firstLine; }
    void SetFirstLine(int firstLine) { m_firstLine = firstLine; }
    int GetLastLine() const { return m_lastLine; }
    void SetLastLine(int lastLine) { m_lastLine = lastLine; }

private:
    std::string m_moduleName;
    int m_itemType = -1;
    HintOrigin m_origin = HintOrigin::none;
    std::string m_itemName;
    int m_firstLine = -1;
    int m_lastLine = -1;
};

} // namespace kelvane
