#pragma once
// The program's answers to the graphic view's editing questions: its dialogs, owned by the main window, and the
// path creation tool window that all graphic views share.

#include "Applications/Kelvane/document/NumberField.h"
#include "Applications/Kelvane/scene/IGraphicEditDialogs.h"

#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

namespace kelvane {

class CDlgPathCreation;

class CGraphicEditDialogs : public IGraphicEditDialogs {
public:
    // The owner is looked up when a dialog opens: the main window may not exist yet when this is made.
    using OwnerSource = std::function<QWidget*()>;
    explicit CGraphicEditDialogs(OwnerSource owner);

    bool AskOffset(OffsetRequest& request) override;
    bool AskSetTo(std::array<std::string, 3>& coordinates) override;
    bool AskExpand(ExpandRequest& request) override;
    bool AskAddSetBrush(AddSetBrushRequest& request) override;
    bool AskApplicator(int machineType, int& applicator) override;
    bool AskText(const std::string& caption, const std::string& prompt, std::string& text) override;
    bool AskNumber(const std::string& caption, const std::string& prompt, std::string& text) override;
    bool AskWholeNumber(const std::string& caption, const std::string& prompt, std::string& text) override;
    bool AskMovementProperties(const CLomar_Program& program, MovementPropertiesRequest& request) override;
    bool AskSelectItem(const std::vector<std::string>& names, std::string& selected) override;
    bool Confirm(const std::string& text, const std::string& caption) override;
    // A failing server call is reported.
    bool EditInContextWizard(const std::string& line, std::string& edited) override;

    // Opens the path creation window, or closes it when it is open.
    void TogglePathCreation();
    bool IsPathCreationOpen() const { return !m_pathCreation.isNull(); }

private:
    // The one-line input dialog, asking for a number of the kind when one is given.
    static bool AskInput(const std::string& caption, const std::string& prompt, std::string& text,
                         std::optional<NumberKind> numberKind);

    OwnerSource m_owner;
    QPointer<CDlgPathCreation> m_pathCreation;
};

} // namespace kelvane
