/*
 * Registers the model's instruction classes with the parser, each as a first letter and a function
 * that makes an empty instruction of that class. Nothing is constructed while registering. A new
 * class needs its header here and a line in AddTo under the letter its program lines begin with.
 * CLomar_MoveL, CLomar_PaintL, CLomar_TriggL and CLomar_ConfJ have no include of their own and
 * come in through the other headers.
 */
#include "Shared/LomarModel/LomarInstructionCandidates.h"

#include "Shared/LomarModel/CLomarParser.h"
#include "Shared/LomarModel/CLomar_AccSet.h"
#include "Shared/LomarModel/CLomar_ActUnit.h"
#include "Shared/LomarModel/CLomar_ArcC.h"
#include "Shared/LomarModel/CLomar_ArcL.h"
#include "Shared/LomarModel/CLomar_ConfL.h"
#include "Shared/LomarModel/CLomar_DeactUnit.h"
#include "Shared/LomarModel/CLomar_DispC.h"
#include "Shared/LomarModel/CLomar_DispL.h"
#include "Shared/LomarModel/CLomar_GlueC.h"
#include "Shared/LomarModel/CLomar_GlueL.h"
#include "Shared/LomarModel/CLomar_MoveC.h"
#include "Shared/LomarModel/CLomar_MoveCCPos.h"
#include "Shared/LomarModel/CLomar_MoveJ.h"
#include "Shared/LomarModel/CLomar_PaintC.h"
#include "Shared/LomarModel/CLomar_PaintLSync.h"
#include "Shared/LomarModel/CLomar_ProceedCC.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/CLomar_SingArea.h"
#include "Shared/LomarModel/CLomar_TriggC.h"
#include "Shared/LomarModel/CLomar_TriggJ.h"
#include "Shared/LomarModel/CLomar_VelSet.h"
#include "Shared/LomarModel/CLomar_WaitWObj.h"

namespace kelvane {

namespace {

// The lambda captures nothing, so the parser can call it long after AddTo has returned. Each call
// makes a new object and hands its ownership to the caller.
template <typename Instruction>
void Add(CLomarParser& parser, char firstLetter)
{
    parser.AddInstructionCandidate(firstLetter, [] { return std::make_unique<Instruction>(); });
}

} // namespace

// WaitSensor and SetCCStart are never made from a line.
void LomarInstructionCandidates::AddTo(CLomarParser& parser)
{
    // Order matters only among classes that share a letter, since a line is offered to the classes
    // of its own first letter.
    Add<CLomar_ArcL>(parser, 'A');
    Add<CLomar_ArcC>(parser, 'A');
    Add<CLomar_AccSet>(parser, 'A');
    Add<CLomar_ActUnit>(parser, 'A');
    Add<CLomar_ConfL>(parser, 'C');
    Add<CLomar_ConfJ>(parser, 'C');
    Add<CLomar_DispC>(parser, 'D');
    Add<CLomar_DispL>(parser, 'D');
    Add<CLomar_DeactUnit>(parser, 'D');
    Add<CLomar_GlueC>(parser, 'G');
    Add<CLomar_GlueL>(parser, 'G');
    Add<CLomar_MoveL>(parser, 'M');
    Add<CLomar_MoveJ>(parser, 'M');
    // CLomar_MoveC is asked before CLomar_MoveCCPos, as CLomar_PaintL is before CLomar_PaintLSync;
    // moving a line changes which class sees the text first.
    Add<CLomar_MoveC>(parser, 'M');
    Add<CLomar_MoveCCPos>(parser, 'M');
    Add<CLomar_PaintL>(parser, 'P');
    Add<CLomar_PaintC>(parser, 'P');
    Add<CLomar_PaintLSync>(parser, 'P');
    Add<CLomar_ProceedCC>(parser, 'P');
    Add<CLomar_SingArea>(parser, 'S');
    Add<CLomar_SetBrush>(parser, 'S');
    Add<CLomar_TriggJ>(parser, 'T');
    Add<CLomar_TriggC>(parser, 'T');
    Add<CLomar_TriggL>(parser, 'T');
    Add<CLomar_VelSet>(parser, 'V');
    Add<CLomar_WaitWObj>(parser, 'W');
}

} // namespace kelvane
