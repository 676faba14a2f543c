#pragma once

// Functions that the controller's tools find in the library by name keep C names and default visibility.
#define VQ7_EXPORT extern "C" __attribute__((visibility("default")))
