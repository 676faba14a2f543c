#pragma once
// One key below HKEY_LOCAL_MACHINE, opened anew by every operation.

#include "Platform/WinTypes.h"

#include <string>

namespace troubleshooter {

class CMachineRegKey {
public:
    // Stores the path without one trailing backslash and makes sure the key can be opened for writing; when it
    // cannot, the system's text of the error shows in an "Error" box and the path becomes empty.
    void SetKey(std::string path);
    // The value's text; empty when it cannot be read or is longer than 250 bytes.
    std::string GetValue(const std::string& name) const;
    // ERROR_SUCCESS, or the reason the value could not be written or deleted.
    LONG SetValue(const std::string& name, const std::string& text) const;
    LONG DeleteValue(const std::string& name) const;

    const std::string& GetKey() const { return m_path; }

private:
    static constexpr DWORD kValueBufferSize = 250;

    std::string m_path;
};

} // namespace troubleshooter
