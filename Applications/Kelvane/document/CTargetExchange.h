#pragma once
// The program's work-object and tool exchanges: every target moves to the new frame without the robot going
// elsewhere, and a tool exchange keeps the brush changes at their places along the paint path. The exchanges
// work on the scene document under the program document: its model, its routines' modifier and its parse.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvmath {
class CVector3;
}

namespace kelvane {

class CInventorLomarDocument;
class CRobtarget_Exchange;
class CRobtarget_Modifier;
struct CEventRepresentator;

class CTargetExchange {
public:
    explicit CTargetExchange(CInventorLomarDocument& document);

    // The work objects (tools) a user may exchange between: the declared ones, then the built-in one.
    std::vector<std::string> GetWorkObjectNames() const;
    std::vector<std::string> GetToolNames() const;
    // Moves every target of the program from one work object (tool) to another without moving the robot;
    // a refusal is shown and changes nothing. One step to undo; an exchange the text refuses part way changes
    // nothing either.
    void ExchangeWorkObject(const std::string& oldName, const std::string& newName);
    void ExchangeToolData(const std::string& oldName, const std::string& newName);
    // The old and the new name asked in the change-data dialog, then the exchange.
    void OnChangeWorkobject();
    void OnChangeTool();
    // Between "tool0" and the program's own tool, without asking.
    void ExchangeProgramTool(bool toTool0);

private:
    // Shows the warning; false when there is one.
    bool acceptExchange(const CRobtarget_Exchange& exchange, const std::vector<std::string>& names,
                        const char* noFramesMessage);
    // The old and new names chosen among the names, or none (a warning shown when there are fewer than two).
    std::optional<std::pair<std::string, std::string>> askExchange(const std::vector<std::string>& names,
                                                                   const char* noFramesMessage, const char* caption,
                                                                   const char* newLabel, const char* oldLabel);
    // The modifier through every routine of every module, then the whole text parsed again.
    void modifyAllRoutines(CRobtarget_Modifier& modifier);
    // The tool exchange of one routine, brush changes kept at their places along the paint segments.
    void exchangeRoutineTool(const std::string& routineName, CRobtarget_Modifier& exchange,
                             kvmath::CVector3& previousTarget);
    void recordRoutineEvents(const std::string& routineName, kvmath::CVector3& previousTarget,
                             std::vector<CEventRepresentator>& placements);
    void replaceEvent(const std::string& routineName, const CEventRepresentator& placement);

    CInventorLomarDocument& m_document;
};

} // namespace kelvane
