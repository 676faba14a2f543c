/*
 * Registers with the parser a factory for each instruction class that may be made from a program
 * line, filed under a first letter. AddTo does the whole registration through one small template,
 * and each factory returns a new default-constructed instruction whose ownership passes to the
 * caller. A new instruction class needs its header and an Add line here to be offered through this
 * function.
 */
#include "Applications/Kelvane/model/LomarInstructionCandidates.h"

#include "Applications/Kelvane/model/CLomarParser.h"
#include "Applications/Kelvane/model/CLomar_AccSet.h"
#include "Applications/Kelvane/model/CLomar_ActUnit.h"
#include "Applications/Kelvane/model/CLomar_ArcC.h"
#include "Applications/Kelvane/model/CLomar_ArcL.h"
#include "Applications/Kelvane/model/CLomar_ConfL.h"
#include "Applications/Kelvane/model/CLomar_DeactUnit.h"
#include "Applications/Kelvane/model/CLomar_DispC.h"
#include "Applications/Kelvane/model/CLomar_DispL.h"
#include "Applications/Kelvane/model/CLomar_GlueC.h"
#include "Applications/Kelvane/model/CLomar_GlueL.h"
#include "Applications/Kelvane/model/CLomar_MoveC.h"
#include "Applications/Kelvane/model/CLomar_MoveCCPos.h"
#include "Applications/Kelvane/model/CLomar_MoveJ.h"
#include "Applications/Kelvane/model/CLomar_PaintC.h"
#include "Applications/Kelvane/model/CLomar_PaintLSync.h"
#include "Applications/Kelvane/model/CLomar_ProceedCC.h"
#include "Applications/Kelvane/model/CLomar_SetBrush.h"
#include "Applications/Kelvane/model/CLomar_SingArea.h"
#include "Applications/Kelvane/model/CLomar_TriggC.h"
#include "Applications/Kelvane/model/CLomar_TriggJ.h"
#include "Applications/Kelvane/model/CLomar_VelSet.h"
#include "Applications/Kelvane/model/CLomar_WaitWObj.h"

namespace kelvane {

namespace {

// The lambda captures nothing and makes a fresh object on each call, so one instruction is not
// shared between lines. The class has to be default-constructible from outside, as CLomar_VelSet
// is through its public constructor without arguments.
template <typename Instruction>
void Add(CLomarParser& parser, char firstLetter)
{
    parser.AddInstructionCandidate(firstLetter, [] { return std::make_unique<Instruction>(); });
}

} // namespace

// WaitSensor and SetCCStart are never made from a line.
void LomarInstructionCandidates::AddTo(CLomarParser& parser)
{
    // The letter is written by hand and not checked here against the class, so it has to agree
    // with the keyword, as V does for VelSet and W for WaitWObj.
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
