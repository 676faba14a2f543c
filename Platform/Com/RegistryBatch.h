#pragma once
// Registry changes gathered below one predefined root and applied as one write: other processes see the
// store before or after the whole batch (a class being registered again stays activatable throughout), and
// a batch that changes nothing writes nothing. Key paths and texts in UTF-16, as RegistryText takes them.

#include "Platform/Registry/Registry.h"
#include "Platform/Registry/RegistryChange.h"

#include <string>
#include <vector>

namespace com {

class RegistryBatch {
public:
    explicit RegistryBatch(HKEY root) : m_root(root) {}

    void deleteTree(const std::u16string& keyPath);
    void createKey(const std::u16string& keyPath);
    // Creates the key as needed and sets the string value (REG_SZ; the default value when valueName is empty).
    void write(const std::u16string& keyPath, const std::u16string& value, const std::u16string& valueName = {});
    LONG commit() const;

private:
    HKEY m_root;
    std::vector<platform::registry::RegistryChange> m_changes;
};

} // namespace com
