/*
 * Creates a registry key and reads, writes and deletes text values in it. SetKey has to come
 * first, as it keeps the path that the other methods open with just the access they need and close
 * before returning. An empty path marks that there is no usable key: GetValue then returns an
 * empty text, the writing methods an error.
 */
#include "Applications/Tools/KelvaneTroubleShooter/CMachineRegKey.h"

#include "Platform/Registry/Registry.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Registry/SystemMessageText.h"

#include <cstring>

namespace troubleshooter {

namespace {

LONG openForWriting(const std::string& path, HKEY* key)
{
    // An empty subkey name would open HKEY_LOCAL_MACHINE itself, and the value would be written or
    // deleted there.
    if (path.empty())
        return ERROR_INVALID_HANDLE;
    return RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_WRITE, key);
}

} // namespace

void CMachineRegKey::SetKey(std::string path)
{
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    m_path = path;
    if (m_path.empty())
        return;
    HKEY key = nullptr;
    // Opens the key if it exists and otherwise creates it with its missing parents, so only a real
    // refusal reaches the box below.
    const LONG status = RegCreateKeyExA(HKEY_LOCAL_MACHINE, m_path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        KEY_WRITE, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        RegCloseKey(key);
        return;
    }
    platform::PromptService::current().messageBox(kvshared::SystemMessageText::of(status), "Error",
                                                  MB_OK | MB_ICONINFORMATION);
    m_path.clear();
}

std::string CMachineRegKey::GetValue(const std::string& name) const
{
    HKEY key = nullptr;
    if (m_path.empty() || RegOpenKeyExA(HKEY_LOCAL_MACHINE, m_path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return {};
    char buffer[kValueBufferSize] = {};
    // Holds the room in the buffer before the call and the number of bytes stored after it.
    DWORD size = sizeof buffer;
    DWORD type = 0;
    const LONG status = RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return {};
    // Stored text need not end with a zero; strnlen stops at the first zero or after size bytes,
    // so a full buffer is not read past its end.
    return std::string(buffer, strnlen(buffer, size));
}

LONG CMachineRegKey::SetValue(const std::string& name, const std::string& text) const
{
    HKEY key = nullptr;
    LONG status = openForWriting(m_path, &key);
    if (status != ERROR_SUCCESS)
        return status;
    // A REG_SZ size includes the closing zero: "12" is written as 3 bytes.
    status = RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
    return status;
}

LONG CMachineRegKey::DeleteValue(const std::string& name) const
{
    HKEY key = nullptr;
    LONG status = openForWriting(m_path, &key);
    if (status != ERROR_SUCCESS)
        return status;
    status = RegDeleteValueA(key, name.c_str());
    RegCloseKey(key);
    return status;
}

} // namespace troubleshooter
