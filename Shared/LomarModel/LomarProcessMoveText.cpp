/*
 * Builds the line text of process moves by joining fragments in the order in which the arguments
 * stand in the line. Fields of the move supply the common parts, and argument lookups relative to
 * the to point supply the process data. Commas are placed here, so a fragment that can be empty
 * has to bring its own comma or need none.
 */
#include "Shared/LomarModel/LomarProcessMoveText.h"

#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/ProgramText/AsciiText.h"

namespace kelvane {

namespace {

constexpr auto Optional = &CLomar_Instruction::FormatOptional;
constexpr auto Switch = &CLomar_Instruction::FormatSwitch;

std::string ListOptional(const CLomar_Move& move, const std::string& name)
{
    return Optional(name, move.GetOptionalArgument(name));
}

// The process argument that follows the speed, and those after it.
std::string ProcessArgument(const CLomar_Move& move, int offset)
{
    // The 2 steps over the to point and the speed: with the to point at index 1, offset 0 reads
    // argument 3 and offset 2 reads argument 5.
    return move.GetArgument(move.GetToPointIndex() + 2 + offset);
}

// \On, \Off (and \Conc where given) glued together, with a comma behind them when any was written.
std::string LeadingSwitches(const CLomar_Move& move, const std::string& conc)
{
    const std::string switches =
        Switch(move.GetOptionalArgument("On")) + Switch(move.GetOptionalArgument("Off")) + Switch(conc);
    // Without any switch there must be no comma either, or the points would follow a stray one.
    return switches.empty() ? switches : switches + ",";
}

std::string ZoneAndTool(const CLomar_Move& move, const std::string& zoneOption)
{
    // The zone option is already formatted text and sits directly behind the zone, without a
    // comma; callers without one pass "".
    return "," + move.GetZone() + zoneOption + "," + move.GetTool() + Optional("WObj", move.GetWObj());
}

} // namespace

std::string LomarProcessMoveText::Trigg(const CLomar_Move& move)
{
    return move.FormatHead() + Optional("T", move.GetT()) + "," + ProcessArgument(move, 0) + ListOptional(move, "T2")
           + ListOptional(move, "T3") + ListOptional(move, "T4") + ZoneAndTool(move, "") + Switch(move.GetCorr());
}

std::string LomarProcessMoveText::Glue(const CLomar_Move& move)
{
    return move.GetName() + " " + LeadingSwitches(move, move.GetConc()) + move.FormatPoints() + "," + move.GetSpeed()
           + "," + ProcessArgument(move, 0) + ListOptional(move, "F1") + ListOptional(move, "F2")
           + ListOptional(move, "D") + ZoneAndTool(move, "");
}

std::string LomarProcessMoveText::Disp(const CLomar_Move& move, bool circular)
{
    std::string switches;
    if (circular) {
        switches = LeadingSwitches(move, "");
    } else {
        // OnOffSwitch tests \On first, so a move that carries both writes \On alone. With neither,
        // switches stays empty and brings no comma.
        const std::string onOff = OnOffSwitch(move);
        if (kvtext::AsciiText::EqualNoCase(onOff, "On"))
            switches = "\\On,";
        else if (kvtext::AsciiText::EqualNoCase(onOff, "Off"))
            switches = "\\Off,";
    }
    // Corr counts only as present or absent here: a value that is not empty becomes the fixed text
    // \Corr.
    return move.GetName() + " " + switches + move.FormatPoints() + "," + move.GetSpeed() + ","
           + ProcessArgument(move, 0) + ListOptional(move, "D") + ZoneAndTool(move, "")
           + (move.GetCorr().empty() ? "" : "\\Corr");
}

std::string LomarProcessMoveText::Arc(const CLomar_Move& move)
{
    // Three process arguments in a row, offsets 0 to 2, stand between the speed with its optional
    // T and the zone.
    return move.GetName() + " " + LeadingSwitches(move, "") + move.FormatPoints() + "," + move.GetSpeed()
           + Optional("T", move.GetT()) + "," + ProcessArgument(move, 0) + "," + ProcessArgument(move, 1) + ","
           + ProcessArgument(move, 2) + ZoneAndTool(move, Optional("Z", move.GetZ()))
           + ListOptional(move, "SeamName");
}

std::string LomarProcessMoveText::OnOffSwitch(const CLomar_Move& move)
{
    if (!move.GetOptionalArgument("On").empty())
        return "On";
    if (!move.GetOptionalArgument("Off").empty())
        return "Off";
    return {};
}

} // namespace kelvane
