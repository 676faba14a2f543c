#include "Platform/Com/runtime/InprocServerLibraries.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace com {

namespace {

struct LoadedLibrary {
    void* handle = nullptr;
    // Activations between open() and release(): the library is not closed under them.
    int holds = 0;
    // Counts every open(), so that an unload decided outside the lock sees a use that came meanwhile.
    std::uint64_t opens = 0;
};

std::mutex librariesMutex;
std::map<std::filesystem::path, LoadedLibrary>& loadedLibraries()
{
    static std::map<std::filesystem::path, LoadedLibrary> libraries;
    return libraries;
}

bool readAt(int descriptor, void* target, std::size_t size, off_t offset)
{
    return ::pread(descriptor, target, size, offset) == static_cast<ssize_t>(size);
}

// The loader maps a library's segments from the file: one that ends before them faults (SIGBUS) inside
// dlopen. A 64-bit ELF shared object of this machine whose loadable segments lie within the file passes.
bool isWholeSharedObject(const std::filesystem::path& library)
{
    const int descriptor = ::open(library.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    Elf64_Ehdr header{};
    bool whole = ::fstat(descriptor, &status) == 0 && readAt(descriptor, &header, sizeof header, 0) &&
                 std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64 &&
                 header.e_type == ET_DYN && header.e_phentsize == sizeof(Elf64_Phdr) && header.e_phnum > 0;
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    for (std::uint16_t i = 0; whole && i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        whole = readAt(descriptor, &segment, sizeof segment,
                       static_cast<off_t>(header.e_phoff + std::uint64_t{i} * sizeof segment)) &&
                (segment.p_type != PT_LOAD ||
                 (segment.p_offset <= fileSize && segment.p_filesz <= fileSize - segment.p_offset));
    }
    ::close(descriptor);
    return whole;
}

} // namespace

HRESULT InprocServerLibraries::open(const std::filesystem::path& library, void** handle)
{
    *handle = nullptr;
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(library, error);
    if (error || !std::filesystem::is_regular_file(canonical, error))
        return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
    std::lock_guard lock(librariesMutex);
    LoadedLibrary& loaded = loadedLibraries()[canonical];
    if (!loaded.handle) {
        loaded.handle = isWholeSharedObject(canonical) ? dlopen(canonical.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
        if (!loaded.handle) {
            loadedLibraries().erase(canonical);
            return HRESULT_FROM_WIN32(ERROR_BAD_EXE_FORMAT);
        }
    }
    ++loaded.holds;
    ++loaded.opens;
    *handle = loaded.handle;
    return S_OK;
}

void InprocServerLibraries::release(void* handle)
{
    std::lock_guard lock(librariesMutex);
    for (auto& [path, loaded] : loadedLibraries()) {
        if (loaded.handle == handle && loaded.holds > 0)
            --loaded.holds;
    }
}

// DllCanUnloadNow runs outside the lock: it is the library's code, and may take time or activate.
void InprocServerLibraries::freeUnused()
{
    std::vector<std::pair<std::filesystem::path, std::uint64_t>> candidates;
    {
        std::lock_guard lock(librariesMutex);
        for (const auto& [path, loaded] : loadedLibraries()) {
            if (loaded.holds == 0)
                candidates.emplace_back(path, loaded.opens);
        }
    }
    for (const auto& [path, opens] : candidates) {
        void* handle = nullptr;
        {
            std::lock_guard lock(librariesMutex);
            const auto found = loadedLibraries().find(path);
            if (found == loadedLibraries().end() || found->second.holds > 0)
                continue;
            ++found->second.holds;
            handle = found->second.handle;
        }
        using CanUnloadNow = HRESULT (*)();
        auto canUnloadNow = reinterpret_cast<CanUnloadNow>(dlsym(handle, "DllCanUnloadNow"));
        const bool unloadable = canUnloadNow && canUnloadNow() == S_OK;
        std::lock_guard lock(librariesMutex);
        LoadedLibrary& loaded = loadedLibraries()[path];
        --loaded.holds;
        // Another activation came meanwhile: the answer no longer holds.
        if (unloadable && loaded.holds == 0 && loaded.opens == opens) {
            dlclose(loaded.handle);
            loadedLibraries().erase(path);
        }
    }
}

} // namespace com
