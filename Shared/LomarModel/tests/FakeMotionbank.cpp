/*
 * Answers the catalogue's questions straight from the definitions vector, with the movement number
 * as its index. The name and type getters look up a parameter by its position in the movement's
 * full list, while the count can leave out optional ones. An index out of range throws
 * std::out_of_range from vector::at instead of giving a failed HRESULT.
 */
#include "Shared/LomarModel/tests/FakeMotionbank.h"

namespace model_testing {

using namespace TORVOMOTIONBANKLib;

namespace {

// These types are left out when only the positional parameters are counted.
bool isOptional(int type)
{
    return type == paramOptionalUserDefined || type == paramOptionalUserFlag || type == paramOptionalWorkobject;
}

} // namespace

std::span<const com::InterfaceEntry> FakeMotionbank::interfaceMap()
{
    // Static storage keeps the returned span valid after the call.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<FakeMotionbank, IMotionbank>(),
        com::interfaceEntryVia<FakeMotionbank, IDispatch, IMotionbank>(),
    };
    return map;
}

HRESULT FakeMotionbank::GetNumberOfMovements(int* count)
{
    *count = static_cast<int>(definitions.size());
    return S_OK;
}

HRESULT FakeMotionbank::GetMovementName(int movement, BSTR* name)
{
    *name = BSTR::fromUtf8(at(movement).name);
    return S_OK;
}

HRESULT FakeMotionbank::GetMovementParameterCount(int movement, VARIANT_BOOL all, int* count)
{
    *count = 0;
    // Only the value 1 counts every parameter. With two positional parameters and one
    // paramOptionalWorkobject the result is 3 for 1 and 2 for 0.
    for (const auto& parameter : at(movement).parameters)
        *count += all == 1 || !isOptional(parameter.second) ? 1 : 0;
    return S_OK;
}

HRESULT FakeMotionbank::GetParameterType(int movement, int parameter, VARIANT_BOOL, int* type)
{
    *type = at(movement).parameters.at(static_cast<std::size_t>(parameter)).second;
    return S_OK;
}

HRESULT FakeMotionbank::GetParameterName(int movement, int parameter, VARIANT_BOOL, BSTR* name)
{
    *name = BSTR::fromUtf8(at(movement).parameters.at(static_cast<std::size_t>(parameter)).first);
    return S_OK;
}

HRESULT FakeMotionbank::get_MovementType(int movement, int* type)
{
    *type = at(movement).movementType;
    return S_OK;
}

} // namespace model_testing
