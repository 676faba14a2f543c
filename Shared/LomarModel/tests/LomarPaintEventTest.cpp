/*
 * Exercises the events a PaintL move carries, from their text in the program to points in space.
 * Each test parses a tiny program of declarations and routine lines, takes the move out of the
 * routine "path" and checks the resulting event texts, points or linked events. Covered are
 * sorting and renumbering, adding events halfway, turning SetBrush lines into events of the move,
 * and writing SetBrush lines for a stretch of a path. Slots count from 0 in the calls but from 1
 * in the text, so slot 0 is \E1.
 */
#include "Shared/LomarModel/CLomar_PaintLSync.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/ILomarProcessErrors.h"
#include "Shared/LomarModel/LomarRoutinePath.h"
#include "Shared/LomarModel/tests/LomarTestPrograms.h"
#include "Shared/LomarModel/tests/ModelTestDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kelvane;
using kvmath::CVector3;
using model_testing::ParsedProgram;
using model_testing::RobtargetLine;
using model_testing::TargetAt;
using testing::ElementsAre;

namespace {

// Keeps each report as one string in the order of the calls, so that a test can compare number,
// category and message together.
class RecordingErrors : public ILomarProcessErrors {
public:
    void AddProcessError(int lineNumber, const std::string& category, const std::string& message) override
    {
        errors.push_back(std::to_string(lineNumber) + " " + category + ": " + message);
    }
    std::vector<std::string> errors;
};

// The index counts moves, not instructions: a PaintL after two SetBrush lines is still move 0. The
// cast to a reference throws if the move is of another type, which fails the test at once.
CLomar_PaintL& PaintAt(model_testing::ModelTextHost& host, int index)
{
    return dynamic_cast<CLomar_PaintL&>(*host.GetProgram().FindRoutine("path")->GetMoveAt(index));
}

std::vector<std::string> EventTexts(const CLomar_PaintL& paint)
{
    std::vector<std::string> texts;
    for (int slot = 0; slot < CLomar_PaintL::kEventSlots; ++slot)
        texts.push_back(paint.GetEventText(slot));
    // Just the empty slots at the end are dropped. A gap between events stays as an empty string,
    // so a comparison also shows whether the events were closed up.
    while (!texts.empty() && texts.back().empty())
        texts.pop_back();
    return texts;
}

void ExpectPoint(const CVector3& point, double x, double y, double z)
{
    EXPECT_NEAR((point - CVector3(x, y, z)).Length(), 0, 1e-9);
}

} // namespace

TEST(LomarPaintEvents, SortingOrdersEventsAlongTheMoveAndTheTrackedSlotFollows)
{
    auto host = ParsedProgram({RobtargetLine("p10", 100, 0, 0)},
                              {"PaintL p10,v500\\E1:=[0,80,1]\\E2:=[0,20,2]\\E3:=[0,50,3],z10,tGun;"});
    CLomar_PaintL& paint = PaintAt(*host, 0);
    // Slot 0 holds [0,80,1], the farthest of the three events, so sorting takes it to slot 2 and
    // the tracked number must go with it.
    int tracked = 0;
    paint.SortEvents(host->GetProgram(), TargetAt(0, 0, 0), &tracked, CLomar_PaintL::kEventTable);
    EXPECT_THAT(EventTexts(paint), ElementsAre("[0,20,2]", "[0,50,3]", "[0,80,1]"));
    EXPECT_EQ(tracked, 2);
    EXPECT_EQ(paint.Format(), "PaintL p10,v500\\E1:=[0,20,2]\\E2:=[0,50,3]\\E3:=[0,80,1],z10,tGun");
}

TEST(LomarPaintEvents, RenumberingClosesGapsAndPutsConveyorEventsOfAStillConveyorLast)
{
    auto host = ParsedProgram({RobtargetLine("p10", 100, 0, 0), "  PERS eventdata evLate:=[0,90,7];"},
                              {"PaintL p10,v500\\E2:=evLate\\E5:=[0,10,1]\\E7:=[3,500,2],z10,tGun;"});
    CLomar_PaintL& paint = PaintAt(*host, 0);
    // Slot 6 is \E7, the event [3,500,2].
    int tracked = 6;
    // Without a start target the tracked slot keeps its number; the call with a start target below
    // moves it.
    paint.RenumberEvents(host->GetProgram(), nullptr, &tracked);
    EXPECT_EQ(tracked, 6);
    const CLomarRobtarget start = TargetAt(0, 0, 0);
    paint.RenumberEvents(host->GetProgram(), &start, &tracked);
    // evLate is placed by the 90 of its declaration, after 10, yet keeps its name in the text. The
    // conveyor event comes last and takes the tracked slot from 6 to 2.
    EXPECT_THAT(EventTexts(paint), ElementsAre("[0,10,1]", "evLate", "[3,500,2]"));
    EXPECT_EQ(tracked, 2);
    EXPECT_EQ(paint.Format(), "PaintL p10,v500\\E1:=[0,10,1]\\E2:=evLate\\E3:=[3,500,2],z10,tGun");
    // Slot 1 holds a name and not an inline value, so its brush number 7 has to be looked up
    // through the program.
    EXPECT_EQ(paint.IsEventInlineOrEmpty(1), 0);
    EXPECT_EQ(paint.GetEventValue(1, &host->GetProgram())->GetBrushNo().GetValue(), 7);
}

TEST(LomarPaintEvents, EventPointsLieOnTheMoveAndOutsidePointsAreClampedAndReported)
{
    auto host = ParsedProgram({RobtargetLine("p10", 100, 0, 100, 1400)},
                              {"PaintL p10,v500\\E1:=[0,50,1]\\E2:=[0,150,2]\\E3:=[3,1100,3],z10,tGun;"});
    CLomar_PaintL& paint = PaintAt(*host, 0);
    const CLomarRobtarget start = TargetAt(0, 0, 0, 1000);
    RecordingErrors errors;
    // The move runs from (0,0,0) to (100,0,100), so position 50 on x is half of it and gives z =
    // 50 as well. Position 150 in the next call lies past the end and is held at the end point.
    // The conveyor goes from 1000 to 1400, so 1100 is a quarter of its travel and gives (25,0,25).
    ExpectPoint(paint.GetEventPointAt(host->GetProgram(), 0, start, &errors), 50, 0, 50);
    ExpectPoint(paint.GetEventPointAt(host->GetProgram(), 1, start, &errors), 100, 0, 100);
    // A conveyor event fires at its share of the conveyor travel along the move's main axis.
    ExpectPoint(paint.GetEventPointAt(host->GetProgram(), 2, start, &errors), 25, 0, 25);
    // An empty slot gives the start point and adds no report, so the list below has the one entry
    // of the clamped event.
    ExpectPoint(paint.GetEventPointAt(host->GetProgram(), 5, start, &errors), 0, 0, 0);
    EXPECT_THAT(errors.errors, ElementsAre("4 TRIGGER ERROR: Triggerposition is set after end of movement."));
}

TEST(LomarPaintEvents, AddingAnEventHalfwayAndAnEventSetBrush)
{
    auto host = ParsedProgram({RobtargetLine("p10", 100, 40, 0, 1400)}, {"PaintL p10,v500\\E2:=[0,90,1],z10,tGun;"});
    CLomar_PaintL& paint = PaintAt(*host, 0);
    const CLomarRobtarget start = TargetAt(0, 0, 0, 1000);
    // The move covers 100 on x and 40 on y; halfway is written as position 50 on axis 0, with
    // brush 4. It comes before the event at 90.
    paint.AddEventAtPoint(host->GetProgram(), start, 4);
    EXPECT_THAT(EventTexts(paint), ElementsAre("[0,50,4]", "[0,90,1]"));

    // Axis 3 asks for a conveyor trigger: halfway between 1000 and 1400 is 1200. Passing -1
    // further down picks the main axis, where halfway is 50.
    const std::unique_ptr<CLomar_SetBrush> conveyor = paint.CreateEventSetBrush(host->GetProgram(), start, 6, 2, 3);
    ASSERT_TRUE(conveyor);
    EXPECT_EQ(conveyor->GetTriggerAxis(), CLomar_SetBrush::kConveyorAxis);
    EXPECT_DOUBLE_EQ(conveyor->GetTriggerPosition(), 1200);
    conveyor->UpdateArguments();
    EXPECT_EQ(conveyor->Format(), "SetBrush 6\\CNV:=1200\\App:=2");
    const std::unique_ptr<CLomar_SetBrush> mainAxis = paint.CreateEventSetBrush(host->GetProgram(), start, 6, 0, -1);
    EXPECT_EQ(mainAxis->GetTriggerAxis(), 0);
    EXPECT_DOUBLE_EQ(mainAxis->GetTriggerPosition(), 50);

    // Fills every slot, at positions 0, 10, 20 and so on. With no slot free, adding an event
    // leaves the text unchanged and creating a SetBrush returns null.
    std::string events;
    for (int slot = 0; slot < CLomar_PaintL::kEventSlots; ++slot)
        events += "\\E" + std::to_string(slot + 1) + ":=[0," + std::to_string(slot * 10) + ",1]";
    auto full = ParsedProgram({RobtargetLine("p10", 100, 0, 0)}, {"PaintL p10,v500" + events + ",z10,tGun;"});
    const std::string before = PaintAt(*full, 0).Format();
    PaintAt(*full, 0).AddEventAtPoint(full->GetProgram(), start, 4);
    EXPECT_EQ(PaintAt(*full, 0).Format(), before);
    EXPECT_FALSE(PaintAt(*full, 0).CreateEventSetBrush(full->GetProgram(), start, 6, 0, -1));
}

// The gun-on event of a shared declaration stays: the new event comes beside it, never in its place.
TEST(LomarPaintEvents, AnEventAddedHalfwayKeepsTheEventsOfDeclarations)
{
    auto host = ParsedProgram({RobtargetLine("p10", 100, 40, 0, 1400), "  PERS eventdata evOn:=[0,-20,2];"},
                              {"PaintL p10,v500\\E1:=evOn,z10,tGun;"});
    CLomar_PaintL& paint = PaintAt(*host, 0);

    paint.AddEventAtPoint(host->GetProgram(), TargetAt(0, 0, 0, 1000), 4);

    // evOn lies at -20, ahead of the new event at 50, so it stays in \E1 under its name.
    EXPECT_EQ(paint.Format(), "PaintL p10,v500\\E1:=evOn\\E2:=[0,50,4],z10,tGun");
}

TEST(LomarPaintEvents, TriggeredSetBrushesBecomePathEventsAndAreLinked)
{
    model_testing::RecordingPrompts prompts;
    auto host = ParsedProgram({RobtargetLine("p10", 100, 0, 0)},
                              {"SetBrush 2\\X:=30\\App:=1;", "SetBrush 5;", "PaintL p10,v500\\E1:=[0,60,3],z10,tGun;"});
    CLomar_Routine& routine = *host->GetProgram().FindRoutine("path");
    CLomar_PaintL& paint = PaintAt(*host, 0);
    // Has a trigger, \X:=30, and so becomes a path event. The second SetBrush has neither trigger
    // nor applicator, and its brush 5 is then read back for applicator 3.
    paint.ApplySetBrush(dynamic_cast<CLomar_SetBrush&>(*routine.GetInstructionAt(0)));
    paint.ApplySetBrush(dynamic_cast<CLomar_SetBrush&>(*routine.GetInstructionAt(1)));
    EXPECT_EQ(paint.GetApplicatorBrush(3), 5);
    // Joins the path event with the move's own event, so it has to run after the SetBrush lines
    // are applied. Position 30 comes before 60, which makes the SetBrush entry 0 and [0,60,3]
    // entry 1.
    paint.CollectLinkedEvents(&prompts);
    EXPECT_EQ(paint.GetLinkedEventCount(), 2);
    // Compares addresses: the linked event points to the instruction in the routine, not to a
    // copy.
    EXPECT_EQ(paint.GetEventSetBrush(0), routine.GetInstructionAt(0));
    EXPECT_EQ(paint.GetPathEventData(0)->GetFourth().GetValue(), 1);
    EXPECT_EQ(paint.GetLinkedEventData(1)->GetEventPos().GetValue(), 60);
    // Empties the linked events too, not just the brushes.
    paint.ClearApplicatorBrushes();
    EXPECT_EQ(paint.GetLinkedEventCount(), 0);
    EXPECT_TRUE(prompts.messages.empty());
}

// A triggered SetBrush takes a slot, so ten events of the line no longer fit: the user is told.
TEST(LomarPaintEvents, MoreEventsThanSlotsAreReportedThroughThePrompts)
{
    std::string events;
    for (int slot = 0; slot < CLomar_PaintL::kEventSlots; ++slot)
        events += "\\E" + std::to_string(slot + 1) + ":=[0," + std::to_string(slot * 10) + ",1]";
    auto host = ParsedProgram({RobtargetLine("p10", 100, 0, 0)},
                              {"SetBrush 2\\X:=30;", "PaintL p10,v500" + events + ",z10,tGun;"});
    CLomar_PaintL& paint = PaintAt(*host, 0);
    paint.ApplySetBrush(dynamic_cast<CLomar_SetBrush&>(*host->GetProgram().FindRoutine("path")->GetInstructionAt(0)));
    model_testing::RecordingPrompts prompts;
    paint.CollectLinkedEvents(&prompts);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Too many events!");
    EXPECT_EQ(prompts.messages[0].caption, "Kelvane");
    EXPECT_EQ(paint.GetLinkedEventCount(), CLomar_PaintL::kEventSlots);
    // Collecting works without prompts as well, and a second run does not add to the first: the
    // count stays at the number of slots.
    paint.CollectLinkedEvents(nullptr);
    EXPECT_EQ(paint.GetLinkedEventCount(), CLomar_PaintL::kEventSlots);
}

TEST(LomarPaintEvents, SetBrushLinesOfAStretchMatchTheGoldenText)
{
    model_testing::ModelTextHost host(model_testing::ReadDataLines("paint_path.prg"));
    host.ParseAll(HintOrigin::text);
    const CLomar_Routine& routine = *host.GetProgram().FindRoutine("paint");
    LomarRoutinePath path(routine);
    // The text is compared whole, so the indentation and the line ends, \r\n in the shorter
    // stretch below, are part of what must match.
    EXPECT_EQ(path.GenerateSetBrushLines(host.GetProgram(), 0, 1000),
              model_testing::ReadDataText("paint_path_setbrush_lines.txt"));
    EXPECT_EQ(path.GenerateSetBrushLines(host.GetProgram(), 120, 250),
              "    SetBrush 3\\X:=180;\r\n    SetBrush 4\\X:=150;\r\n    SetBrush 6\\Y:=40;\r\n");

    // The routine's one move has no move before it, and its event at 50 yields no line.
    auto single = ParsedProgram({RobtargetLine("p10", 100, 0, 0)}, {"PaintL p10,v500\\E1:=[0,50,1],z10,tGun;"});
    const LomarRoutinePath singlePath(*single->GetProgram().FindRoutine("path"));
    EXPECT_EQ(singlePath.GenerateSetBrushLines(single->GetProgram(), 0, 1000), "");
}
