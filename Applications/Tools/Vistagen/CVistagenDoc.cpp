/*
 * Builds and changes one Inventor scene from robtargets, scene and workpiece files, pasted text
 * and picked corners. Programs are walked through the COM program object, while scene and
 * workpiece files go through ReadWorkpiece, which applies the size and face limits. Mouse events
 * leave through onPickEvent, and the picked point comes back through AddPickedPoint, which turns
 * three corners into a triangle. The document keeps its own reference to its three named
 * separators, so they outlive a rebuild of the root. Views are reached only through hooks that may
 * be empty, so each is tested before it is called.
 */
#include "Applications/Tools/Vistagen/CVistagenDoc.h"

#include "Applications/Tools/Vistagen/DxfBackgroundRead.h"
#include "Applications/Tools/Vistagen/DxfWorkpieceReader.h"
#include "Applications/Tools/Vistagen/SceneClipboardText.h"

#include "Platform/Com/ComError.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Ivf/Vrml2Text.h"
#include "Shared/Trace/TraceMessage.h"

#include <Inventor/SoPath.h>
#include <Inventor/actions/SoGetPrimitiveCountAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoEventCallback.h>
#include <Inventor/nodes/SoIndexedFaceSet.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoMarkerSet.h>
#include <Inventor/nodes/SoMaterial.h>
#include <Inventor/nodes/SoPickStyle.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <Inventor/nodes/SoText2.h>
#include <Inventor/nodes/SoTransform.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace vistagen {

using namespace TORVOLOMARLib;
using com::ComError;

namespace {

const char* const notInstalled = "TorvoLomar.dll or one of it's components not installed properly!";
// Beyond this a robtarget is no place a robot reaches, and its scene point would spoil every camera fit.
constexpr double maxCoordinateMm = 1e12;

bool IsReadableFile(const std::string& path)
{
    // The overload with an error code keeps a bad path from throwing. Directories are ruled out
    // first, because a stream may open on them on some platforms.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::ifstream(path).good();
}

SoMaterial* NewMaterial(float grey)
{
    auto* material = new SoMaterial;
    material->diffuseColor.setValue(grey, grey, grey);
    // The emissive part shows the grey even where no light falls on the surface.
    material->emissiveColor.setValue(grey, grey, grey);
    return material;
}

SoSeparator* NewRobTargetNode(const std::string& name, const SbVec3f& point)
{
    auto* target = new SoSeparator;
    // The separator carries the name that a view reads back from the pick path as the label of the
    // corner.
    target->setName(SbName(name.c_str()));
    auto* coordinates = new SoCoordinate3;
    coordinates->point.setValue(point);
    target->addChild(coordinates);
    auto* marker = new SoMarkerSet;
    marker->markerIndex = 0;
    target->addChild(marker);
    // The order of the children matters. The marker takes its place from the coordinates, and the
    // transform after it moves only the text, which is drawn at the local origin. Put before the
    // marker, the transform would shift it twice: a target at x = 1 would be marked at x = 2. The
    // pick style, too, stands behind the marker, so only the label is unpickable.
    auto* transform = new SoTransform;
    transform->translation = point;
    target->addChild(transform);
    auto* pickStyle = new SoPickStyle;
    pickStyle->style = SoPickStyle::UNPICKABLE;
    target->addChild(pickStyle);
    auto* label = new SoText2;
    label->string = ("  " + name).c_str();
    target->addChild(label);
    return target;
}

std::string utf8(const BSTR& text) { return text.toUtf8(); }

template <typename Collection, typename Item>
com::ComPtr<Item> itemAt(Collection& collection, LONG position)
{
    com::ComPtr<Item> item;
    ComError::check(collection.get_Item(VARIANT(position), item.put()));
    // A call can succeed and still hand back a null item. Turning that into an error lets the
    // loops use the result without a test of their own.
    if (!item)
        throw ComError(E_POINTER);
    return item;
}

template <typename Collection>
LONG countOf(Collection& collection)
{
    LONG count = 0;
    ComError::check(collection.get_Count(&count));
    return count;
}

bool isFiniteScenePoint(double x, double y, double z)
{
    // A NaN fails each comparison and an infinity exceeds the limit, so both are refused along
    // with coordinates that are merely too large.
    return std::abs(x) <= maxCoordinateMm && std::abs(y) <= maxCoordinateMm && std::abs(z) <= maxCoordinateMm;
}

int faceCountOf(SoNode* scene)
{
    // The count is in triangles, so a four-sided face adds two to it.
    SoGetPrimitiveCountAction count;
    count.apply(scene);
    return count.getTriangleCount();
}

} // namespace

CVistagenDoc::CVistagenDoc()
{
    try {
        m_iProgram = com::InstanceCreation::createOrThrow<IProgram>(u"TorvoLomar.Program");
    } catch (const ComError&) {
        // The document lives on without the program object: scene files can still be opened and
        // workpieces imported, while OnOpenDocument returns false for a program.
        platform::PromptService::current().messageBox(notInstalled, "Error", MB_OK | MB_ICONERROR);
    }
    IvfInitialise();
    m_pLomar = NewNamedSeparator("Lomar");
    m_pCad = NewNamedSeparator("CAD");
    m_pStack = NewNamedSeparator("Stack");
}

CVistagenDoc::~CVistagenDoc()
{
    OnCloseDocument();
}

SoSeparator* CVistagenDoc::NewNamedSeparator(const char* name)
{
    auto* separator = new SoSeparator;
    separator->setName(name);
    // This reference belongs to the document and lasts until OnCloseDocument. Without it, removing
    // the separator from the root would delete it.
    separator->ref();
    return separator;
}

void CVistagenDoc::ClearSeparator(SoSeparator* separator)
{
    if (separator != nullptr)
        separator->removeAllChildren();
}

bool CVistagenDoc::OnNewDocument()
{
    BuildScene();
    return true;
}

void CVistagenDoc::BuildScene()
{
    ClearSeparator(m_pLomar);
    ClearSeparator(m_pCad);
    ClearSeparator(m_pStack);
    SoSeparator* root = IvfGetDocSceneGraph();
    // An existing root is emptied and used again, so a view that shows it needs no notice; only a
    // new root has to be announced.
    const bool newRoot = root == nullptr;
    if (newRoot) {
        root = new SoSeparator;
        IvfSetSceneGraph(root);
    }
    // The root must be empty before the named separators are added, or a second build would hold
    // each of them twice.
    root->removeAllChildren();
    root->addChild(NewMaterial(0.5f));
    auto* events = new SoEventCallback;
    // Inventor takes a plain function here, so the document travels along as user data and
    // PickEventCallback casts it back.
    events->addEventCallback(SoMouseButtonEvent::getClassTypeId(), &CVistagenDoc::PickEventCallback, this);
    root->addChild(events);
    root->addChild(m_pLomar);
    root->addChild(m_pCad);
    root->addChild(m_pStack);
    SoMaterial* workpiece = NewMaterial(0.25f);
    workpiece->shininess = 0.0f;
    workpiece->transparency = 0.0f;
    root->addChild(workpiece);
    // As the first child of "CAD" this material comes before the workpieces added later, which
    // take its grey unless they set a material of their own.
    m_pCad->addChild(workpiece);
    auto* hints = new SoShapeHints;
    hints->vertexOrdering = SoShapeHints::COUNTERCLOCKWISE;
    hints->shapeType = SoShapeHints::UNKNOWN_SHAPE_TYPE;
    // With the override set, shape hints further down in this scene do not replace these. They go
    // in at index 0 so that they come before everything drawn.
    hints->setOverride(TRUE);
    root->insertChild(hints, 0);
    if (newRoot && onSceneReplaced)
        onSceneReplaced();
}

void CVistagenDoc::PickEventCallback(void* document, SoEventCallback* callback)
{
    auto* self = static_cast<CVistagenDoc*>(document);
    if (self->onPickEvent)
        self->onPickEvent(callback);
}

bool CVistagenDoc::IsSceneFile(const std::string& path)
{
    const std::string extension = std::filesystem::path(path).extension().string();
    return platform::NameCase::equal(extension, ".wrl") || platform::NameCase::equal(extension, ".iv");
}

bool CVistagenDoc::OnOpenDocument(const std::string& path)
{
    // Whatever the command line brings (an option, a typo) is refused here, before it becomes a document.
    if (!IsReadableFile(path)) {
        ReportUnreadable("open", path, "the file cannot be read.");
        return false;
    }
    // The old scene is dropped before the new file is parsed, so a scene file that proves broken
    // leaves a newly built, empty scene behind.
    BuildScene();
    if (IsSceneFile(path))
        return OpenSceneFile(path);
    if (!m_iProgram)
        return false;
    ReadRobTargets(path);
    if (onViewAll)
        onViewAll();
    return true;
}

bool CVistagenDoc::OpenSceneFile(const std::string& path)
{
    std::string reason;
    SoSeparator* scene = ReadWorkpiece(path, reason);
    if (scene == nullptr) {
        ReportUnreadable("open", path, reason);
        return false;
    }
    IvfSetSceneGraph(scene);
    if (onSceneReplaced)
        onSceneReplaced();
    if (onViewAll)
        onViewAll();
    return true;
}

// Goes from the modules to their robtarget data and on to each position, adding one node per
// target to "Lomar". An error in the walk ends it with a trace, and the targets added before it
// stay. Targets out of range are counted instead, so that the user gets one message for all of
// them.
void CVistagenDoc::ReadRobTargets(const std::string& path)
{
    int loadResult = loadFileError;
    if (FAILED(m_iProgram->Load(BSTR::fromUtf8(path), &loadResult)))
        kvshared::TraceMessage(0,
                               "CVistagenDoc::OnOpenDocument(lpszPathName = %s): "
                               "m_iProgram->Load(strFile.AllocSysString()); COM-FAILED",
                               path.c_str());
    int outOfRange = 0;
    try {
        com::ComPtr<IModuleCollection> modules;
        ComError::check(m_iProgram->Modules(modules.put()));
        if (!modules)
            throw ComError(E_POINTER);
        const LONG moduleCount = countOf(*modules);
        // These collections are read from 1 up to and including their count.
        for (LONG m = 1; m <= moduleCount; ++m) {
            com::ComPtr<IModule> module = itemAt<IModuleCollection, IModule>(*modules, m);
            com::ComPtr<IDataCollection> targets;
            ComError::check(module->DataOf(BSTR(u"robtarget"), targets.put()));
            // A module may come back without a collection of robtargets; it is passed over, and
            // the walk goes on with the next one.
            if (!targets)
                continue;
            const LONG targetCount = countOf(*targets);
            for (LONG t = 1; t <= targetCount; ++t) {
                com::ComPtr<IData> datum = itemAt<IDataCollection, IData>(*targets, t);
                BSTR name;
                ComError::check(datum->get_Name(&name));
                com::ComPtr<IRobTarget> target;
                ComError::check(datum->QueryInterface(com::interfaceId<IRobTarget>(), target.putVoid()));
                com::ComPtr<IPos> position;
                ComError::check(target->trans(position.put()));
                if (!position)
                    throw ComError(E_POINTER);
                double x = 0, y = 0, z = 0;
                ComError::check(position->get_X(&x));
                ComError::check(position->get_Y(&y));
                ComError::check(position->get_Z(&z));
                if (!isFiniteScenePoint(x, y, z)) {
                    ++outOfRange;
                    continue;
                }
                // Positions come in millimetres and the scene is a thousand times smaller in
                // number: x = 1500 becomes 1.5. The range test runs on the doubles, before the
                // narrowing to float.
                const SbVec3f point(float(x * 0.001), float(y * 0.001), float(z * 0.001));
                m_pLomar->addChild(NewRobTargetNode(utf8(name), point));
            }
        }
    } catch (const ComError& error) {
        kvshared::TraceMessage(2, "CVistagenDoc::OnOpenDocument(lpszPathName = %s): reading the robtargets failed (0x%08X)",
                               path.c_str(), unsigned(error.Error()));
    }
    if (outOfRange > 0)
        platform::PromptService::current().messageBox(
            std::to_string(outOfRange) + " robtarget(s) of " + path +
                " lie too far out (beyond 1E+12 mm) to be shown and are left out.",
            "Vistagen", MB_OK | MB_ICONWARNING);
}

// The cheap tests come first, so a file over the size limit is never parsed. The faces can be
// counted only once the scene exists. Null comes with the reason filled in, which the caller
// reports.
SoSeparator* CVistagenDoc::ReadWorkpiece(const std::string& path, std::string& reason) const
{
    if (!IsReadableFile(path)) {
        reason = "the file cannot be read.";
        return nullptr;
    }
    std::error_code error;
    // The limit is 134217728 bytes, and a file of just that size passes. If the size cannot be
    // read, file_size gives the largest possible value, so the file is refused here as well.
    if (std::filesystem::file_size(path, error) > maxWorkpieceFileBytes) {
        reason = "the file is larger than 128 MB.";
        return nullptr;
    }
    SoSeparator* scene = nullptr;
    if (IvfIsInventorFile(path)) {
        scene = IvfReadAll(path);
        if (scene == nullptr) {
            reason = "the file is broken or truncated.";
            return nullptr;
        }
    } else {
        const std::optional<DxfWorkpieceReader::Faces> faces = DxfBackgroundRead::run(path, maxWorkpieceFaces, reason);
        if (!faces)
            return nullptr;
        scene = DxfWorkpieceReader::sceneOf(*faces);
    }
    // The reference lets the unref below delete a scene that is refused for its faces.
    scene->ref();
    const int faces = faceCountOf(scene);
    if (faces > maxWorkpieceFaces) {
        scene->unref();
        reason = "it holds " + std::to_string(faces) + " faces, more than the " + std::to_string(maxWorkpieceFaces) +
                 " a workpiece may hold.";
        return nullptr;
    }
    // This takes the count back to zero but keeps the scene alive. The caller has to take a
    // reference or put the scene into a graph, or it leaks.
    scene->unrefNoDelete();
    return scene;
}

void CVistagenDoc::ReportUnreadable(const char* action, const std::string& path, const std::string& reason) const
{
    // The user who cancelled knows why nothing was read.
    if (reason == DxfWorkpieceReader::cancelledReason)
        return;
    platform::PromptService::current().messageBox(std::string("Unable to ") + action + " " + path + ": " + reason,
                                                  "Error", MB_OK | MB_ICONERROR);
}

std::string CVistagenDoc::CopySelection(const SoPath* selected) const
{
    if (selected == nullptr || selected->getLength() == 0)
        return {};
    return SceneClipboardText::Write(selected->getTail());
}

std::string CVistagenDoc::CutSelection(SoPath* selected)
{
    // A path of one node has no parent to take the node from.
    if (selected == nullptr || selected->getLength() < 2)
        return {};
    SoNode* node = selected->getTail();
    SoNode* parent = selected->getNodeFromTail(1);
    // A parent need not be a group, and only a group offers removeChild, so the type is tested
    // before the cast below.
    if (node == m_pLomar || node == m_pCad || node == m_pStack || !parent->isOfType(SoGroup::getClassTypeId()))
        return {};
    // The text has to be written first: the removal can drop the last reference to the node.
    std::string text = SceneClipboardText::Write(node);
    static_cast<SoGroup*>(parent)->removeChild(node);
    SetModifiedFlag();
    return text;
}

bool CVistagenDoc::Paste(const std::string& text)
{
    std::string reason;
    SoSeparator* read = SceneClipboardText::Read(text, reason);
    if (read != nullptr) {
        read->ref();
        // The limit is the same as for files: 200000 faces are accepted, 200001 are refused. The
        // refused scene is deleted and then takes the same way out as unreadable text.
        const int faces = faceCountOf(read);
        if (faces > maxWorkpieceFaces) {
            reason = "it holds " + std::to_string(faces) + " faces, more than the " +
                     std::to_string(maxWorkpieceFaces) + " a workpiece may hold.";
            read->unref();
            read = nullptr;
        }
    }
    if (read == nullptr) {
        platform::PromptService::current().messageBox("Unable to paste: " + reason, "Error", MB_OK | MB_ICONERROR);
        return false;
    }
    auto* pasted = new SoSeparator;
    for (int child = 0; child < read->getNumChildren(); ++child)
        pasted->addChild(read->getChild(child));
    // The children now belong to the new separator as well, so they survive when the one that was
    // read is deleted here.
    read->unref();
    m_pCad->addChild(pasted);
    SetModifiedFlag();
    return true;
}

void CVistagenDoc::OnImportVrml()
{
    platform::FileDialogRequest request;
    request.filter = "VRML Files (*.wrl)|*.wrl|AutoCAD Dateien (*.dxf)|*.dxf||";
    request.flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    const std::optional<std::string> path = platform::PromptService::current().openFileDialog(request);
    if (path)
        ImportFile(*path);
}

// Reads the file, moves its nodes into a new separator, changes the shape hints found in them and
// hangs the result under "CAD". Nothing is added to the scene until the read has succeeded.
bool CVistagenDoc::ImportFile(const std::string& path)
{
    platform::PromptService::current().beginWaitCursor();
    std::string reason;
    SoSeparator* read = ReadWorkpiece(path, reason);
    // The wait cursor ends before any message box can appear.
    platform::PromptService::current().endWaitCursor();
    if (read == nullptr) {
        ReportUnreadable("import", path, reason);
        return false;
    }
    // ReadWorkpiece hands the separator over without a reference. Taking one here lets the unref
    // below delete it once its children are held by the new separator.
    read->ref();
    auto* workpiece = new SoSeparator;
    for (int child = 0; child < read->getNumChildren(); ++child)
        workpiece->addChild(read->getChild(child));
    read->unref();
    SoSearchAction search;
    search.setType(SoShapeHints::getClassTypeId(), TRUE);
    search.setInterest(SoSearchAction::ALL);
    // Searching all also reaches nodes that normal traversal skips, such as the children a switch
    // leaves out.
    search.setSearchingAll(TRUE);
    search.apply(workpiece);
    const SoPathList& found = search.getPaths();
    for (int index = 0; index < found.getLength(); ++index) {
        // A node kit's own hints sit behind the kit in the path and keep their values.
        SoNode* tail = found[index]->getTail();
        if (!tail->isOfType(SoShapeHints::getClassTypeId()))
            continue;
        auto* hints = static_cast<SoShapeHints*>(tail);
        hints->shapeType = SoShapeHints::UNKNOWN_SHAPE_TYPE;
        hints->vertexOrdering = SoShapeHints::CLOCKWISE;
    }
    auto* hints = new SoShapeHints;
    hints->shapeType = SoShapeHints::UNKNOWN_SHAPE_TYPE;
    hints->vertexOrdering = SoShapeHints::CLOCKWISE;
    workpiece->addChild(hints);
    m_pCad->addChild(workpiece);
    return true;
}

std::optional<std::string> CVistagenDoc::OnFileSaveAs()
{
    platform::FileDialogRequest request;
    request.filter = "VMRL Files (*.wrl)|*.wrl|";
    request.defaultExtension = "wrl";
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    const std::optional<std::string> path = platform::PromptService::current().saveFileDialog(request);
    if (path && SaveCad(*path))
        return path;
    return std::nullopt;
}

bool CVistagenDoc::SaveCad(const std::string& path)
{
    const std::string text = kvshared::Vrml2Text::fromScene(m_pCad);
    // This reason stands when the conversion gives no text. In that case nothing is written, and
    // an existing file of that name stays as it is.
    std::string reason = "the workpiece could not be converted to VRML 2.0";
    if (!text.empty() && platform::SafeSave::write(path, text, &reason))
        return true;
    platform::PromptService::current().messageBox("Unable to save " + path + ": " + reason, "Error",
                                                  MB_OK | MB_ICONERROR);
    return false;
}

void CVistagenDoc::OnCloseDocument()
{
    // The children are detached while the root is still known. Afterwards the separators are
    // emptied and the document's references given back. The pointers end up null, so a second
    // call, as from the destructor, skips them.
    if (SoSeparator* root = IvfGetDocSceneGraph())
        root->removeAllChildren();
    IvfSetSceneGraph(nullptr);
    m_iProgram.reset();
    for (SoSeparator** separator : {&m_pLomar, &m_pCad, &m_pStack}) {
        if (*separator == nullptr)
            continue;
        (*separator)->removeAllChildren();
        (*separator)->unref();
        *separator = nullptr;
    }
}

// Collects corners until there are three. The first shows a marker, the second a line, and the
// third clears this feedback and adds a triangle to "CAD". For picks A, B, C the count goes 1, 2,
// 0 and the label list holds A, then A and B, then nothing.
void CVistagenDoc::AddPickedPoint(const SbVec3f& point, const std::string& label)
{
    // An empty label means that the pick hit no named node.
    if (label.empty())
        return;
    // The same corner twice would make a triangle without area. The comparison is exact, so a
    // point that differs only slightly counts as new.
    if ((m_nPickCount >= 1 && point == m_points[0]) || (m_nPickCount == 2 && point == m_points[1]))
        return;
    // The index stays within the three slots, because the count returns to 0 as soon as it reaches
    // 3.
    m_points[m_nPickCount] = point;
    if (m_nPickCount == 0) {
        auto* material = new SoMaterial;
        material->diffuseColor.setValue(0.7f, 0.25f, 0.25f);
        material->emissiveColor.setValue(0.7f, 0.25f, 0.25f);
        m_pStack->addChild(material);
        auto* corner = new SoCoordinate3;
        corner->point.setValue(m_points[0]);
        m_pStack->addChild(corner);
        auto* marker = new SoMarkerSet;
        marker->markerIndex = 10;
        m_pStack->addChild(marker);
    } else if (m_nPickCount == 1) {
        auto* corners = new SoCoordinate3;
        corners->point.setValues(0, 2, m_points.data());
        m_pStack->addChild(corners);
        // A line set with its default vertex count uses all current coordinates, here the two
        // points set just before it.
        m_pStack->addChild(new SoLineSet);
    } else {
        // The material goes too; the next first corner adds it again.
        m_pStack->removeAllChildren();
    }
    if (++m_nPickCount == 3) {
        m_nPickCount = 0;
        auto* corners = new SoCoordinate3;
        corners->point.setValues(0, 3, m_points.data());
        m_pCad->addChild(corners);
        auto* triangle = new SoIndexedFaceSet;
        const int32_t indices[] = {0, 1, 2, -1};
        triangle->coordIndex.setValues(0, 3, indices);
        m_pCad->addChild(triangle);
        m_pickStackLabels.clear();
    } else {
        m_pickStackLabels.push_back(label);
    }
    if (onPickStackChanged)
        onPickStackChanged();
}

void CVistagenDoc::RemovePickedPoint(int index)
{
    if (index >= 0 && index < m_nPickCount) {
        // Closes the gap, since the next pick is stored at the count. With A and B held, removing
        // index 0 moves B to slot 0 and lowers the count to 1, so the next corner goes to slot 1.
        for (int later = index; later + 1 < m_nPickCount; ++later)
            m_points[later] = m_points[later + 1];
        --m_nPickCount;
    }
    // The label goes from the same index, which keeps labels and points in step.
    if (index >= 0 && index < int(m_pickStackLabels.size()))
        m_pickStackLabels.erase(m_pickStackLabels.begin() + index);
    // An index out of range changes nothing, yet the hook is still called.
    if (onPickStackChanged)
        onPickStackChanged();
}

} // namespace vistagen
