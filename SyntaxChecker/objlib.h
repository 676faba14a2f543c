#pragma once

#include "SyntaxChecker/vq7export.h"

// The controller's object-module loader, reduced to finding an exported function among the modules of the process.

namespace vq7 {

VQ7_EXPORT const char* objlib_version();
VQ7_EXPORT void objlib_init();
VQ7_EXPORT void objlib_bind();
VQ7_EXPORT int objlib_load_module();
// 0 and the function's address, or -1 and null when no module of the process exports the name.
VQ7_EXPORT int objlib_get_symbol_address(const char* functionName, void** address);

} // namespace vq7
