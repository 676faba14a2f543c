/*
 * Feeds parsed SetBrush instructions to the equipment and checks how brushes are stored and
 * queued. A change without a trigger reaches the applicators at once; one with an X trigger waits
 * until FlushEventsInto hands it to a paint line. The last test covers the process number derived
 * from a name.
 */
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Applications/Kelvane/scene/CProcessEquipment.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using kelvane::CLomar_SetBrush;
using kelvane::CProcessEquipment;

// A failed parse is reported with its line but does not stop the test, which still gets an object.
std::unique_ptr<CLomar_SetBrush> SetBrush(const std::string& line)
{
    auto setBrush = std::make_unique<CLomar_SetBrush>();
    EXPECT_EQ(setBrush->ParseString(line), 0) << line;
    return setBrush;
}

TEST(ProcessEquipment, ABrushChangeWithoutTriggerActsAtOnceInAnyCase)
{
    CProcessEquipment equipment;
    equipment.SetApplicatorCount(2);
    equipment.ApplySetBrush(*SetBrush("setbrush 4;"));
    EXPECT_EQ(equipment.GetBrush(1), 4);
    EXPECT_EQ(equipment.GetBrush(2), 4);
    // Naming applicator 2 leaves applicator 1 at brush 4, and the current brush still reads 4.
    equipment.ApplySetBrush(*SetBrush("SetBrush 7\\App:=2;"));
    EXPECT_EQ(equipment.GetBrush(1), 4);
    EXPECT_EQ(equipment.GetBrush(2), 7);
    EXPECT_EQ(equipment.GetCurrentBrush(), 4);
    equipment.SetCurrentApplicator(-1);
    EXPECT_EQ(equipment.GetCurrentBrush(), 0);
    EXPECT_EQ(equipment.GetQueuedEventCount(), 0);
}

TEST(ProcessEquipment, AnApplicatorBeyondTheCountGrowsTheArrayAndANegativeOneIsIgnored)
{
    CProcessEquipment equipment;
    equipment.SetApplicatorCount(1);
    equipment.ApplySetBrush(*SetBrush("SetBrush 5\\App:=6;"));
    EXPECT_EQ(equipment.GetApplicatorCount(), 6);
    EXPECT_EQ(equipment.GetBrush(6), 5);
    // Growing from one applicator to six leaves the existing one at brush 0.
    EXPECT_EQ(equipment.GetBrush(1), 0);
    equipment.SetApplicatorBrush(9, -2);
    EXPECT_EQ(equipment.GetApplicatorCount(), 6);
    for (int applicator = 1; applicator <= 6; ++applicator)
        EXPECT_NE(equipment.GetBrush(applicator), 9);
}

TEST(ProcessEquipment, QueuedChangesFlushFromTheTailAndAnEleventhFindsNoPlace)
{
    // Keeps the instructions alive, since the paint line is compared against their addresses.
    std::vector<std::unique_ptr<CLomar_SetBrush>> changes;
    for (int brush = 1; brush <= 11; ++brush)
        changes.push_back(SetBrush("SetBrush " + std::to_string(brush) + "\\X:=" + std::to_string(brush * 10) + ";"));

    CProcessEquipment two;
    two.ApplySetBrush(*changes[0]);
    two.ApplySetBrush(*changes[1]);
    kelvane::CLomar_PaintL paintLine;
    two.FlushEventsInto(paintLine);
    EXPECT_EQ(two.GetQueuedEventCount(), 0);
    EXPECT_EQ(paintLine.GetEventSetBrush(0), changes[1].get());
    EXPECT_EQ(paintLine.GetEventSetBrush(1), changes[0].get());

    CProcessEquipment eleven;
    for (const auto& change : changes)
        eleven.ApplySetBrush(*change);
    eleven.FlushEventsInto(paintLine);
    // Place 0 holds changes[10] and place 9 holds changes[1], so the change left out is the first
    // one queued.
    for (int place = 0; place < 10; ++place)
        EXPECT_EQ(paintLine.GetEventSetBrush(place), changes[static_cast<std::size_t>(10 - place)].get()) << place;
}

TEST(ProcessEquipment, ProcessNumberComesFromTheDigitsThatEndTheName)
{
    // The result is 1 plus the number modulo 7: 12 gives 1 + 5 = 6, while 7 wraps to 1. A letter
    // after the digits does not hide them, a name without digits gives 1, and an overlong number
    // counts as the largest 64-bit value.
    const std::pair<const char*, int> cases[] = {{"bead12", 6}, {"bead12x", 6}, {"bead", 1}, {"bead7", 1},
                                                 {"", 1}, {"a99999999999999999999999", 1 + 9223372036854775807LL % 7}};
    for (const auto& [name, number] : cases)
        EXPECT_EQ(kelvane::CInventorLomarDocument::GetProcessNumberFromName(name), number) << name;
}

} // namespace
