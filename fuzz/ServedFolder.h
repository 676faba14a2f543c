#pragma once
// A temporary folder for the files one target writes and reads back, with the servers its reader creates by name
// registered in a store of its own.

#include "fuzz/RegisteredServers.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kelvanefuzz {

class ServedFolder {
public:
    explicit ServedFolder(std::initializer_list<const char*> libraries) : m_servers(libraries) {}

    std::filesystem::path write(std::string_view name, std::string_view bytes) const
    {
        return m_folder.write(name, bytes);
    }
    std::filesystem::path file(std::string_view name) const { return m_folder.file(name); }
    std::string read(std::string_view name) const { return testing_support::TemporaryFolder::read(file(name)); }

private:
    RegisteredServers m_servers;
    testing_support::TemporaryFolder m_folder;
};

} // namespace kelvanefuzz
