#pragma once
// The error information of each thread, held once per process. Component libraries are loaded with
// RTLD_LOCAL and link their own copy of the component layer, so the slot lives in a shared library
// that every copy uses: what a server sets, its caller in another binary reads.

#include "Platform/Com/ErrorInfo.h"

namespace com {

class __attribute__((visibility("default"))) ThreadErrorSlot {
public:
    // Takes a reference to errorInfo (null clears the slot) and lets go of the one held before.
    static void store(IErrorInfo* errorInfo);
    // The held reference, handed to the caller; the slot is left empty.
    static IErrorInfo* take();
};

} // namespace com
