// The path wizards of the program document: the pages collect a generator's values, read back the values of an
// earlier run of the same section, and hand them to the generator on Finish.

#include "Applications/Kelvane/document/CDlgFromPoints.h"
#include "Applications/Kelvane/document/CDlgWizBottomBrush.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/ITextEditingFrame.h"
#include "Applications/Kelvane/document/paths/CPathWizard.h"
#include "Applications/Kelvane/document/paths/PathGeneration.h"
#include "Applications/Kelvane/document/paths/CWizardConveyorPage.h"
#include "Applications/Kelvane/document/paths/CWizardLinearToPath2.h"
#include "Applications/Kelvane/document/paths/CWizardPatternPage.h"
#include "Applications/Kelvane/document/paths/CWizardPathFirstPage.h"
#include "Applications/Kelvane/document/paths/CWizardRobotContourToPath2.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/Ui/PromptService.h"
#include "Platform/Ui/WaitCursor.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Applications/Kelvane/scene/CMachine.h"
#include "Applications/Kelvane/scene/CWizardPaintSurface.h"

#include <Inventor/nodes/SoSeparator.h>
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/ProgramText/AsciiText.h"

#include <QApplication>

#include <algorithm>
#include <initializer_list>

namespace kelvane {

namespace {

// Without an editing frame the document counts as writable.
bool isReadOnly()
{
    const ITextEditingFrame* frame = ITextEditingFrame::OfApplication();
    return frame != nullptr && frame->IsReadOnly();
}

bool isOneOf(int machineType, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), machineType) != types.end();
}

} // namespace

// The contour command has two generators, chosen by machine type when it runs, not when it is
// registered. The rules leave it to the robot and side machines, the envelope to the four top
// types, and the linear path to side and top machines.
void CKelvaneDoc::addPathCommands()
{
    addCommand(ID_CONTOUR_TO_PATH, [this] {
        if (GetMachineType() == kMachineSide)
            GenerateContourPatternPath();
        else
            GenerateContourPath();
    });
    addCommand(ID_ENVELOPE_TO_PATH, [this] { GenerateEnvelopePath(); });
    addCommand(ID_PAINT_SURFACE, [this] { CWizardPaintSurface().BuildPreview(GetWorkpieceNode(), GetSelectionNode()); });
    addCommand(ID_LINEAR_TO_PATH, [this] { GenerateLinearPath(); });
    addUpdateRule(ID_CONTOUR_TO_PATH, [this](platform::app::CCmdUI& ui) {
        ui.Enable(!isReadOnly() && isOneOf(GetMachineType(), {kMachineRobot, kMachineSide}));
    });
    addUpdateRule(ID_ENVELOPE_TO_PATH, [this](platform::app::CCmdUI& ui) {
        ui.Enable(!isReadOnly() && isOneOf(GetMachineType(), {kMachineTop3, kMachineTop4, kMachineNonTrackingTop3,
                                                                kMachineNonTrackingTop4}));
    });
    addUpdateRule(ID_LINEAR_TO_PATH, [this](platform::app::CCmdUI& ui) {
        ui.Enable(!isReadOnly() && isOneOf(GetMachineType(), {kMachineSide, kMachineTop3, kMachineTop4,
                                                                kMachineNonTrackingTop3, kMachineNonTrackingTop4}));
    });
}

// Offers routines with at least one move. That is enough for a linear path; WriteContourPath needs
// two and checks this itself.
std::vector<std::string> CKelvaneDoc::GetPathInputRoutines() const
{
    std::vector<std::string> names;
    const CLomar_Program& program = GetProgram();
    for (int module = 0; module < program.GetModuleCount(); ++module)
        for (int index = 0; index < program.GetRoutineCount(module); ++index) {
            const std::string name = program.GetRoutineName(module, index);
            const CLomar_Routine* routine = program.FindRoutine(name);
            if (routine != nullptr && routine->GetMoveCount() > 0)
                names.push_back(name);
        }
    return names;
}

// Finds the line in which an earlier run noted its parameters. The answer is empty for a path that
// does not exist yet or bears the input routine's own name, and the wizard pages then keep the
// values they have.
std::string CKelvaneDoc::GetPathParameterComment(const std::string& pathName, const std::string& input,
                                                 bool inSection) const
{
    const CLomar_Routine* path = GetProgram().FindRoutine(pathName);
    if (pathName.empty() || path == nullptr || kvtext::AsciiText::EqualNoCase(pathName, input))
        return {};
    // A contour path is one generated routine with its parameters right below the first line, so
    // no marker is searched for.
    if (!inSection)
        return GetLine(path->GetFirstLine() + 1);
    const std::string marker = FormatWizardSectionMarker(input);
    // A path may hold sections from several input routines, so the marker made from the input's
    // name picks the right one. The loop stops before the routine's last line, so the line after a
    // match still belongs to the routine.
    for (int line = path->GetFirstLine() + 1; line < path->GetLastLine(); ++line)
        if (GetLine(line).find(marker) != std::string::npos)
            return GetLine(line + 1);
    return {};
}

// An empty name passes because the generators shown here make up a name of their own. An existing
// routine passes too, as it can be replaced or given a further section. The message is shown here,
// so callers only hand on the refusal.
bool CKelvaneDoc::IsFreeForPath(const std::string& pathName) const
{
    const CLomar_Item* existing = pathName.empty() ? nullptr : GetProgram().FindItem(pathName);
    if (existing == nullptr || existing->GetType() == LomarItemType::kRoutine)
        return true;
    platform::PromptService::current().messageBox(
        "Object '" + pathName + "' already exists. Please use a different name.", "Error", MB_OK | MB_ICONERROR);
    return false;
}

// Starts from the values of the last run, lets the parameters found in an existing path replace
// them, and writes nothing to the program until the wizard is accepted.
void CKelvaneDoc::GenerateContourPath()
{
    const std::vector<std::string> candidates = GetPathInputRoutines();
    if (isReadOnly() || candidates.empty())
        return;
    ContourPathInput input;
    input.pathWidth = m_pathWizardValues.pathWidth;
    input.offsetX = m_pathWizardValues.offsetX;
    input.offsetY = m_pathWizardValues.offsetY;
    input.offsetZ = m_pathWizardValues.offsetZ;
    input.startAtTop = m_pathWizardValues.startAtTop;
    input.inlinePoints = m_pathWizardValues.inlinePoints;
    CPathWizard wizard("Robot Contour To Path Wizard - Step %i of %i", QApplication::activeWindow());
    // Created before the first page because that page's callback reads earlier values back into
    // it; the order on screen comes from the addPage calls.
    auto* strokes = new CWizardRobotContourToPath2(input);
    auto* first = new CWizardPathFirstPage(
        "Select Contour Routine:", "Comment Contour routine body", candidates, GetNewRoutineName(),
        [this, strokes](const std::string& routine, const std::string& pathName) {
            if (!IsFreeForPath(pathName))
                return false;
            if (const std::string comment = GetPathParameterComment(pathName, routine, false); !comment.empty())
                strokes->ReadBack(comment);
            return true;
        });
    wizard.addPage(first);
    wizard.addPage(strokes);
    if (wizard.exec() != QDialog::Accepted)
        return;
    input.routine = first->InputRoutine();
    input.pathName = first->PathName();
    input.commentBody = first->CommentBody();
    strokes->Store(input);
    // The question comes before the wait cursor and before the generator, which hands the answer
    // to the reversed routine.
    askUnknownBrush(input.routine);
    platform::WaitCursor wait;
    WriteContourPath(input);
}

// Asked only if the contour has events after its first move, the same test by which the generator
// decides whether to copy events. The earlier answer is offered again and the new one is kept.
void CKelvaneDoc::askUnknownBrush(const std::string& routineName)
{
    const CLomar_Routine* contour = GetProgram().FindRoutine(routineName);
    if (contour != nullptr && PathGeneration::HasEventsAfterFirst(*contour))
        m_pathWizardValues.unknownBrush = CDlgWizBottomBrush::Ask(m_pathWizardValues.unknownBrush,
                                                                  QApplication::activeWindow());
}

void CKelvaneDoc::GenerateLinearPath()
{
    const std::vector<std::string> candidates = GetPathInputRoutines();
    if (isReadOnly() || candidates.empty())
        return;
    // Starts from the defaults of LinearPathInput, not from remembered values; earlier settings
    // come back only through the comment of an existing section.
    LinearPathInput input;
    CPathWizard wizard("Linear To Path Wizard - Step %i of %i", QApplication::activeWindow());
    auto* split = new CWizardLinearToPath2(input);
    auto* first = new CWizardPathFirstPage(
        "Select Linear Routine:", "Comment input routine body", candidates, "mvPath",
        [this, split](const std::string& routine, const std::string& pathName) {
            if (!IsFreeForPath(pathName))
                return false;
            if (const std::string comment = GetPathParameterComment(pathName, routine, true); !comment.empty())
                split->ReadBack(comment);
            return true;
        });
    wizard.addPage(first);
    wizard.addPage(split);
    if (wizard.exec() != QDialog::Accepted)
        return;
    input.routine = first->InputRoutine();
    input.pathName = first->PathName();
    input.commentBody = first->CommentBody();
    split->Store(input);
    platform::WaitCursor wait;
    WriteLinearPath(input);
}

// Carries the remembered values into a fresh input. vectorY and vectorZ become the offsets here,
// and GenerateContourPatternPath stores them back under those names.
PatternPathInput CKelvaneDoc::patternWizardInput() const
{
    PatternPathInput input;
    input.patternWidth = m_pathWizardValues.patternWidth;
    input.overlap = m_pathWizardValues.overlap;
    input.passes = static_cast<int>(m_pathWizardValues.passes);
    input.start = m_pathWizardValues.start;
    input.end = m_pathWizardValues.end;
    input.startAtTop = m_pathWizardValues.startAtTop;
    input.canStop = m_pathWizardValues.canStop;
    input.inlinePoints = m_pathWizardValues.inlinePoints;
    input.offsetY = m_pathWizardValues.vectorY;
    input.offsetZ = m_pathWizardValues.vectorZ;
    input.oszillationLength = m_pathWizardValues.oszillationLength;
    return input;
}

// Derives a conveyor run from two targets the user picks. No value comes back when the dialog is
// cancelled or a chosen name is no robtarget.
std::optional<ConveyorRunFromPoints> CKelvaneDoc::askFromPoints() const
{
    std::vector<std::string> names;
    for (int index = 0; index < GetProgram().GetRobtargetCount(); ++index)
        names.push_back(GetProgram().GetRobtargetAt(index)->GetName());
    const auto chosen = CDlgFromPoints::Ask(names, QApplication::activeWindow());
    const auto* start = chosen ? dynamic_cast<const CLomar_Robtarget*>(GetProgram().FindData(chosen->first)) : nullptr;
    const auto* end = chosen ? dynamic_cast<const CLomar_Robtarget*>(GetProgram().FindData(chosen->second)) : nullptr;
    if (start == nullptr || end == nullptr)
        return std::nullopt;
    // The difference is end minus start: from Y 100, Z 50 to Y 400, Z -50 it gives 300 and -100.
    // Its X part is not used, as the run along the conveyor is taken from the two conveyor
    // positions.
    const kvmath::CVector3 distance =
        LomarTargetMatrix::Position(end->GetValue()) - LomarTargetMatrix::Position(start->GetValue());
    return ConveyorRunFromPoints{LomarTargetMatrix::ConveyorPosition(start->GetValue()),
                                           LomarTargetMatrix::ConveyorPosition(end->GetValue()), distance.GetY(),
                                           distance.GetZ()};
}

// Serves the envelope and the side contour wizard. The input is filled in only after the wizard is
// accepted, and the result 1 says so; on 0 the caller must not generate anything.
int CKelvaneDoc::runPatternWizard(bool envelope, PatternPathInput& input)
{
    const std::vector<std::string> candidates = GetPathInputRoutines();
    if (isReadOnly() || candidates.empty())
        return 0;
    const int machineType = GetMachineType();
    CPathWizard wizard(envelope ? "Envelope To Path Wizard - Step %i of %i" : "Side Contour To Path Wizard - Step %i of %i",
                       QApplication::activeWindow());
    auto* pattern = new CWizardPatternPage(envelope ? CWizardPatternPage::Kind::Envelope
                                                    : CWizardPatternPage::Kind::Contour,
                                           input.patternWidth, input.overlap, input.passes,
                                           envelope ? 0.0 : m_dSideOffsetX);
    // The conveyor page is told so only for an envelope on a top machine that does not track; a
    // side contour is never treated this way.
    const bool fixedConveyor = envelope && (machineType == kMachineNonTrackingTop3 || machineType == kMachineNonTrackingTop4);
    auto* conveyor = new CWizardConveyorPage(envelope ? CWizardConveyorPage::Kind::Envelope
                                                      : CWizardConveyorPage::Kind::Contour,
                                             input, fixedConveyor, [this] { return askFromPoints(); });
    auto* first = new CWizardPathFirstPage(
        envelope ? "Select Envelope Routine:" : "Select Contour Routine:",
        envelope ? "Comment envelope routine body" : "Comment Contour routine body", candidates, "mvPath",
        [this, envelope, pattern, conveyor](const std::string& routine, const std::string& pathName) {
            if (!IsFreeForPath(pathName))
                return false;
            // The run taken from the routine is set first and an earlier section's comment is read
            // afterwards, so stored values win. The other way round the preset would overwrite
            // them.
            if (envelope)
                presetConveyorRun(routine, *conveyor);
            if (const std::string comment = GetPathParameterComment(pathName, routine, true); !comment.empty()) {
                pattern->ReadBack(comment);
                conveyor->ReadBack(comment);
            }
            return true;
        });
    wizard.addPage(first);
    wizard.addPage(pattern);
    wizard.addPage(conveyor);
    if (wizard.exec() != QDialog::Accepted)
        return 0;
    input.routine = first->InputRoutine();
    input.pathName = first->PathName();
    input.commentBody = first->CommentBody();
    input.patternWidth = pattern->PatternWidth();
    input.overlap = pattern->Overlap();
    input.passes = pattern->Passes();
    conveyor->Store(input);
    return 1;
}

// Proposes the conveyor positions of the routine's first and last moves, in world coordinates.
// With fewer than two moves there is no run to propose, and the page keeps its values.
void CKelvaneDoc::presetConveyorRun(const std::string& routineName, CWizardConveyorPage& page) const
{
    const CLomar_Routine* routine = GetProgram().FindRoutine(routineName);
    if (routine == nullptr || routine->GetMoveCount() < 2)
        return;
    const double start = LomarTargetMatrix::ConveyorPosition(routine->GetMoveAt(0)->GetToPointInWorld(GetProgram()));
    const double end = LomarTargetMatrix::ConveyorPosition(
        routine->GetMoveAt(routine->GetMoveCount() - 1)->GetToPointInWorld(GetProgram()));
    // A position at or beyond kUnusedAbove is not taken as a conveyor value, and one such end is
    // enough to drop the proposal, since half a run would be no use.
    if (start < CMachine::kUnusedAbove && end < CMachine::kUnusedAbove)
        page.SetConveyorRun(start, end);
}

void CKelvaneDoc::GenerateContourPatternPath()
{
    PatternPathInput input = patternWizardInput();
    if (!runPatternWizard(false, input))
        return;
    askUnknownBrush(input.routine);
    platform::WaitCursor wait;
    // The offsets are remembered only after the generator reports success, so a failed run does
    // not become the next proposal.
    if (WriteContourPatternPath(input)) {
        m_pathWizardValues.vectorY = input.offsetY;
        m_pathWizardValues.vectorZ = input.offsetZ;
    }
}

// Unlike the contour variant it asks for no unknown brush and stores no offsets back afterwards.
void CKelvaneDoc::GenerateEnvelopePath()
{
    PatternPathInput input = patternWizardInput();
    if (!runPatternWizard(true, input))
        return;
    platform::WaitCursor wait;
    WriteEnvelopePath(input);
}

} // namespace kelvane
