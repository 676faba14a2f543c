#pragma once
// What a workspace file records, read and written the one way the workspace manager does: the main frame's
// placement ("MainFrame"), a group per document ("Document1", ...: its path name and template and, for a
// program, its workpieces, 3D tool, machine type and brush table) and a group per window ("Frame1", ... in the
// order the windows were made: the number of its document, its view and, for a graphic window, its camera and
// view mode). The file is an INI file of its own. Values stay the texts the file gives, an empty text for one
// it lacks: what each means is for the manager to decide as it applies them.

#include "Platform/WinTypes.h"

#include <optional>
#include <string>
#include <vector>

class QSettings;

namespace kelvane {

class WorkspaceContent {
public:
    struct Workpiece {
        std::string file;
        std::string transform;
        std::string scale;
        bool operator==(const Workpiece&) const = default;
    };

    struct Document {
        std::string pathName;
        UINT templateId = 0;
        // Only a program's group counts its workpieces.
        bool isProgram = false;
        std::vector<Workpiece> workpieces;
        std::string tool;
        std::string machineType;
        std::string brushFile;
        bool operator==(const Document&) const = default;
    };

    struct Frame {
        int document = 0;
        std::string view;
        std::string cameraTransformation;
        std::string cameraPerspective;
        std::string viewInEditMode;
        bool operator==(const Frame&) const = default;
    };

    // Nothing when the file is not there or cannot be read as a workspace.
    static std::optional<WorkspaceContent> ReadFile(const std::string& file);
    // A workspace kept as text (the last run's, in the profile).
    static std::optional<WorkspaceContent> ReadText(const std::string& text);
    // The text of the file; nothing when it cannot be put together.
    std::optional<std::string> Text() const;

    bool operator==(const WorkspaceContent&) const = default;

    std::string placement;
    std::vector<Document> documents;
    std::vector<Frame> frames;

private:
    static WorkspaceContent Read(QSettings& workspace);
    static Document ReadDocument(const QSettings& entry);
    static Frame ReadFrame(const QSettings& entry);
    void Write(QSettings& workspace) const;
    static void WriteDocument(QSettings& entry, const Document& document);
    static void WriteFrame(QSettings& entry, const Frame& frame);
};

} // namespace kelvane
