// Any workspace file, read and written by the workspace manager's own reader and writer: what the first read
// keeps (the main frame's placement, each document's and each window's entries, in the groups the manager
// looks for) is written, and the written file reads back the same and writes the same bytes again. A window
// placement the manager can read is written in its stored form, which reads back to the same text; a
// workpiece transform's stored form reads back to the same placement (the translation as written, each
// quaternion component within its sixth digit). A file in the writer's own form loses nothing on the first
// read: every entry it holds is written again with the same text.

#include "fuzz/FuzzCheck.h"
#include "fuzz/InputDeadline.h"

#include "Applications/Kelvane/shell/CWindowPlacement.h"
#include "Applications/Kelvane/shell/WorkspaceContent.h"
#include "Applications/Kelvane/shell/WorkspaceTransformText.h"

#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Text/NumberText.h"

#include <QRegularExpression>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Every value the manager keeps, to show what differs.
std::string shown(const kelvane::WorkspaceContent& workspace)
{
    std::string text = "placement=" + workspace.placement + "\n";
    for (const auto& document : workspace.documents) {
        text += "document " + document.pathName + " template=" + std::to_string(document.templateId) +
                (document.isProgram ? " program" : "") + " tool=" + document.tool + " machine=" +
                document.machineType + " brush=" + document.brushFile + "\n";
        for (const auto& workpiece : document.workpieces)
            text += "  workpiece " + workpiece.file + " transform=" + workpiece.transform + " scale=" +
                    workpiece.scale + "\n";
    }
    for (const auto& frame : workspace.frames)
        text += "frame document=" + std::to_string(frame.document) + " view=" + frame.view + " camera=" +
                frame.cameraTransformation + " perspective=" + frame.cameraPerspective + " edit=" +
                frame.viewInEditMode + "\n";
    return text;
}

void requirePlacementKeepsItsText(const std::string& stored)
{
    kelvane::CWindowPlacement placement;
    if (!placement.parse(stored))
        return;
    const std::string text = placement.text();
    kelvane::CWindowPlacement again;
    kelvanefuzz::require(again.parse(text) && again.text() == text, "a placement reads back its stored form",
                         stored + "\n-- stored as:\n" + text + "\n-- then:\n" + again.text());
}

// The seven numbers of a stored transform.
std::vector<double> numbersOf(const std::string& text)
{
    std::vector<double> numbers(7);
    kelvanefuzz::require(platform::NumberText::scan(text.c_str(), "%lf,%lf,%lf,%lf,%lf,%lf,%lf", &numbers[0],
                                                    &numbers[1], &numbers[2], &numbers[3], &numbers[4],
                                                    &numbers[5], &numbers[6]) == 7,
                         "a written transform holds seven numbers", text);
    return numbers;
}

// The rotation goes through a matrix and back, so the last of the six digits of a quaternion component may move
// by one; the translation is written as read.
bool samePlacement(const std::vector<double>& stored, const std::vector<double>& again)
{
    for (std::size_t index = 0; index < stored.size(); ++index) {
        const double a = stored[index];
        const double b = again[index];
        const bool same = index < 3 ? a == b : std::fabs(a - b) <= 5e-6;
        if (!same && !(std::isnan(a) && std::isnan(b)))
            return false;
    }
    return true;
}

void requireTransformKeepsItsPlacement(const std::string& stored)
{
    const auto transform = kelvane::WorkspaceTransformText::Read(stored);
    if (!transform)
        return;
    const std::string text = kelvane::WorkspaceTransformText::Write(*transform);
    const auto again = kelvane::WorkspaceTransformText::Read(text);
    kelvanefuzz::require(again.has_value(), "a written transform reads back", stored + "\n-- written:\n" + text);
    const std::string textAgain = kelvane::WorkspaceTransformText::Write(*again);
    kelvanefuzz::require(samePlacement(numbersOf(text), numbersOf(textAgain)),
                         "a transform reads back the placement it stored",
                         stored + "\n-- stored as:\n" + text + "\n-- then:\n" + textAgain);
}

// The entries the writer writes: the placement, and those of each document and window, numbered from 1 (in
// numbers of a size a workspace has).
const QRegularExpression& writtenEntry()
{
    static const QRegularExpression entry(QStringLiteral(
        "^(?:MainFrame/Placement"
        "|Document([1-9][0-9]{0,5})/(?:PathName|Template|Workpieces|Tool|MachineType|BrushFile"
        "|Workpiece(?:File|Transform|Scale)([1-9][0-9]{0,5}))"
        "|Frame([1-9][0-9]{0,5})/(?:Document|View|CameraTransformation|CameraPerspective|ViewInEditMode))$"));
    return entry;
}

// The value as the writer writes it: a text UTF-8 holds, a number in its shortest form (a template's unsigned).
bool isWrittenValue(const QString& key, const QString& value)
{
    static const QRegularExpression numberEntry(QStringLiteral("/Workpieces$|^Frame[0-9]+/Document$"));
    bool isNumber = false;
    if (key.endsWith(QLatin1String("/Template")))
        return QString::number(value.toUInt(&isNumber)) == value && isNumber;
    if (numberEntry.match(key).hasMatch())
        return QString::number(value.toInt(&isNumber)) == value && isNumber;
    return !value.isEmpty() && QString::fromStdString(value.toStdString()) == value;
}

bool numberedFromOne(const std::set<int>& numbers)
{
    return numbers.empty() || (*numbers.begin() == 1 && *numbers.rbegin() == static_cast<int>(numbers.size()));
}

using Entries = std::map<QString, QString>;

// Each document's workpieces within its count, which is no more than the document's entries, as the reader
// bounds it.
bool workpiecesWithinCounts(const Entries& entries, const std::set<int>& documents,
                            const std::map<int, int>& lastWorkpieces)
{
    for (const int document : documents) {
        const QString group = QStringLiteral("Document%1/").arg(document);
        const auto counted = entries.find(group + QStringLiteral("Workpieces"));
        const int count = counted == entries.end() ? 0 : counted->second.toInt();
        const auto inGroup = std::count_if(entries.begin(), entries.end(),
                                           [&](const auto& entry) { return entry.first.startsWith(group); });
        const auto last = lastWorkpieces.find(document);
        if (count > inGroup || (last != lastWorkpieces.end() ? last->second : 0) > count)
            return false;
    }
    return true;
}

// The file's entries when it is in the writer's own form: only entries the writer writes, each a text of its
// own (no list) as the writer writes it, documents and windows numbered from 1 on, each workpiece within its
// document's count. Nothing otherwise.
std::optional<Entries> entriesInWrittenForm(const std::filesystem::path& file)
{
    const QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
    Entries entries;
    std::set<int> documents;
    std::set<int> frames;
    std::map<int, int> lastWorkpieces;
    for (const QString& key : settings.allKeys()) {
        const QVariant value = settings.value(key);
        const QRegularExpressionMatch entry = writtenEntry().match(key);
        if (!entry.hasMatch() || value.userType() != QMetaType::QString || !isWrittenValue(key, value.toString()))
            return std::nullopt;
        const int document = entry.captured(1).toInt();
        if (document > 0)
            documents.insert(document);
        if (!entry.captured(2).isEmpty())
            lastWorkpieces[document] = std::max(lastWorkpieces[document], entry.captured(2).toInt());
        if (!entry.captured(3).isEmpty())
            frames.insert(entry.captured(3).toInt());
        entries[key] = value.toString();
    }
    if (!numberedFromOne(documents) || !numberedFromOne(frames) ||
        !workpiecesWithinCounts(entries, documents, lastWorkpieces))
        return std::nullopt;
    return entries;
}

void requireEveryEntryKept(const std::filesystem::path& given, const std::filesystem::path& written)
{
    const auto entries = entriesInWrittenForm(given);
    if (!entries)
        return;
    const QSettings kept(QString::fromStdString(written.string()), QSettings::IniFormat);
    for (const auto& [key, value] : *entries)
        kelvanefuzz::require(kept.value(key).toString() == value, "the first read keeps every entry of the file",
                             key.toStdString() + "=" + value.toStdString() + "\n-- written:\n" +
                                 kept.value(key).toString().toStdString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A workspace of a few documents and windows is a few kilobytes.
    if (size > 16 * 1024)
        return 0;
    static const testing_support::TemporaryFolder folder;
    const kelvanefuzz::InputDeadline deadline(size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path given = folder.write("given.wsp", bytes);
    const std::optional<kelvane::WorkspaceContent> kept = kelvane::WorkspaceContent::ReadFile(given.string());
    if (!kept)
        return 0;
    const std::optional<std::string> first = kept->Text();
    kelvanefuzz::require(first.has_value(), "a workspace is written", shown(*kept));
    const std::filesystem::path written = folder.write("first.wsp", *first);
    requireEveryEntryKept(given, written);
    const std::optional<kelvane::WorkspaceContent> reread = kelvane::WorkspaceContent::ReadFile(written.string());
    kelvanefuzz::require(reread == kept, "a written workspace reads back what the first read kept",
                         shown(*kept) + "\n-- written:\n" + *first + "\n-- read back:\n" +
                             (reread ? shown(*reread) : "(nothing)"));
    kelvanefuzz::require(reread->Text() == first, "a workspace writes the same bytes again", *first);

    requirePlacementKeepsItsText(kept->placement);
    for (const auto& document : kept->documents)
        for (const auto& workpiece : document.workpieces)
            requireTransformKeepsItsPlacement(workpiece.transform);
    return 0;
}
