/*
 * Collects registry changes in memory, in call order, and touches the store only at commit, which
 * passes the root and the whole list on in one call. Key paths and value names become UTF-8 when
 * queued, while value data stays UTF-16 bytes. Commit keeps the list, so a second commit would
 * apply it again.
 */
#include "Platform/Com/RegistryBatch.h"

#include "Platform/Registry/RegistryStore.h"
#include "Platform/Text/CodePage.h"

namespace com {

using platform::registry::RegistryChange;

void RegistryBatch::deleteTree(const std::u16string& keyPath)
{
    m_changes.push_back({RegistryChange::Kind::deleteTree, platform::CodePage::utf16ToUtf8(keyPath), {}, 0, {}});
}

void RegistryBatch::createKey(const std::u16string& keyPath)
{
    m_changes.push_back({RegistryChange::Kind::createKey, platform::CodePage::utf16ToUtf8(keyPath), {}, 0, {}});
}

// Stored as RegSetValueExW stores it: the UTF-16 text with its terminating null.
void RegistryBatch::write(const std::u16string& keyPath, const std::u16string& value, const std::u16string& valueName)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(value.c_str());
    // The size counts the terminating null: the text "0" is queued as two units, four bytes.
    m_changes.push_back({RegistryChange::Kind::setValue, platform::CodePage::utf16ToUtf8(keyPath),
                         platform::CodePage::utf16ToUtf8(valueName), REG_SZ,
                         std::vector<BYTE>(bytes, bytes + (value.size() + 1) * sizeof(char16_t))});
}

LONG RegistryBatch::commit() const
{
    return platform::registry::RegistryStore::instance().apply(m_root, m_changes);
}

} // namespace com
