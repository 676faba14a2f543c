/*
 * Checks name lookup regardless of case against real files in a temporary folder: find takes one
 * name in one folder, resolve a whole path. MAIN.PRG and main.prg have to exist side by side, so
 * the tests need a file system that tells case apart.
 */
#include "Platform/Files/CaseInsensitiveLookup.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using platform::CaseInsensitiveLookup;

TEST(CaseInsensitiveLookup, FindsANameInAnyCaseAndPrefersTheExactOne)
{
    testing_support::TemporaryFolder folder;
    folder.write("Station.xml", "s");
    folder.write("MAIN.PRG", "upper");
    folder.write("main.prg", "lower");

    EXPECT_EQ(CaseInsensitiveLookup::find(folder.path(), "station.XML"), folder.path() / "Station.xml");
    EXPECT_EQ(CaseInsensitiveLookup::find(folder.path(), "main.prg"), folder.path() / "main.prg");
    EXPECT_EQ(CaseInsensitiveLookup::find(folder.path(), "MAIN.PRG"), folder.path() / "MAIN.PRG");
    // Neither spelling is exact here; the expected winner is MAIN.PRG, the first of the two in
    // byte order.
    EXPECT_EQ(CaseInsensitiveLookup::find(folder.path(), "Main.Prg"), folder.path() / "MAIN.PRG");
    EXPECT_FALSE(CaseInsensitiveLookup::find(folder.path(), "Robot.xml"));
    EXPECT_FALSE(CaseInsensitiveLookup::find(folder.file("missing"), "Station.xml"));
}

TEST(CaseInsensitiveLookup, ResolvesEachComponentAndKeepsWhatDoesNotExist)
{
    testing_support::TemporaryFolder folder;
    folder.write("Factory/Station1/Controller/Index/A.ndx", "i");

    EXPECT_EQ(CaseInsensitiveLookup::resolve(folder.path() / "factory/STATION1/controller/index/a.NDX"),
              folder.path() / "Factory/Station1/Controller/Index/A.ndx");
    // FACTORY is found as Factory. Nothing there matches station2, so it and the Robot.xml after
    // it keep the spelling given.
    EXPECT_EQ(CaseInsensitiveLookup::resolve(folder.path() / "FACTORY/station2/Robot.xml"),
              folder.path() / "Factory/station2/Robot.xml");
}

} // namespace
