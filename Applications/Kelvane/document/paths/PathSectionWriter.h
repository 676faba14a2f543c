#pragma once
// Writes a generated path into the program text: the wizard section that holds it inside its routine, the
// declarations of its targets, and on side and top machines the synchronisation code around it (pStart, pEnd,
// the routine "main", the collision handler). Reads back what an earlier run wrote.

#include "Shared/LomarModel/CLomarRobtarget.h"

#include <string>

namespace kelvane {

class CInventorLomarDocument;
class CLomar_Module;
class CLomar_PaintL;
class CLomar_Routine;
class IPathDocument;

class PathSectionWriter {
public:
    // A synchronisation target's value and the tool of its move.
    struct SyncTarget {
        CLomarRobtarget value;
        std::string tool;
    };
    // A wizard section with its declarations, synchronisation targets and code, as the generators write it.
    struct PathSection {
        std::string pathName;
        std::string input;
        std::string moduleName;
        std::string declarations;
        std::string text;
        SyncTarget start;
        SyncTarget end;
        std::string zone;
        bool syncTargets = false;
        // pStart and pEnd moves synchronised with the conveyor, else plain paint moves.
        bool syncMoves = true;
        double syncDistance = 0.0;
        bool collisionHandler = false;
        bool handlerOnlyWhenLast = false;
        // Without a handler to write, the targets no move uses any more are deleted all the same.
        bool deleteUnusedTargets = true;
    };

    PathSectionWriter(CInventorLomarDocument& document, IPathDocument& text);

    static std::string FormatWizardSectionMarker(const std::string& section);
    // Where a section's text goes, its old lines deleted; -1 when it cannot be written.
    int PrepareWizardSection(const std::string& routine, const std::string& section);
    int IsFirstWizardSection(const std::string& routine, const std::string& section) const;
    int IsLastWizardSection(const std::string& routine, const std::string& section) const;
    // The section written into the routine, which is made when missing; 1, or 0 when nothing was written.
    int WriteRoutineHeader(const std::string& routine, const std::string& section, const std::string& text);
    // Creates or raises the routine "main" that runs a path synchronised with the conveyor.
    void WritePathSyncCode(const std::string& tool, double distance, const std::string& call);
    // The section, its synchronisation code and handler; the scene is built once, at the end. 1 when written.
    int WritePathSection(const PathSection& write);

    // The first handler line of the routine, else its end line; -1 without a routine.
    int GetErrorHandlerLine(const CLomar_Routine* routine) const;
    bool HasErrorHandler(const CLomar_Routine* routine) const;
    // The TCP speed lines written for the controller, except on four-bell non-tracking top machines; the model
    // is read again when a line went.
    void RemoveToolSpeedLines();

    // The parameter comment an earlier run wrote into the path routine for this input; empty when none.
    std::string GetPathParameterComment(const std::string& pathName, const std::string& input, bool inSection) const;
    // A module or declaration of the name is refused with a message; a routine may be written into.
    bool IsFreeForPath(const std::string& pathName) const;

    // The target inline in the move, or a new declaration named by the move; the declaration's line, or nothing.
    std::string DeclareTarget(CLomar_PaintL& move, const CLomarRobtarget& target, bool inlinePoint,
                              const std::string& pattern, int& nextNumber);
    // Before the module's first routine, or on the blank line above it, in the model at their lines; 1 when
    // inserted.
    int InsertDeclarations(const std::string& moduleName, const std::string& declarations);
    // Every line of the routine's body behind a "!", in one replacement.
    void CommentRoutineBody(const CLomar_Routine& routine);

private:
    bool writeSyncTarget(const std::string& name, const CLomarRobtarget& value, const std::string& moduleName);
    void insertSyncMove(const std::string& target, const std::string& tool, const std::string& zone, int line,
                        bool synchronised);
    void writeSyncTargets(const PathSection& write, bool first, bool last);
    void deleteOldPathEnd(const std::string& routineName);
    void writeCollisionHandler(const std::string& routineName);
    bool joinsDeclarations(const PathSection& write) const;
    // The first routine line of the module, or the blank line above it.
    int pathDeclarationLine(const CLomar_Module& module) const;
    // Declarations the generators put into the module's model before their text exists.
    void forgetUnplacedDeclarations(const std::string& moduleName);

    CInventorLomarDocument& m_document;
    IPathDocument& m_text;
};

} // namespace kelvane
