#pragma once
// The station and robot files of a factory that are there but cannot serve: the factory tree leaves such a
// station out with all its robots, and such a robot, so the configuration lists each apart, with the reason,
// rather than let it vanish unseen.

#include <string>
#include <vector>

namespace qorplantree {

class UnreadableFactoryFiles {
public:
    enum class Kind { station, robot };
    struct File {
        std::string path;
        // Untranslated; the dialog translates it.
        const char* reason;
    };

    // root: the factory root, ending with "/". Each unreadable station file in the order the stations' folders
    // list; the robots of a readable station after it. Nothing without the document server.
    static std::vector<File> of(const std::string& root);

private:
    // Why the station or robot file cannot serve; null when it can.
    static const char* reasonFor(const std::string& file, Kind kind);
};

} // namespace qorplantree
