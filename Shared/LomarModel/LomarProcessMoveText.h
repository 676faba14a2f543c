#pragma once
// The line texts of the process moves that the linear and circular variants share: triggered output,
// gluing, dispensing and arc welding. The process arguments come from the move's argument lists, the
// points, speed, zone, tool and common switches from its fields.

#include <string>

namespace kelvane {

class CLomar_Move;

class LomarProcessMoveText {
public:
    static std::string Trigg(const CLomar_Move& move);
    static std::string Glue(const CLomar_Move& move);
    // The linear variant writes one of \On and \Off from its switch; the circular one each present.
    static std::string Disp(const CLomar_Move& move, bool circular);
    static std::string Arc(const CLomar_Move& move);
    // "On" when \On is present, else "Off" when \Off is, else "".
    static std::string OnOffSwitch(const CLomar_Move& move);
};

} // namespace kelvane
