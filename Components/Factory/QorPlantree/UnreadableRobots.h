#pragma once
// The robot folders of a factory's stations whose Robot.xml is there but cannot serve: the factory tree leaves
// such a robot out, so the configuration lists it apart, with the reason, rather than let it vanish unseen.

#include <string>
#include <vector>

namespace qorplantree {

class UnreadableRobots {
public:
    struct Robot {
        std::string file;
        // Untranslated; the dialog translates it.
        const char* reason;
    };

    // root: the factory root, ending with "/". Nothing without the document server.
    static std::vector<Robot> of(const std::string& root);
    // Why the robot file cannot serve; null when it can.
    static const char* reasonFor(const std::string& robotFile);
};

} // namespace qorplantree
