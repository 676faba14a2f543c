#pragma once
// Runs the path wizards' pages: fills them from the values of earlier runs and from the program, lets them read
// back the parameters an earlier run wrote, and hands over what the user confirmed with Finish.

#include "Applications/Kelvane/document/paths/PathWizardInputs.h"
#include "Applications/Kelvane/document/paths/PathWizardValues.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class CInventorLomarDocument;
class CWizardConveyorPage;
class CWizardPathFirstPage;
class PathSectionWriter;

class PathWizardDriver {
public:
    PathWizardDriver(const CInventorLomarDocument& document, const PathSectionWriter& sections,
                     PathWizardValues& values);

    // The confirmed pages; nothing when no routine has a move to start from, or when the user cancelled. The contours ask for the brush of events a reversed stroke cannot tell.
    std::optional<ContourPathInput> AskContourPath();
    std::optional<LinearPathInput> AskLinearPath();
    std::optional<PatternPathInput> AskContourPatternPath();
    std::optional<PatternPathInput> AskEnvelopePath();

private:
    // Told the chosen input routine and the parameter comment an earlier run wrote for it (empty when none).
    using ChosenInput = std::function<void(const std::string& routine, const std::string& comment)>;
    // The first page; it lets the wizard go on only with a name a path may take.
    CWizardPathFirstPage* firstPage(const char* listLabel, const char* commentLabel,
                                    const std::vector<std::string>& candidates, const std::string& presetName,
                                    bool inSection, ChosenInput chosen) const;
    // The routines a path can start from: those with a move, module by module.
    std::vector<std::string> inputRoutines() const;
    // "Startbrush of contour", when the contour has events whose brush a reversed stroke cannot tell.
    void askUnknownBrush(const std::string& routineName);
    PatternPathInput patternWizardInput() const;
    std::optional<PatternPathInput> runPatternWizard(bool envelope);
    std::optional<ConveyorRunFromPoints> askFromPoints() const;
    // An envelope taught along the conveyor offers its own run.
    void presetConveyorRun(const std::string& routineName, CWizardConveyorPage& page) const;

    const CInventorLomarDocument& m_document;
    const PathSectionWriter& m_sections;
    PathWizardValues& m_values;
};

} // namespace kelvane
