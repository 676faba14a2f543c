/*
 * Saves the variable's present value before changing it and writes that back on destruction, so
 * objects for one name must end in reverse order.
 */
#include "Platform/Testing/ScopedEnvironmentVariable.h"

#include <cstdlib>

namespace testing_support {

namespace {

void setOrUnset(const char* name, const char* value)
{
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

} // namespace

ScopedEnvironmentVariable::ScopedEnvironmentVariable(const char* name, const char* value) : m_name(name)
{
    // Copied into a string, because the setenv below may invalidate getenv's pointer.
    if (const char* previous = std::getenv(name))
        m_previous = previous;
    setOrUnset(name, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    setOrUnset(m_name.c_str(), m_previous ? m_previous->c_str() : nullptr);
}

} // namespace testing_support
