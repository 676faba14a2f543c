#pragma once
// Joins dispatch member tables, so that a class lists its own members after those its templates supply.

#include "Platform/Com/DispatchMember.h"

#include <array>

namespace kvshared {

template <typename Class, std::size_t First, std::size_t Second>
constexpr std::array<com::DispatchMember<Class>, First + Second> joinMembers(
    const std::array<com::DispatchMember<Class>, First>& first,
    const std::array<com::DispatchMember<Class>, Second>& second)
{
    std::array<com::DispatchMember<Class>, First + Second> joined{};
    for (std::size_t i = 0; i < First; ++i)
        joined[i] = first[i];
    for (std::size_t i = 0; i < Second; ++i)
        joined[First + i] = second[i];
    return joined;
}

} // namespace kvshared
