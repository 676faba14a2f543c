// The exported functions. No exception leaves the library: a failure is a result of 0.

#include "Components/Text/LomarOp/LomarOpInterfaces.h"

#include "Components/Text/LomarOp/OperationsLibrary.h"

// C linkage keeps the names unmangled, so that dlsym finds them as written; default visibility
// exports them even if the build hides symbols by default.
#define LOMAROP_EXPORT extern "C" __attribute__((visibility("default")))

using lomarop::OperationsLibrary;

namespace {

// An exception must not cross the C interface into the caller, so it becomes the ordinary failure
// result.
template <typename Call>
int ResultOf(Call call)
{
    try {
        return call();
    } catch (...) {
        return 0;
    }
}

template <typename Call>
void Perform(Call call)
{
    // The caller is not told of a failure here. A list call that throws part way keeps the entries
    // it had already added.
    try {
        call();
    } catch (...) {
    }
}

} // namespace

LOMAROP_EXPORT int SetInputFileName(const char* path)
{
    return ResultOf([&] { return OperationsLibrary::Instance().SetInputFileName(path); });
}

LOMAROP_EXPORT int SetOutputFileName(const char* path)
{
    return ResultOf([&] { return OperationsLibrary::Instance().SetOutputFileName(path); });
}

LOMAROP_EXPORT void FilterClear()
{
    Perform([] { OperationsLibrary::Instance().FilterClear(); });
}

LOMAROP_EXPORT void FilterIncludeImmediateData()
{
    OperationsLibrary::Instance().GetFilter().IncludeImmediateData();
}

LOMAROP_EXPORT void FilterIncludeAllAutonamed()
{
    OperationsLibrary::Instance().GetFilter().IncludeAllAutonamed();
}

LOMAROP_EXPORT void FilterIncludeAllNamed()
{
    OperationsLibrary::Instance().GetFilter().IncludeAllNamed();
}

// A null list leaves the filter as it is. The test has to come first, because a string_view cannot
// be built from a null pointer.
LOMAROP_EXPORT void FilterIncludeAutonames(const char* ranges)
{
    if (ranges != nullptr)
        Perform([&] { OperationsLibrary::Instance().GetFilter().IncludeAutonames(ranges); });
}

LOMAROP_EXPORT void FilterIncludeNames(const char* names)
{
    if (names != nullptr)
        Perform([&] { OperationsLibrary::Instance().GetFilter().IncludeNames(names); });
}

LOMAROP_EXPORT void FilterExcludeNames(const char* names)
{
    if (names != nullptr)
        Perform([&] { OperationsLibrary::Instance().GetFilter().ExcludeNames(names); });
}

// The default operation adds 0 to x, so it leaves the numbers as they are.
LOMAROP_EXPORT int OperationsClear()
{
    OperationsLibrary::Instance().SetOperation(lomarop::Operation());
    return 0;
}

// Replaces the operation set before instead of joining it: after two calls, OperationsDo applies
// the second alone. The component and arithmetic are not checked here.
LOMAROP_EXPORT int OperationsAdd(int component, int arithmetic, double value)
{
    OperationsLibrary::Instance().SetOperation(lomarop::Operation(component, arithmetic, value));
    return 1;
}

// Both files must have been opened before. The run closes them, so a further run needs both names
// set again.
LOMAROP_EXPORT int OperationsDo()
{
    return ResultOf([] { return OperationsLibrary::Instance().OperationsDo(); });
}

LOMAROP_EXPORT int Mirror(int plane, int reserved, double offset)
{
    return ResultOf([&] { return OperationsLibrary::Instance().Mirror(plane, offset); });
}
