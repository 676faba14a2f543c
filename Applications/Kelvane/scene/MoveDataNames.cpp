/*
 * Collects the speed and zone names that a program's moves use and the built-in texts do not
 * contain. Each public method walks the moves with forEachMove and tests names with isListed.
 * SpeedUses and ZoneUses join what is left, repeats included, while DistinctNames fills both of
 * its lists through two FirstUses collectors.
 */
#include "Applications/Kelvane/scene/MoveDataNames.h"

#include "Applications/Kelvane/scene/ProgramMoves.h"

#include <string_view>
#include <unordered_set>

namespace kelvane {

namespace {

constexpr std::string_view kBuiltInSpeeds = "v5,v10,v20,v30,v40,v50,v60,v80,v100,v150,v200,v300,v400,v500,v600,"
                                            "v800,v1000,v1500,v2000,v2500,v3000,v4000,v5000,vmax,v6000,v7000";
constexpr std::string_view kBuiltInZones = "fine,z1,z5,z10,z15,z20,z30,z40,z50,z60,z80,z100,z150,z200";

// An empty name is found at position 0 and so counts as listed, which keeps blank entries out of
// the results. So does v70, inside v7000, but not v900.
bool isListed(std::string_view builtIn, const std::string& name)
{
    return builtIn.find(name) != std::string_view::npos;
}

template <typename NameOf>
std::string uses(const CLomar_Program& program, std::string_view builtIn, NameOf nameOf)
{
    std::string names;
    forEachMove(program, [&](const CLomar_Move& move) {
        const std::string name = nameOf(move);
        if (isListed(builtIn, name))
            return;
        // Moves at v10, v900 and v900 give "v900,v900": the listed name has returned before a
        // comma could be added.
        if (!names.empty())
            names += ',';
        names += name;
    });
    return names;
}

// A program uses a few names many times over: each is searched in the built-in text once.
class FirstUses {
public:
    FirstUses(std::string_view builtIn, std::vector<std::string>& names) : m_builtIn(builtIn), m_names(names) {}

    void take(const std::string& name)
    {
        // The insert comes first so that a listed name is remembered too.
        if (m_seen.insert(name).second && !isListed(m_builtIn, name))
            m_names.push_back(name);
    }

private:
    std::string_view m_builtIn;
    std::vector<std::string>& m_names;
    std::unordered_set<std::string> m_seen;
};

} // namespace

std::string MoveDataNames::SpeedUses(const CLomar_Program& program)
{
    return uses(program, kBuiltInSpeeds, [](const CLomar_Move& move) { return move.GetSpeed(); });
}

std::string MoveDataNames::ZoneUses(const CLomar_Program& program)
{
    return uses(program, kBuiltInZones, [](const CLomar_Move& move) { return move.GetZone(); });
}

MoveDataNames::Distinct MoveDataNames::DistinctNames(const CLomar_Program& program)
{
    Distinct names;
    FirstUses speeds(kBuiltInSpeeds, names.speeds);
    FirstUses zones(kBuiltInZones, names.zones);
    forEachMove(program, [&](const CLomar_Move& move) {
        speeds.take(move.GetSpeed());
        zones.take(move.GetZone());
    });
    return names;
}

} // namespace kelvane
