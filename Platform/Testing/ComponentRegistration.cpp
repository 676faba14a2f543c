#include "Platform/Testing/ComponentRegistration.h"

#include "Platform/Testing/ChildProcess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace testing_support {

namespace {

// The registry store's folder, as the platform layer reads it.
const char* const storeVariable = "KELVANE_REGISTRY";

std::string keyOf(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& store)
{
    std::string key;
    for (const std::string& argument : arguments)
        key += argument + '\0';
    for (const auto& [name, contents] : store)
        key += '\0' + name + '\0' + std::to_string(contents.size()) + '\0' + contents;
    return key;
}

} // namespace

std::optional<int> ComponentRegistration::run(const std::vector<std::string>& arguments)
{
    const char* folder = std::getenv(storeVariable);
    const std::optional<StoreFiles> before = folder ? readStore(folder) : std::nullopt;
    if (!before)
        return ChildProcess::run(arguments);
    static std::map<std::string, StoreFiles> registered;
    const std::string key = keyOf(arguments, *before);
    if (const auto known = registered.find(key); known != registered.end() && writeStore(folder, *before, known->second))
        return 0;
    const std::optional<int> exitCode = ChildProcess::run(arguments);
    if (exitCode == 0) {
        if (std::optional<StoreFiles> after = readStore(folder))
            registered[key] = std::move(*after);
    }
    return exitCode;
}

std::optional<ComponentRegistration::StoreFiles> ComponentRegistration::readStore(const std::string& folder)
{
    std::error_code error;
    StoreFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error))
            return std::nullopt;
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream contents;
        contents << file.rdbuf();
        if (!file)
            return std::nullopt;
        files[entry.path().filename().string()] = contents.str();
    }
    if (error)
        return std::nullopt;
    return files;
}

// Each changed file is replaced whole by a rename, as the registry writes its hives, so that a reader holding the
// old one sees a new file; files the registration left as they were (its lock files) are not touched.
bool ComponentRegistration::writeStore(const std::string& folder, const StoreFiles& before, const StoreFiles& after)
{
    for (const auto& [name, contents] : before) {
        std::error_code error;
        if (!after.contains(name) && !std::filesystem::remove(std::filesystem::path(folder) / name, error))
            return false;
    }
    for (const auto& [name, contents] : after) {
        if (const auto old = before.find(name); old != before.end() && old->second == contents)
            continue;
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        const std::filesystem::path written = path.string() + ".registering";
        {
            std::ofstream file(written, std::ios::binary | std::ios::trunc);
            file << contents;
            if (!file.flush())
                return false;
        }
        // As the registry leaves its hives: the store refuses a hive that its group may write, which a umask
        // of 002 would give this file.
        std::error_code error;
        std::filesystem::permissions(written, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     error);
        if (!error)
            std::filesystem::rename(written, path, error);
        if (error)
            return false;
    }
    return true;
}

} // namespace testing_support
