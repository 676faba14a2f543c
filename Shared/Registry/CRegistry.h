#pragma once
// The registry access helper of the components: one key below a root, opened anew by every operation and
// closed again, so that no handle is held between calls. String is std::string (8-bit text in the ANSI code
// page, as the trace server speaks) or std::u16string (the wide form of the plug-in servers).

#include "Platform/Registry/Registry.h"

#include <string>

namespace kvshared {

template <typename String>
class CRegistry {
public:
    CRegistry() = default;
    virtual ~CRegistry() = default;

    // Creates the key when it is missing (one trailing backslash is dropped). A key that can be neither
    // created nor opened is reported in an "Error" message box; the helper then holds no key and returns false.
    bool Open(HKEY root, String path);
    // Names the key without creating it, for readers that must leave the store as it is; false when the key
    // does not exist (the helper then holds no key and reads nothing). Reports nothing.
    bool OpenForReading(HKEY root, String path);

    // The value's text up to its first null character; empty when it cannot be read or has more than 8192 bytes.
    String GetValue(const String& name) const;
    DWORD GetValueCount() const;
    String GetValueName(DWORD index) const;
    DWORD GetDWordValue(const String& name, DWORD defaultValue) const;

    // Writes nothing without a key; failures are not reported.
    void SetDWordValue(const String& name, DWORD value) const;
    void SetValue(const String& name, const String& text) const;
    void DeleteValue(const String& name) const;

    HKEY root() const { return m_root; }
    const String& path() const { return m_path; }

private:
    HKEY openKey(REGSAM access) const;

    HKEY m_root = HKEY_LOCAL_MACHINE;
    String m_path;
};

extern template class CRegistry<std::string>;
extern template class CRegistry<std::u16string>;

} // namespace kvshared
