#pragma once
// Workspaces: a file that records the open documents and their windows, so that a user can close everything
// and later reopen the same set. With each program document go its workpieces, 3D tool and machine type, with
// each graphic window its camera and view mode. The file is an INI file of its own: a group per document
// ("Document1", ...) and per window ("Frame1", ... in the order the windows were made).

#include "Platform/WinTypes.h"
#include "Shared/Math/CTransformationMatrix.h"

#include <optional>
#include <string>

class QSettings;

namespace platform::app {
class CDocument;
class CMDIChildWnd;
}

namespace kelvane {

class CKelvaneApp;
class CKelvaneDoc;
class CLomarGraphicView;

class CKelvaneWorkspaceManagerEx {
public:
    static constexpr UINT ID_WORKSPACE_OPEN = 43008;
    static constexpr UINT ID_WORKSPACE_SAVE = 43009;
    static constexpr UINT ID_WORKSPACE_CLOSE = 43010;
    static constexpr UINT ID_WORKSPACE_SAVE_TO = 43013;

    explicit CKelvaneWorkspaceManagerEx(CKelvaneApp& app);

    // The commands: each asks for the file it needs.
    void OnWorkspaceOpen();
    void OnWorkspaceSave();
    void OnWorkspaceSaveTo();
    void OnWorkspaceClose();

    // The file dialog in the user's default folder; false on Cancel.
    bool PromptWorkspaceFileName(std::string& name, bool save);
    // False, with a message, when no open document has a name, or when the file cannot be written.
    bool SaveWorkspaceAs(const std::string& file);
    // Closes the open documents (asking to save them) and opens the workspace's; false when the user
    // cancels or the file does not exist.
    bool OpenWorkspace(const std::string& file);
    // Asks to save every modified document; false (nothing closed) when the user cancels.
    bool CloseWorkspace();
    const std::string& WorkspaceFile() const { return m_strWorkspaceFile; }

    static void SaveDocumentSettings(QSettings& entry, const platform::app::CDocument& document);
    static void LoadDocumentSettings(const QSettings& entry, CKelvaneDoc& document);
    static std::string TransformToText(const kvmath::CTransformationMatrix& transform);
    // Nullopt unless the text holds seven numbers.
    static std::optional<kvmath::CTransformationMatrix> TextToTransform(const std::string& text);
    static void SaveGraphicView(QSettings& entry, CLomarGraphicView& view);
    static void LoadGraphicView(const QSettings& entry, CLomarGraphicView& view);

private:
    bool hasNamedDocument() const;
    bool writeWorkspace(const std::string& file);
    void restoreFrames(QSettings& workspace);

    CKelvaneApp& m_app;
    std::string m_strWorkspaceFile;
};

} // namespace kelvane
