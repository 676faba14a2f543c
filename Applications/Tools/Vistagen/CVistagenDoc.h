#pragma once
// The scene builder's document: one scene with the robot's targets ("Lomar"), the workpiece ("CAD") and the
// feedback of the pick in progress ("Stack"); programs are read through the program object model, scenes and
// workpieces from Inventor, VRML or DXF files, and the workpiece is saved as VRML 2.0.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"
#include "Platform/Com/ComPtr.h"
#include "Shared/Ivf/CIvfDocument.h"

#include <Inventor/SbVec3f.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class SoEventCallback;
class SoNode;
class SoPath;
class SoSeparator;

namespace vistagen {

class CVistagenDoc : public kvshared::CIvfDocument {
public:
    // Workpieces beyond these sizes are refused rather than read.
    static constexpr int maxWorkpieceFaces = 200000;
    static constexpr std::uintmax_t maxWorkpieceFileBytes = 128u << 20;

    CVistagenDoc();
    ~CVistagenDoc() override;

    bool OnNewDocument();
    bool OnOpenDocument(const std::string& path);
    // A file to read as a scene rather than as a program: its extension is ".wrl" or ".iv", in any case.
    static bool IsSceneFile(const std::string& path);

    void OnImportVrml();
    // Adds the workpiece of an Inventor, VRML or DXF file under "CAD"; false (after a message, or none when the
    // user cancelled the read of a DXF file) when nothing could be read.
    bool ImportFile(const std::string& path);
    // The path written; none when the user cancelled or the file could not be written.
    std::optional<std::string> OnFileSaveAs();
    // Writes "CAD" as a VRML 2.0 file; false (after a message) when it could not be written.
    bool SaveCad(const std::string& path);
    void OnCloseDocument();

    // The selected node (the tail of the selected path) as clipboard text; empty without a selection.
    std::string CopySelection(const SoPath* selected) const;
    // The same text, and the node taken out of the scene; the document's named parts are never taken out.
    std::string CutSelection(SoPath* selected);
    // Adds the scene of a clipboard text under "CAD" and marks the document modified; false (after a
    // message, nothing added) when the text holds no readable scene.
    bool Paste(const std::string& text);

    void AddPickedPoint(const SbVec3f& point, const std::string& label);
    void RemovePickedPoint(int index);

    SoSeparator* Lomar() const { return m_pLomar; }
    SoSeparator* Cad() const { return m_pCad; }
    SoSeparator* Stack() const { return m_pStack; }
    int PickCount() const { return m_nPickCount; }
    // The labels of the held corners in pick order, as the pick stack bar lists them.
    const std::vector<std::string>& PickStackLabels() const { return m_pickStackLabels; }
    bool HasProgramObject() const { return static_cast<bool>(m_iProgram); }

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    // The views' hooks: mouse-button events of the scene, a new scene root, a changed pick stack, and the
    // request to show the whole scene after an open.
    std::function<void(SoEventCallback*)> onPickEvent;
    std::function<void()> onSceneReplaced;
    std::function<void()> onPickStackChanged;
    std::function<void()> onViewAll;

private:
    void BuildScene();
    bool OpenSceneFile(const std::string& path);
    void ReadRobTargets(const std::string& path);
    // The workpiece of the file in a new unreferenced separator, or null with the reason.
    SoSeparator* ReadWorkpiece(const std::string& path, std::string& reason) const;
    void ReportUnreadable(const char* action, const std::string& path, const std::string& reason) const;
    static void PickEventCallback(void* document, SoEventCallback* callback);
    static SoSeparator* NewNamedSeparator(const char* name);
    static void ClearSeparator(SoSeparator* separator);

    com::ComPtr<TORVOLOMARLib::IProgram> m_iProgram;
    bool m_bModified = false;
    SoSeparator* m_pLomar = nullptr;
    SoSeparator* m_pCad = nullptr;
    SoSeparator* m_pStack = nullptr;
    std::array<SbVec3f, 3> m_points;
    int m_nPickCount = 0;
    std::vector<std::string> m_pickStackLabels;
};

} // namespace vistagen
