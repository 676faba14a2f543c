// LomarOp.ini: which configuration values and joint-target axes a mirror run changes.

#include "Components/Text/LomarOp/tests/LomarOpTesting.h"

using lomarop_testing::kFailed;
using lomarop_testing::kSucceeded;
using lomarop_testing::LomarOpTest;

namespace {

// The configuration and joint values are not zero, so a negated entry stands out as -2 or -10.
constexpr const char* kTargetAndJoints = "PERS robtarget p1:=[[0,0,0],[1,0,0,0],[2,2,2,2],[0,0,0,0,0,0]];\n"
                                         "CONST jointtarget j1:=[[10,10,10,10,10,10],[10,10,10,10,10,10]];\n";

// The arguments are the parts the settings decide; the rest is the same for every run in plane 0
// at offset 0. There the orientation [1,0,0,0] has its second and fourth numbers negated, and a
// negated zero is written as -0.
std::string Mirrored(const char* configuration, const char* robotAxes, const char* externalAxes)
{
    return "PERS robtarget p1:=[[0,0,0],[1,-0,0,-0]," + std::string(configuration) +
           ",[0,0,0,0,0,0]];\nCONST jointtarget j1:=[" + robotAxes + "," + externalAxes + "];\n";
}

class MirrorSettings : public LomarOpTest {};

} // namespace

TEST_F(MirrorSettings, MissingFileIsWrittenWithTheDefaultsWhichApply)
{
    // No settings are written beforehand, so the run itself has to create the file. Its defaults
    // negate the configuration and leave all joint axes alone.
    const auto run = MirrorText(Crlf(kTargetAndJoints), 0, 0.0);
    EXPECT_EQ(run.result, kSucceeded);
    EXPECT_EQ(testing_support::TemporaryFolder::read(SettingsFile()), Fixture("default_LomarOp.ini"));
    EXPECT_EQ(run.output, Crlf(Mirrored("[-2,-2,-2,-2]", "[10,10,10,10,10,10]", "[10,10,10,10,10,10]")));
}

TEST_F(MirrorSettings, FlagsAreReadFromTheFirstOccurrenceOfEachKey)
{
    // In "1, 0, , 1" the 0 keeps the second value at 2, while the empty third entry keeps its
    // default and gives -2. The first occurrence of a key counts even behind an exclamation mark,
    // and a key in lower case is not recognised. In "2, 1" the 2 leaves the first axis at its
    // default, so only the second turns to -10. Entries beyond the sixth external axis have no
    // effect.
    const struct {
        const char* settings;
        const char* configuration;
        const char* robotAxes;
        const char* externalAxes;
    } cases[] = {
        {"MirrorRobConf=1, 0, , 1\n", "[-2,2,-2,-2]", "[10,10,10,10,10,10]", "[10,10,10,10,10,10]"},
        {"! MirrorRobConf=0,0,0,0\nMirrorRobConf=1,1,1,1\n", "[2,2,2,2]", "[10,10,10,10,10,10]",
         "[10,10,10,10,10,10]"},
        {"mirrorrobconf=0,0,0,0\n", "[-2,-2,-2,-2]", "[10,10,10,10,10,10]", "[10,10,10,10,10,10]"},
        {"MirrorRobConf=0x1, 01, x, 0\n", "[-2,-2,-2,2]", "[10,10,10,10,10,10]", "[10,10,10,10,10,10]"},
        {"MirrorJointTargets=1\n", "[-2,-2,-2,-2]", "[-10,10,10,10,10,10]", "[10,10,10,10,10,10]"},
        {"MirrorJointTargets=2, 1\n", "[-2,-2,-2,-2]", "[10,-10,10,10,10,10]", "[10,10,10,10,10,10]"},
        {"MirrorExtJoints= 1 ,1,1,1,1,1,1,1\n", "[-2,-2,-2,-2]", "[10,10,10,10,10,10]", "[-10,-10,-10,-10,-10,-10]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteSettings(c.settings);
        const auto run = MirrorText(Crlf(kTargetAndJoints), 0, 0.0);
        // Odd or unknown entries never fail a run; they only leave defaults in place.
        EXPECT_EQ(run.result, kSucceeded);
        EXPECT_EQ(run.output, Crlf(Mirrored(c.configuration, c.robotAxes, c.externalAxes)));
    }
}

// The library may stay in memory between two uses of the main program's mirror command: each run
// still starts from the defaults, so a key removed from the file no longer counts.
TEST_F(MirrorSettings, EveryRunReadsTheFileOverTheDefaults)
{
    // These flags are the opposite of the defaults for the configuration and robot axes, so any
    // left over would show in the second run.
    WriteSettings("MirrorRobConf=0,0,0,0\nMirrorJointTargets=1,1,1,1,1,1\n");
    EXPECT_EQ(MirrorText(Crlf(kTargetAndJoints), 0, 0.0).output,
              Crlf(Mirrored("[2,2,2,2]", "[-10,-10,-10,-10,-10,-10]", "[10,10,10,10,10,10]")));

    // The file still exists but holds no key, unlike the case where it is missing.
    WriteSettings("! emptied\n");
    EXPECT_EQ(MirrorText(Crlf(kTargetAndJoints), 0, 0.0).output,
              Crlf(Mirrored("[-2,-2,-2,-2]", "[10,10,10,10,10,10]", "[10,10,10,10,10,10]")));
}
