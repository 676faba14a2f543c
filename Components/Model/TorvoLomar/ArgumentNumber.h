#pragma once
// The reading of a number argument of the settings and wait instructions: a preset that a leading number
// replaces ("20x" reads 20, "acc1" keeps the preset).

#include <string>

namespace torvolomar {

class ArgumentNumber {
public:
    // False for a text of white space only (nothing could be read); value is then the preset.
    static bool Read(const std::u16string& text, double preset, double& value);
};

} // namespace torvolomar
