#pragma once
// An item with a name of its own: a module, a routine or a declaration.

#include "Shared/LomarModel/CLomar_Item.h"

namespace kelvane {

class CLomar_NamedItem : public CLomar_Item {
protected:
    explicit CLomar_NamedItem(int type) : CLomar_Item(type) {}
    std::string OwnName() const override { return m_name; }
    void StoreName(const std::string& name) override { m_name = name; }

private:
    std::string m_name;
};

} // namespace kelvane
