#pragma once
// The speed and zone names a program's movements use that the built-in lists lack. A built-in list is searched as
// plain text, so that a name inside one of its names counts as listed (v1 inside v10).

#include <string>
#include <vector>

namespace kelvane {

class CLomar_Program;

class MoveDataNames {
public:
    // Each use in the order of the movements, joined by ","; a name used twice is there twice.
    static std::string SpeedUses(const CLomar_Program& program);
    static std::string ZoneUses(const CLomar_Program& program);

    // Each name once, in the order the movements first use it; both kinds from one walk over the movements.
    struct Distinct {
        std::vector<std::string> speeds;
        std::vector<std::string> zones;
    };
    static Distinct DistinctNames(const CLomar_Program& program);
};

} // namespace kelvane
