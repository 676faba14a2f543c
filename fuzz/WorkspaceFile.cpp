// Any workspace file, read through the INI reader as the workspace manager opens it: the values the manager
// reads (the main frame's placement, each document's and each window's entries, in the groups it looks for) are
// written into a new workspace with the keys the manager writes (workpieces that name a file numbered anew), and
// read back the same; a second write gives the same bytes. A window placement the manager can read is written in
// its stored form, which reads back to the same text; a workpiece transform's stored form reads back to the same
// placement (the translation as written, each quaternion component within its sixth digit).

#include "fuzz/FuzzCheck.h"
#include "fuzz/InputDeadline.h"

#include "Applications/Kelvane/shell/CWindowPlacement.h"
#include "Applications/Kelvane/shell/WorkspaceTransformText.h"

#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Text/NumberText.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using Values = std::map<std::string, std::string>;

// The keys the manager writes for every document and window, and those it writes when it has a value.
const char* const documentKeys[] = {"PathName", "Template"};
const char* const documentValueKeys[] = {"Tool", "MachineType", "BrushFile"};
const char* const workpieceKeys[] = {"WorkpieceFile", "WorkpieceTransform", "WorkpieceScale"};
const char* const frameKeys[] = {"Document", "View"};
const char* const frameValueKeys[] = {"CameraTransformation", "CameraPerspective", "ViewInEditMode"};

std::string textOf(const QSettings& workspace, const std::string& key)
{
    return workspace.value(QString::fromStdString(key)).toString().toStdString();
}

void take(const QSettings& workspace, const std::string& key, Values& values)
{
    if (workspace.contains(QString::fromStdString(key)))
        values[key] = textOf(workspace, key);
}

// The groups the manager opens: numbered from 1 on while the next one is there.
int groupCount(const QStringList& groups, const char* prefix)
{
    int count = 0;
    while (groups.contains(QString::fromStdString(prefix + std::to_string(count + 1))))
        ++count;
    return count;
}

// The workpiece count the manager follows: a number, bounded by the group's entries.
int workpieceCount(const std::string& text, int entries)
{
    int count = 0;
    if (!platform::NumberText::parseInt(text, count))
        return 0;
    return std::clamp(count, 0, entries);
}

Values valuesOf(const std::filesystem::path& file)
{
    QSettings workspace(QString::fromStdString(file.string()), QSettings::IniFormat);
    Values values;
    if (workspace.status() != QSettings::NoError)
        return values;
    take(workspace, "MainFrame/Placement", values);
    const QStringList groups = workspace.childGroups();
    for (int number = 1, count = groupCount(groups, "Document"); number <= count; ++number) {
        const std::string group = "Document" + std::to_string(number) + "/";
        for (const char* key : documentKeys)
            values[group + key] = textOf(workspace, group + key);
        for (const char* key : documentValueKeys)
            take(workspace, group + key, values);
        workspace.beginGroup(QString::fromStdString("Document" + std::to_string(number)));
        const int entries = static_cast<int>(workspace.childKeys().size());
        workspace.endGroup();
        // The manager opens the workpieces that name a file and saves them numbered anew.
        const int workpieces = workpieceCount(textOf(workspace, group + "Workpieces"), entries);
        int kept = 0;
        for (int workpiece = 1; workpiece <= workpieces; ++workpiece) {
            const std::string number = std::to_string(workpiece);
            if (textOf(workspace, group + "WorkpieceFile" + number).empty())
                continue;
            const std::string keptNumber = std::to_string(++kept);
            for (const char* key : workpieceKeys)
                if (workspace.contains(QString::fromStdString(group + key + number)))
                    values[group + key + keptNumber] = textOf(workspace, group + key + number);
        }
        values[group + "Workpieces"] = std::to_string(kept);
    }
    for (int number = 1, count = groupCount(groups, "Frame"); number <= count; ++number) {
        const std::string group = "Frame" + std::to_string(number) + "/";
        for (const char* key : frameKeys)
            values[group + key] = textOf(workspace, group + key);
        for (const char* key : frameValueKeys)
            take(workspace, group + key, values);
    }
    return values;
}

std::string written(const testing_support::TemporaryFolder& folder, const char* name, const Values& values)
{
    const std::filesystem::path file = folder.file(name);
    std::filesystem::remove(file);
    {
        QSettings workspace(QString::fromStdString(file.string()), QSettings::IniFormat);
        for (const auto& [key, value] : values)
            workspace.setValue(QString::fromStdString(key), QString::fromStdString(value));
        workspace.sync();
        kelvanefuzz::require(workspace.status() == QSettings::NoError, "a workspace is written");
    }
    return testing_support::TemporaryFolder::read(file);
}

std::string shown(const Values& values)
{
    std::string text;
    for (const auto& [key, value] : values)
        text += key + "=" + value + "\n";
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A workspace of a few documents and windows is a few kilobytes.
    if (size > 16 * 1024)
        return 0;
    const kelvanefuzz::InputDeadline deadline(size);
    static const testing_support::TemporaryFolder folder;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Values values = valuesOf(folder.write("given.wsp", bytes));

    const std::string first = written(folder, "first.wsp", values);
    const Values reread = valuesOf(folder.file("first.wsp"));
    kelvanefuzz::require(reread == values, "a written workspace reads back the same values",
                         shown(values) + "\n-- written:\n" + first + "\n-- read back:\n" + shown(reread));
    kelvanefuzz::require(written(folder, "second.wsp", reread) == first, "a workspace writes the same bytes again",
                         first);

    for (const auto& [key, value] : values) {
        if (key == "MainFrame/Placement")
            requirePlacementKeepsItsText(value);
        else if (key.find("/WorkpieceTransform") != std::string::npos)
            requireTransformKeepsItsPlacement(value);
    }
    return 0;
}
