#pragma once
// What documents and views ask of the application as a whole: whether it has a main window, whether it is
// read-only, what is active, the folders it watches, the user-defined movements and the table edit of a line.

#include "Applications/Kelvane/modeldoc/GraphicsDefaults.h"

#include <optional>
#include <string>

class QWidget;
struct IUnknown;

namespace kelvane {

class IKelvaneTextDocument;

class IApplicationState {
public:
    virtual ~IApplicationState() = default;
    virtual bool HasMainWindow() const = 0;
    // The active program's text or the whole program is read-only.
    virtual bool IsReadOnly() const = 0;
    virtual GraphicsDefaults GetGraphicsDefaults() const = 0;
    // The view of the active MDI child; null without a main window or an active child.
    virtual const QWidget* GetActiveView() const = 0;
    // The document of the active MDI child when it is a program document, else null.
    virtual IKelvaneTextDocument* GetActiveProgramDocument() = 0;
    // The folder of an open document, watched for writes by other programs; counted per registration, so a
    // folder stays watched while any document registered it.
    virtual void AddWatchDirectory(const std::string& folder) = 0;
    virtual void RemoveWatchDirectory(const std::string& folder) = 0;
    // The user-defined movements catalogue while user-defined movements are enabled, else null.
    virtual IUnknown* GetUserMovements() const = 0;
    // The line edited as a table in the table edit dialog: the new text after OK, nothing after Cancel;
    // gridRefused when the dialog's grid cannot show the line.
    virtual std::optional<std::string> EditLineAsTable(const std::string& line, bool& gridRefused) = 0;
};

} // namespace kelvane
