#pragma once
// What an opened key handle stands for: a key path in a hive, not a node, so that the handle keeps working
// after another process replaced the hive file.

#include <string>
#include <vector>

struct RegistryKeyHandle {
    enum class Hive { currentUser, localMachine };

    Hive hive = Hive::currentUser;
    std::vector<std::string> path; // key names below the hive's root, UTF-8
    bool predefined = false;       // a root the registry always has, such as HKEY_CLASSES_ROOT
};
