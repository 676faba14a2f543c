#pragma once
// The path generators of a program document: a taught routine (a contour, a linear stroke, an envelope) becomes
// a generated paint routine, or a wizard section of one, written into the program text. Each wizard ends in its
// generator; the document's wizard values carry the confirmed pages from one run to the next.

#include "Applications/Kelvane/document/paths/PathSectionWriter.h"
#include "Applications/Kelvane/document/paths/PathWizardDriver.h"
#include "Applications/Kelvane/document/paths/PathWizardInputs.h"
#include "Applications/Kelvane/document/paths/PathWizardValues.h"

#include <memory>
#include <string>

namespace kelvane {

class CInventorLomarDocument;
class CLomar_Program;
class CLomar_Routine;
class IPathDocument;

class ProgramPathWriter {
public:
    ProgramPathWriter(CInventorLomarDocument& document, IPathDocument& text);
    ProgramPathWriter(const ProgramPathWriter&) = delete;
    ProgramPathWriter& operator=(const ProgramPathWriter&) = delete;

    PathSectionWriter& Sections() { return m_sections; }
    const PathSectionWriter& Sections() const { return m_sections; }
    PathWizardValues& GetPathWizardValues() { return m_values; }

    // The wizards, each ending in one of the generators below.
    void GenerateContourPath();
    void GenerateLinearPath();
    void GenerateContourPatternPath();
    void GenerateEnvelopePath();
    // 1 when the path was written.
    int WriteContourPath(ContourPathInput input);
    int WriteLinearPath(LinearPathInput input);
    int WriteContourPatternPath(PatternPathInput input);
    int WriteEnvelopePath(PatternPathInput input);

    // The reversed copy is the model's only: no lines, owned by the caller, null without a move.
    static std::unique_ptr<CLomar_Routine> BuildReversedPaintRoutine(const CLomar_Routine* routine,
                                                                     const CLomar_Program* program, int defaultBrush);
    static int GetPreviousEventBrush(const CLomar_Routine& routine, int moveIndex, int eventIndex, int defaultBrush);

private:
    // A routine of the name is replaced only when the user agrees; a module or declaration never.
    bool claimPathName(const std::string& name);
    void storePatternValues(const PatternPathInput& input);

    CInventorLomarDocument& m_document;
    IPathDocument& m_text;
    PathWizardValues m_values;
    PathSectionWriter m_sections;
    PathWizardDriver m_wizards;
};

} // namespace kelvane
