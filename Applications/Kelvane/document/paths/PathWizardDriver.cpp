/*
 * Each public Ask method runs one wizard from start to finish: it collects the routines that have
 * moves, builds an input, shows the pages, and returns the input only after the user accepts. The
 * first page is shared by the wizards; its callback checks the path name and passes an earlier
 * run's parameter comment to the pages behind it. Defaults flow from the shared PathWizardValues
 * into the input and the pages, and the confirmed page values flow back into the input. The
 * program itself is only read here. The one remembered value changed here is the brush for
 * reversed contours, asked for after the wizard has closed.
 */
#include "Applications/Kelvane/document/paths/PathWizardDriver.h"

#include "Applications/Kelvane/document/CDlgFromPoints.h"
#include "Applications/Kelvane/document/CDlgWizBottomBrush.h"
#include "Applications/Kelvane/document/paths/CPathWizard.h"
#include "Applications/Kelvane/document/paths/CWizardConveyorPage.h"
#include "Applications/Kelvane/document/paths/CWizardLinearToPath2.h"
#include "Applications/Kelvane/document/paths/CWizardPathFirstPage.h"
#include "Applications/Kelvane/document/paths/CWizardPatternPage.h"
#include "Applications/Kelvane/document/paths/CWizardRobotContourToPath2.h"
#include "Applications/Kelvane/document/paths/PathGeneration.h"
#include "Applications/Kelvane/document/paths/PathSectionWriter.h"
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Applications/Kelvane/scene/CMachine.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

#include <QApplication>

namespace kelvane {

namespace {

// Fits any input struct with the members routine, pathName and commentBody, so a new generator
// input needs these three under the same names.
template <typename Input>
void takeFirstPage(const CWizardPathFirstPage& first, Input& input)
{
    input.routine = first.InputRoutine();
    input.pathName = first.PathName();
    input.commentBody = first.CommentBody();
}

// A wizard of the first page and the generator's own page; on Finish the input takes what they hold.
template <typename Input, typename Page>
bool finishes(CPathWizard& wizard, CWizardPathFirstPage* first, Page* page, Input& input)
{
    // The name page has to come first, because its callback fills the second page from the comment
    // of an earlier run. The input is touched only after acceptance, so a cancelled wizard leaves
    // it as it was.
    wizard.addPage(first);
    wizard.addPage(page);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    takeFirstPage(*first, input);
    page->Store(input);
    return true;
}

} // namespace

// Document, section writer and values are held by reference and must outlive the driver. The
// values are not const, since askUnknownBrush writes into them.
PathWizardDriver::PathWizardDriver(const CInventorLomarDocument& document, const PathSectionWriter& sections,
                                   PathWizardValues& values)
    : m_document(document), m_sections(sections), m_values(values)
{
}

// The order follows the module and routine indexes of the program. Each name is looked up again
// with FindRoutine, and a name that resolves to nothing or to a routine without moves is left out.
// An empty result makes the Ask methods return before any dialog opens.
std::vector<std::string> PathWizardDriver::inputRoutines() const
{
    std::vector<std::string> names;
    const CLomar_Program& program = m_document.GetProgram();
    for (int module = 0; module < program.GetModuleCount(); ++module)
        for (int index = 0; index < program.GetRoutineCount(module); ++index) {
            const std::string name = program.GetRoutineName(module, index);
            const CLomar_Routine* routine = program.FindRoutine(name);
            if (routine != nullptr && routine->GetMoveCount() > 0)
                names.push_back(name);
        }
    return names;
}

// The callback returns false for a name that IsFreeForPath refuses, and then the chosen function
// is not called. Otherwise chosen gets the routine and its earlier comment, even when that comment
// is empty, so each caller has to test for empty itself. The lambda keeps a copy of chosen but
// only the pointer to this driver.
CWizardPathFirstPage* PathWizardDriver::firstPage(const char* listLabel, const char* commentLabel,
                                                  const std::vector<std::string>& candidates,
                                                  const std::string& presetName, bool inSection,
                                                  ChosenInput chosen) const
{
    return new CWizardPathFirstPage(
        listLabel, commentLabel, candidates, presetName,
        [this, inSection, chosen](const std::string& routine, const std::string& pathName) {
            if (!m_sections.IsFreeForPath(pathName))
                return false;
            chosen(routine, m_sections.GetPathParameterComment(pathName, routine, inSection));
            return true;
        });
}

std::optional<ContourPathInput> PathWizardDriver::AskContourPath()
{
    const std::vector<std::string> candidates = inputRoutines();
    if (candidates.empty())
        return std::nullopt;
    // The pages start from the remembered values, and a parameter comment found for the chosen
    // routine and name is read over them later. The members not set here keep the defaults of the
    // struct.
    ContourPathInput input;
    input.pathWidth = m_values.pathWidth;
    input.offsetX = m_values.offsetX;
    input.offsetY = m_values.offsetY;
    input.offsetZ = m_values.offsetZ;
    input.startAtTop = m_values.startAtTop;
    input.inlinePoints = m_values.inlinePoints;
    CPathWizard wizard("Robot Contour To Path Wizard - Step %i of %i", QApplication::activeWindow());
    auto* strokes = new CWizardRobotContourToPath2(input);
    // This generator writes a whole routine of its own and not a section inside one, so inSection
    // is false and the proposed name is a new routine name instead of "mvPath".
    CWizardPathFirstPage* first =
        firstPage("Select Contour Routine:", "Comment Contour routine body", candidates, m_document.GetNewRoutineName(),
                  false, [strokes](const std::string&, const std::string& comment) {
                      if (!comment.empty())
                          strokes->ReadBack(comment);
                  });
    if (!finishes(wizard, first, strokes, input))
        return std::nullopt;
    askUnknownBrush(input.routine);
    return input;
}

// The answer goes into m_values.unknownBrush and not into the input; the generators read it there
// as the default brush when they build the reversed contour. The previous answer is offered as the
// preset. Without events after the first move nothing is asked and the old value stays.
void PathWizardDriver::askUnknownBrush(const std::string& routineName)
{
    const CLomar_Routine* contour = m_document.GetProgram().FindRoutine(routineName);
    if (contour != nullptr && PathGeneration::HasEventsAfterFirst(*contour))
        m_values.unknownBrush = CDlgWizBottomBrush::Ask(m_values.unknownBrush, QApplication::activeWindow());
}

std::optional<LinearPathInput> PathWizardDriver::AskLinearPath()
{
    const std::vector<std::string> candidates = inputRoutines();
    if (candidates.empty())
        return std::nullopt;
    // Unlike the other wizards, this one takes no remembered values: it opens with the struct's
    // defaults, splitting on with a size of 100, unless an earlier comment is read back.
    LinearPathInput input;
    CPathWizard wizard("Linear To Path Wizard - Step %i of %i", QApplication::activeWindow());
    auto* split = new CWizardLinearToPath2(input);
    CWizardPathFirstPage* first =
        firstPage("Select Linear Routine:", "Comment input routine body", candidates, "mvPath", true,
                  [split](const std::string&, const std::string& comment) {
                      if (!comment.empty())
                          split->ReadBack(comment);
                  });
    if (!finishes(wizard, first, split, input))
        return std::nullopt;
    return input;
}

std::optional<PatternPathInput> PathWizardDriver::AskContourPatternPath()
{
    // Only a confirmed wizard leads to the brush question. The envelope wizard does not ask it,
    // because its generator follows the taught path in one direction and builds no reversed
    // routine.
    std::optional<PatternPathInput> input = runPatternWizard(false);
    if (input)
        askUnknownBrush(input->routine);
    return input;
}

std::optional<PatternPathInput> PathWizardDriver::AskEnvelopePath()
{
    return runPatternWizard(true);
}

// The names differ on the two sides: vectorY and vectorZ of the remembered values become offsetY
// and offsetZ of the input. The passes are remembered as a double and cut to a whole number here.
PatternPathInput PathWizardDriver::patternWizardInput() const
{
    PatternPathInput input;
    input.patternWidth = m_values.patternWidth;
    input.overlap = m_values.overlap;
    input.passes = static_cast<int>(m_values.passes);
    input.start = m_values.start;
    input.end = m_values.end;
    input.startAtTop = m_values.startAtTop;
    input.canStop = m_values.canStop;
    input.inlinePoints = m_values.inlinePoints;
    input.offsetY = m_values.vectorY;
    input.offsetZ = m_values.vectorZ;
    input.oszillationLength = m_values.oszillationLength;
    return input;
}

std::optional<ConveyorRunFromPoints> PathWizardDriver::askFromPoints() const
{
    const CLomar_Program& program = m_document.GetProgram();
    std::vector<std::string> names;
    for (int index = 0; index < program.GetRobtargetCount(); ++index)
        names.push_back(program.GetRobtargetAt(index)->GetName());
    // A cancelled dialog leaves both pointers null, and so does a name whose data is no robtarget.
    // One test then covers both cases, and the conveyor page gets no values.
    const auto chosen = CDlgFromPoints::Ask(names, QApplication::activeWindow());
    const auto* start = chosen ? dynamic_cast<const CLomar_Robtarget*>(program.FindData(chosen->first)) : nullptr;
    const auto* end = chosen ? dynamic_cast<const CLomar_Robtarget*>(program.FindData(chosen->second)) : nullptr;
    if (start == nullptr || end == nullptr)
        return std::nullopt;
    // Only Y and Z of the difference are used, since the travel along the conveyor comes from the
    // two conveyor positions. With points at Y 100 and 150 and Z 500 and 520, the offsets are 50
    // and 20.
    const kvmath::CVector3 distance =
        LomarTargetMatrix::Position(end->GetValue()) - LomarTargetMatrix::Position(start->GetValue());
    return ConveyorRunFromPoints{LomarTargetMatrix::ConveyorPosition(start->GetValue()),
                                 LomarTargetMatrix::ConveyorPosition(end->GetValue()), distance.GetY(),
                                 distance.GetZ()};
}

// Contour pattern and envelope share this method; the flag picks titles, page kinds and labels.
// Both later pages are created before the first page, because its callback captures pointers to
// them.
std::optional<PatternPathInput> PathWizardDriver::runPatternWizard(bool envelope)
{
    const std::vector<std::string> candidates = inputRoutines();
    if (candidates.empty())
        return std::nullopt;
    PatternPathInput input = patternWizardInput();
    CPathWizard wizard(envelope ? "Envelope To Path Wizard - Step %i of %i" : "Side Contour To Path Wizard - Step %i of %i",
                       QApplication::activeWindow());
    auto* pattern = new CWizardPatternPage(envelope ? CWizardPatternPage::Kind::Envelope
                                                    : CWizardPatternPage::Kind::Contour,
                                           input.patternWidth, input.overlap, input.passes,
                                           envelope ? 0.0 : m_document.m_dSideOffsetX);
    const bool fixedConveyor = envelope && PathGeneration::IsNonTrackingTopMachine(m_document.m_nMachineType);
    auto* conveyor = new CWizardConveyorPage(envelope ? CWizardConveyorPage::Kind::Envelope
                                                      : CWizardConveyorPage::Kind::Contour,
                                             input, fixedConveyor, [this] { return askFromPoints(); });
    CWizardPathFirstPage* first = firstPage(
        envelope ? "Select Envelope Routine:" : "Select Contour Routine:",
        envelope ? "Comment envelope routine body" : "Comment Contour routine body", candidates, "mvPath", true,
        [this, envelope, pattern, conveyor](const std::string& routine, const std::string& comment) {
            // The order matters: the run taught by the envelope's own moves is offered first, and
            // the parameters of an earlier run are read afterwards, so that they come last.
            if (envelope)
                presetConveyorRun(routine, *conveyor);
            if (!comment.empty()) {
                pattern->ReadBack(comment);
                conveyor->ReadBack(comment);
            }
        });
    wizard.addPage(first);
    wizard.addPage(pattern);
    wizard.addPage(conveyor);
    if (wizard.exec() != QDialog::Accepted)
        return std::nullopt;
    // Three sources are merged into the input: name and routine from the first page, the pattern
    // numbers through getters, and the rest through the conveyor page's Store.
    takeFirstPage(*first, input);
    input.patternWidth = pattern->PatternWidth();
    input.overlap = pattern->Overlap();
    input.passes = pattern->Passes();
    conveyor->Store(input);
    return input;
}

// The first and last moves give the run, so fewer than two moves offer nothing. Both positions
// must lie below kUnusedAbove; if either does not, the page keeps its present values.
void PathWizardDriver::presetConveyorRun(const std::string& routineName, CWizardConveyorPage& page) const
{
    const CLomar_Program& program = m_document.GetProgram();
    const CLomar_Routine* routine = program.FindRoutine(routineName);
    if (routine == nullptr || routine->GetMoveCount() < 2)
        return;
    const double start = LomarTargetMatrix::ConveyorPosition(routine->GetMoveAt(0)->GetToPointInWorld(program));
    const double end = LomarTargetMatrix::ConveyorPosition(
        routine->GetMoveAt(routine->GetMoveCount() - 1)->GetToPointInWorld(program));
    if (start < CMachine::kUnusedAbove && end < CMachine::kUnusedAbove)
        page.SetConveyorRun(start, end);
}

} // namespace kelvane
