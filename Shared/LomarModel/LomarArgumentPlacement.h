#pragma once
// Puts the optional arguments that an instruction class does not model back into the line its fields
// give, each where it stood: an edited instruction then loses nothing of its line (\ID, \Inpos, ...).

#include <functional>
#include <string>

namespace kelvane {

class CLomarParameters;

class LomarArgumentPlacement {
public:
    using ModelledName = std::function<bool(const std::string& name)>;

    // formatted: the class's line text from its fields; parameters: the argument lists of the line as
    // read and edited since.
    static std::string Restore(const std::string& formatted, const CLomarParameters& parameters,
                               const ModelledName& isModelled);
};

} // namespace kelvane
