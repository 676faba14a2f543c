#pragma once
// Where the login of one robot folder is kept: HKEY_CURRENT_USER\...\Kelvane\RobotLogins\<name>, the name being the
// folder's whole path with each capital letter written as '^' and the small letter ('^' itself doubled), since
// the store compares names without regard to case and two robot folders may differ in case alone; a byte that is
// no part of valid UTF-8 is written "^#" and its two hex digits, since the store's names are UTF-16 and would make
// every such byte the same U+FFFD; so is a CR or an LF, which no name in the store may hold. The key holds the path
// as spelled ("Folder"; a byte that is no UTF-8 as "\xhh"). An older version named the key by the path as spelled
// and kept no "Folder": such a key belongs to the folder its name spells letter for letter, and moves to that
// folder's own name the first time either is asked for, so that it is never read for a folder spelled otherwise.

#include <optional>
#include <string>

namespace kvshared {

class RobotLoginKey {
public:
    // Nothing for a folder without a path, or whose path would reach another key.
    static std::optional<RobotLoginKey> of(const std::string& robotFolder);

    // The folder in one spelling, so that a link or another way of writing its path finds the same login.
    const std::string& folder() const { return m_folder; }
    // Below HKEY_CURRENT_USER.
    std::string key() const;
    // The robot name of the folder's entry in the password store (whose station name is empty).
    const std::string& storeName() const { return m_name; }

    // True when a login is kept for this folder.
    bool isKept() const;
    // Creates the key with its "Folder".
    bool create() const;

private:
    // Both first move the older version's key of this folder to its name, and an older key that another folder's
    // spelling left on its name to that folder's.
    void takeOverOlderKeys() const;

    RobotLoginKey(std::string folder, std::string name) : m_folder(std::move(folder)), m_name(std::move(name)) {}

    std::string m_folder;
    std::string m_name;
};

} // namespace kvshared
