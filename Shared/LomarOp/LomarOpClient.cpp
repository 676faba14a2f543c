/*
 * Loads a shared library once, keeps its handle for the object's lifetime and forwards each
 * wrapper method to an export of the same name. The wrappers go through Call, which has Bind look
 * up the symbol and then runs it with the given arguments. A missing library or export throws
 * nothing: it leaves a text in m_error, and calls that return a value give 0. MirrorProgram chains
 * the wrappers in order and stops at the first file name call that does not give 1.
 */
#include "Shared/LomarOp/LomarOpClient.h"

#include "Components/Text/LomarOp/LomarOpInterfaces.h"
#include "Platform/Files/StandardLocations.h"

#include <dlfcn.h>
#include <type_traits>

namespace lomarop_client {

namespace {

constexpr const char* kLibraryName = "libLomarOp.so";
// What a call returns when its export could not be bound.
constexpr int kUnbound = 0;

} // namespace

std::filesystem::path LomarOpClient::DefaultLibrary()
{
    return platform::StandardLocations::programFolder() / kLibraryName;
}

LomarOpClient::LomarOpClient(const std::filesystem::path& library)
{
    // RTLD_NOW resolves the library's symbols here, so an unresolved one fails the load instead of
    // a later call; RTLD_LOCAL keeps its symbols out of the lookup for libraries loaded
    // afterwards.
    m_handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    // dlerror describes the latest failure and clears it, so it is read before any other dl call.
    if (m_handle == nullptr)
        m_error = ::dlerror();
}

LomarOpClient::~LomarOpClient()
{
    if (m_handle != nullptr)
        ::dlclose(m_handle);
}

bool LomarOpClient::HasExport(const char* name) const
{
    return m_handle != nullptr && ::dlsym(m_handle, name) != nullptr;
}

template <typename Function>
Function LomarOpClient::Bind(const char* name)
{
    // m_error already holds the load failure and is left as it is.
    if (m_handle == nullptr)
        return nullptr;
    // The cast is unchecked: Function must match the export's real signature, because dlsym gives
    // only an address.
    auto function = reinterpret_cast<Function>(::dlsym(m_handle, name));
    if (function == nullptr)
        m_error = std::string("the library has no function ") + name;
    return function;
}

// Binds the export for this one call; an export that cannot be bound does nothing and gives 0.
template <typename Function, typename... Arguments>
auto LomarOpClient::Call(const char* name, Arguments... arguments)
{
    const Function function = Bind<Function>(name);
    using Result = std::invoke_result_t<Function, Arguments...>;
    // A void result has no value to return, so the two kinds need separate branches at compile
    // time.
    if constexpr (std::is_void_v<Result>) {
        if (function != nullptr)
            function(arguments...);
    } else {
        return function != nullptr ? function(arguments...) : Result(kUnbound);
    }
}

int LomarOpClient::SetInputFileName(const std::string& path)
{
    return Call<SetInputFileNameFunction>("SetInputFileName", path.c_str());
}

int LomarOpClient::SetOutputFileName(const std::string& path)
{
    return Call<SetOutputFileNameFunction>("SetOutputFileName", path.c_str());
}

void LomarOpClient::FilterClear()
{
    Call<FilterClearFunction>("FilterClear");
}

void LomarOpClient::FilterIncludeImmediateData()
{
    Call<FilterIncludeImmediateDataFunction>("FilterIncludeImmediateData");
}

void LomarOpClient::FilterIncludeAllAutonamed()
{
    Call<FilterIncludeAllAutonamedFunction>("FilterIncludeAllAutonamed");
}

void LomarOpClient::FilterIncludeAllNamed()
{
    Call<FilterIncludeAllNamedFunction>("FilterIncludeAllNamed");
}

void LomarOpClient::FilterIncludeAutonames(const std::string& ranges)
{
    Call<FilterIncludeAutonamesFunction>("FilterIncludeAutonames", ranges.c_str());
}

void LomarOpClient::FilterIncludeNames(const std::string& names)
{
    Call<FilterIncludeNamesFunction>("FilterIncludeNames", names.c_str());
}

void LomarOpClient::FilterExcludeNames(const std::string& names)
{
    Call<FilterExcludeNamesFunction>("FilterExcludeNames", names.c_str());
}

int LomarOpClient::OperationsClear()
{
    return Call<OperationsClearFunction>("OperationsClear");
}

int LomarOpClient::OperationsAdd(int component, int arithmetic, double value)
{
    return Call<OperationsAddFunction>("OperationsAdd", component, arithmetic, value);
}

int LomarOpClient::OperationsDo()
{
    return Call<OperationsDoFunction>("OperationsDo");
}

int LomarOpClient::Mirror(int plane, int reserved, double offset)
{
    return Call<MirrorFunction>("Mirror", plane, reserved, offset);
}

void LomarOpClient::SelectAllValues()
{
    FilterClear();
    FilterIncludeImmediateData();
    FilterIncludeAllAutonamed();
    FilterIncludeAllNamed();
}

int LomarOpClient::MirrorProgram(int plane, double offset, const std::string& input, const std::string& output)
{
    SelectAllValues();
    // Only 1 lets the sequence go on. If SetInputFileName cannot be bound, it gives 0, which is
    // returned at once, and neither the output name nor Mirror is called.
    if (const int result = SetInputFileName(input); result != 1)
        return result;
    if (const int result = SetOutputFileName(output); result != 1)
        return result;
    return Mirror(plane, 0, offset);
}

} // namespace lomarop_client
