/*
 * Keeps the workpieces of the scene: loads them from CAD files, finds them by name, and moves,
 * scales or removes them. Each one is a separator under the workpiece node, holding a transform
 * and a label that the other methods look up by the names "Transform" and "Name". The label's text
 * also stands in a list of names, used to number repeated files, so adding and removing must
 * change both. The size-checked reading, the error message and the file dialog here also serve the
 * tool model.
 */
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"

#include "Applications/Kelvane/scene/SceneDisplayFlags.h"
#include "Applications/Kelvane/scene/SceneDocumentParts.h"
#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Applications/Kelvane/scene/WorkpieceSolids.h"
#include "Platform/App/CWinApp.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"

#include <Inventor/nodes/SoLabel.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoTransform.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace kelvane {

namespace {

constexpr char kFileError[] = "File \"%s\" doesn't exist/ is invalid.";
constexpr char kErrorCaption[] = "Error";
constexpr char kCadFilter[] = "VRML Files (*.wrl)|*.wrl|AutoCAD Dateien (*.dxf)|*.dxf||";
// AddWorkpiece writes this suffix and FindWorkpiece rebuilds it to match names, so both must keep
// using the same text.
constexpr char kNumberSuffix[] = " (%d)";
// %ju needs a std::uintmax_t argument, which the shifted size bound is; 128 << 20 bytes shifted
// back by 20 prints as 128.
constexpr char kFileTooLarge[] = "File \"%s\" is larger than %ju MB and is not read.";
// The reader turns the whole file into nodes several times its size, with the window waiting: the workpieces and
// tools of a paint cell stay far below this, and a larger file would hold the program for minutes.
constexpr std::uintmax_t kMaxSceneFileBytes = std::uintmax_t(128) << 20;

// A file with no bytes holds no scene, and one above the bound is not read at all.
bool IsReadableSize(const std::string& path)
{
    // With an error code, file_size reports a missing file here instead of throwing.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return !error && size > 0 && size <= kMaxSceneFileBytes;
}

} // namespace

// Returns 1 when the workpiece was added and 0 after telling the user why not. It does not mark
// the document as modified; OpenWorkpieceFile does that.
int CInventorLomarDocument::AddWorkpiece(const std::string& path)
{
    if (!std::ifstream(path).is_open()) {
        ShowFileError(path);
        return 0;
    }
    std::string name;
    // Takes the lowest free number: the first load of "car.wrl" becomes "car.wrl (0)", the second
    // "car.wrl (1)". A removed workpiece frees its number for the next load.
    for (int number = 0;; ++number) {
        name = path + platform::NumberText::format(kNumberSuffix, number);
        if (std::find(m_WorkpieceNames.begin(), m_WorkpieceNames.end(), name) == m_WorkpieceNames.end())
            break;
    }
    SoSeparator* scene = ReadSceneFile(path);
    if (scene == nullptr) {
        ShowFileError(path);
        return 0;
    }
    WorkpieceSolids::FaceOutward(scene);
    // Stored only once the scene has been read, so a failed load uses up no number.
    m_WorkpieceNames.push_back(name);
    SoSeparator* workpiece = SceneDocumentParts::NewSeparator(nullptr);
    // The transform and the shape hints must come before the scene, since in Inventor they act
    // only on the siblings after them.
    auto* transform = new SoTransform;
    transform->setName("Transform");
    workpiece->addChild(transform);
    auto* label = new SoLabel;
    label->setName("Name");
    label->label.setValue(name.c_str());
    workpiece->addChild(label);
    auto* hints = new SoShapeHints;
    hints->vertexOrdering.setValue(SoShapeHints::CLOCKWISE);
    // With the shape type unknown, Inventor does not cull back faces, so open surfaces stay
    // visible from behind.
    hints->shapeType.setValue(SoShapeHints::UNKNOWN_SHAPE_TYPE);
    workpiece->addChild(hints);
    workpiece->addChild(scene);
    m_pWorkpieceNode->addChild(workpiece);
    return 1;
}

// Null stands for a missing, empty or oversized file as well as for one that gives no scene;
// callers pass the path to ShowFileError to tell them apart. A file of exactly 128 MB is still
// read.
SoSeparator* CInventorLomarDocument::ReadSceneFile(const std::string& path)
{
    if (!IsReadableSize(path))
        return nullptr;
    BeginWaitCursor();
    SoSeparator* scene = IvfReadAll(path);
    EndWaitCursor();
    return scene;
}

void CInventorLomarDocument::ShowFileError(const std::string& path) const
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The size is looked up again because ReadSceneFile returns no reason. An empty file gets the
    // general message.
    const std::string text = !error && size > kMaxSceneFileBytes
                                 ? platform::NumberText::format(kFileTooLarge, path.c_str(), kMaxSceneFileBytes >> 20)
                                 : platform::NumberText::format(kFileError, path.c_str());
    platform::PromptService::current().messageBox(text, kErrorCaption, MB_OK | MB_ICONERROR);
}

int CInventorLomarDocument::RemoveWorkpiece(const std::string& name)
{
    for (int index = 0; index < m_pWorkpieceNode->getNumChildren(); ++index) {
        if (GetWorkpieceName(index) != name)
            continue;
        m_pWorkpieceNode->removeChild(index);
        // The name must leave the list with the node, or its number would stay taken.
        m_WorkpieceNames.erase(std::remove(m_WorkpieceNames.begin(), m_WorkpieceNames.end(), name),
                               m_WorkpieceNames.end());
        // Stops at once, because the removal has shifted the indices of the children behind it.
        return 1;
    }
    return 0;
}

int CInventorLomarDocument::GetWorkpieceCount() const
{
    return m_pWorkpieceNode->getNumChildren();
}

std::string CInventorLomarDocument::GetWorkpieceName(int index) const
{
    // An index out of range gives an empty name, as does a workpiece without a label.
    if (index < 0 || index >= m_pWorkpieceNode->getNumChildren())
        return {};
    auto* label = dynamic_cast<SoLabel*>(
        SceneMarkers::FindChildByName(static_cast<SoGroup*>(m_pWorkpieceNode->getChild(index)), "Name"));
    return label != nullptr ? label->label.getValue().getString() : std::string();
}

SoSeparator* CInventorLomarDocument::FindWorkpiece(const std::string& name) const
{
    // A name without a parenthesis also finds the first copy, so "car.wrl" matches "car.wrl (0)"
    // but not "car.wrl (1)". A name with one must match the label in full.
    const bool bare = name.find('(') == std::string::npos;
    const std::string firstCopy = name + platform::NumberText::format(kNumberSuffix, 0);
    for (int index = 0; index < m_pWorkpieceNode->getNumChildren(); ++index) {
        const std::string label = GetWorkpieceName(index);
        if (label == name || (bare && label == firstCopy))
            return static_cast<SoSeparator*>(m_pWorkpieceNode->getChild(index));
    }
    return nullptr;
}

SoNode* CInventorLomarDocument::FindWorkpieceTransform(const std::string& name) const
{
    return SceneMarkers::FindChildByName(FindWorkpiece(name), "Transform");
}

// Null when there is no such workpiece or it has no transform node. The scale is not part of the
// matrix; GetWorkpieceScale gives it.
std::unique_ptr<kvmath::CTransformationMatrix> CInventorLomarDocument::GetWorkpieceTransform(
    const std::string& name) const
{
    auto* transform = dynamic_cast<SoTransform*>(FindWorkpieceTransform(name));
    if (transform == nullptr)
        return nullptr;
    auto matrix = std::make_unique<kvmath::CTransformationMatrix>();
    float x = 0, y = 0, z = 0, w = 1;
    transform->rotation.getValue().getValue(x, y, z, w);
    // Inventor hands out the scalar last, while this call takes it first.
    matrix->SetRotationQuaternion(w, x, y, z);
    const SbVec3f translation = transform->translation.getValue();
    // The scene counts in metres and the matrix in millimetres, so 1.5 becomes 1500.
    matrix->SetTranslationXYZ(translation[0] * 1000.0, translation[1] * 1000.0, translation[2] * 1000.0);
    return matrix;
}

int CInventorLomarDocument::SetWorkpieceTransform(const std::string& name,
                                                  const kvmath::CTransformationMatrix& transform)
{
    auto* node = dynamic_cast<SoTransform*>(FindWorkpieceTransform(name));
    if (node == nullptr)
        return 0;
    SceneDocumentParts::Place(node, transform);
    return 1;
}

double CInventorLomarDocument::GetWorkpieceScale(const std::string& name) const
{
    auto* transform = dynamic_cast<SoTransform*>(FindWorkpieceTransform(name));
    // One axis is enough because SetWorkpieceScale sets all three alike. An unknown name also
    // gives 100, so the result does not show whether the workpiece exists.
    return transform != nullptr ? transform->scaleFactor.getValue()[0] * 100.0 : 100.0;
}

int CInventorLomarDocument::SetWorkpieceScale(const std::string& name, double percent)
{
    auto* transform = dynamic_cast<SoTransform*>(FindWorkpieceTransform(name));
    if (transform == nullptr)
        return 0;
    // Percent becomes a factor: 250 gives 2.5.
    const float factor = SceneMarkers::FiniteOrZero(percent * 0.01);
    transform->scaleFactor.setValue(factor, factor, factor);
    return 1;
}

std::string CInventorLomarDocument::GetProfileFolder(const char* entry)
{
    auto* app = platform::app::AfxGetApp();
    return app != nullptr ? app->GetProfileString("Directories\\", entry, "") : std::string();
}

// Without a stored folder the dialog starts in the folder of the document's own file.
std::string CInventorLomarDocument::GetDialogFolder(const char* entry) const
{
    const std::string folder = GetProfileFolder(entry);
    return folder.empty() ? std::filesystem::path(GetPathName()).parent_path().string() : folder;
}

std::optional<std::string> CInventorLomarDocument::ChooseCadFile(const char* title, const char* folderEntry) const
{
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = kCadFilter;
    request.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    request.initialFolder = GetDialogFolder(folderEntry);
    return platform::PromptService::current().openFileDialog(request);
}

int CInventorLomarDocument::OpenWorkpieceFile()
{
    int added = 0;
    if (const std::optional<std::string> chosen = ChooseCadFile("Workpiece - Files", "Workpiece")) {
        added = AddWorkpiece(*chosen);
        // Only a workpiece that was really added marks the document; Cancel or a failed load
        // leaves the modified flag alone.
        if (added == 1)
            MarkSceneChanged();
    }
    // Turns the CAD display on, so that a new workpiece is not hidden by an earlier choice of the
    // user.
    m_nDisplayFlags |= SceneDisplayFlags::kCadData;
    ApplyDisplayFlags();
    return added;
}

} // namespace kelvane
