// Every stand-alone tool started where no display can be opened: one line on stderr and exit code 1, as a
// script that starts it can tell, instead of Qt's abort.

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(Tools, WithoutADisplayEachToolWritesOneLineAndEndsWithOne)
{
    testing_support::TemporaryFolder folder;
    const std::string errorFile = folder.file("stderr.txt").string();
    for (const char* tool : {"Evbrush", "KelvaneTroubleShooter", "LomarInstructionCreator", "Vistagen", "Vrmlout"}) {
        SCOPED_TRACE(tool);
        const std::string command = "exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                    testing_support::BuildFolders::programFolder() + "/" + tool + "' 2>'" + errorFile + "'";
        EXPECT_EQ(testing_support::ChildProcess::run({"/bin/sh", "-c", command}), 1);
        const std::string error = testing_support::TemporaryFolder::read(errorFile);
        EXPECT_EQ(error.find(std::string(tool) + ": cannot open the display"), 0u) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    }
}

} // namespace
