#pragma once
// The folders of the build and of the sources it was made from, found when a test, benchmark or fuzz program
// runs: every program of the build lies in its program folder, one level below the build folder, and the build
// writes the top of its sources into a file there. No checkout's path is compiled in, so that the compiler cache
// serves a build in any clone.

#include <string>
#include <string_view>

namespace testing_support {

class BuildFolders {
public:
    // The folder of the running program: the build's programs, libraries and their run-time data.
    static const std::string& programFolder();
    // A path given relative to the top of the sources.
    static std::string inSources(std::string_view relative);
    // A path given relative to the build folder.
    static std::string inBuild(std::string_view relative);
};

} // namespace testing_support
