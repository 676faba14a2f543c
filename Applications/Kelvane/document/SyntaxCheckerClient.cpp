#include "Applications/Kelvane/document/SyntaxCheckerClient.h"

#include <dlfcn.h>

namespace kelvane {

SyntaxCheckerClient::SyntaxCheckerClient(const std::filesystem::path& library)
    // Kept mapped once loaded: the checker holds process-wide state across checks (its shared data base's list
    // of semaphores) that unloading it would orphan.
    : m_handle(::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))
{
}

SyntaxCheckerClient::~SyntaxCheckerClient()
{
    if (m_handle != nullptr)
        ::dlclose(m_handle);
}

SyntaxCheckerClient::PathFunction SyntaxCheckerClient::bind(const char* name) const
{
    return m_handle != nullptr ? reinterpret_cast<PathFunction>(::dlsym(m_handle, name)) : nullptr;
}

bool SyntaxCheckerClient::HasExport(const char* name) const
{
    return bind(name) != nullptr;
}

int SyntaxCheckerClient::SetProgramPath(const std::string& folder) const
{
    const PathFunction function = bind("SetProgramPath");
    return function != nullptr ? function(folder.c_str()) : 0;
}

int SyntaxCheckerClient::CheckSyntax(const std::string& file) const
{
    const PathFunction function = bind("CheckSyntax");
    return function != nullptr ? function(file.c_str()) : -1;
}

} // namespace kelvane
