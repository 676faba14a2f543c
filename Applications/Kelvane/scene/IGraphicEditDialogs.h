#pragma once
// The questions the graphic view's point and event commands ask the user. The scene only states what it asks
// and applies the answers; the program's dialogs answer (and tests answer in their place). Each Ask returns
// false when the user cancels, and then the request keeps its preset values.

#include "Applications/Kelvane/scene/JogMode.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace kelvane {

class CLomar_Program;

struct OffsetRequest {
    // Offset changes nothing with a value of this magnitude or more.
    static constexpr double kValueLimit = 1E8;

    JogMode mode;
    // The external axis 1..6 of external-axis modes.
    int externalAxis = 1;
    std::string value;

    // Whether Offset acts on the value once the dialog's single-precision field holds it: a value it would
    // ignore, or one that field cannot hold, is refused where it is typed rather than silently doing nothing.
    static bool IsActingValue(double value)
    {
        return std::isfinite(value) && std::fabs(value) < kValueLimit && std::fabs(double(float(value))) < kValueLimit;
    }
};

struct ExpandRequest {
    // Millimetres.
    double distance = 0;
    // 1 towards the selected point from the one before it ("To"), 0 from it towards the next ("From").
    int direction = 0;
    bool toImpossible = false;
    bool fromImpossible = false;
};

struct AddSetBrushRequest {
    int brush = 0;
    // 0 all applicators, n applicator n.
    int applicator = 0;
    // 0 X, 1 Y, 2 Z, 3 the conveyor.
    int triggerAxis = -1;
    int machineType = 1;
    // Entries of the document's applicator list; 0 without one.
    int applicatorListCount = 0;
    bool twoApplicators = false;
    bool conveyorAllowed = false;
};

struct MovementPropertiesRequest {
    std::string speed;
    std::string zone;
    std::string tool;
    std::string workObject;
};

class IGraphicEditDialogs {
public:
    virtual ~IGraphicEditDialogs() = default;
    virtual bool AskOffset(OffsetRequest& request) = 0;
    // World x, y and z texts; an empty text leaves that coordinate.
    virtual bool AskSetTo(std::array<std::string, 3>& coordinates) = 0;
    virtual bool AskExpand(ExpandRequest& request) = 0;
    virtual bool AskAddSetBrush(AddSetBrushRequest& request) = 0;
    virtual bool AskApplicator(int machineType, int& applicator) = 0;
    virtual bool AskText(const std::string& caption, const std::string& prompt, std::string& text) = 0;
    // The text of a number, or of a whole number: any other text, an empty one too, is refused as every number
    // field refuses it, and the question is asked again.
    virtual bool AskNumber(const std::string& caption, const std::string& prompt, std::string& text) = 0;
    virtual bool AskWholeNumber(const std::string& caption, const std::string& prompt, std::string& text) = 0;
    virtual bool AskMovementProperties(const CLomar_Program& program, MovementPropertiesRequest& request) = 0;
    // One of the names; accepted at once when there are fewer than two.
    virtual bool AskSelectItem(const std::vector<std::string>& names, std::string& selected) = 0;
    virtual bool Confirm(const std::string& text, const std::string& caption) = 0;
    // The declaration line edited by the context wizard server; false when it wrote nothing.
    virtual bool EditInContextWizard(const std::string& line, std::string& edited) = 0;
};

} // namespace kelvane
