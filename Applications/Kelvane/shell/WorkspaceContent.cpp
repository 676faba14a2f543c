/*
 * Turns a workspace into INI text and back, with QSettings doing the parsing and quoting. Since
 * QSettings works on files, ReadText puts its text in a scratch file and passes it to ReadFile,
 * which opens it for Read; Text lets Write fill a scratch file and returns what that file holds.
 * Read and Write enter one numbered group at a time, and the document and frame helpers use keys
 * relative to it. Key names and numbering must therefore stay the same on both sides.
 */
#include "Applications/Kelvane/shell/WorkspaceContent.h"

#include "Platform/Files/SafeSave.h"
#include "Platform/Files/WholeFile.h"
#include "Platform/Text/NumberText.h"

#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>

namespace kelvane {

namespace {

// The format needs exactly one %i: "Document%i" with 2 gives "Document2".
QString key(const char* format, int number)
{
    return QString::fromStdString(platform::NumberText::format(format, number));
}

std::string text(const QSettings& entry, const QString& name)
{
    return entry.value(name).toString().toStdString();
}

// A value the file has no text for is not written, so that it reads back as the same empty text.
void setText(QSettings& entry, const QString& name, const std::string& value)
{
    if (!value.empty())
        entry.setValue(name, QString::fromStdString(value));
}

// A count read from the file is bounded by the values the entry holds, so that a damaged file cannot make
// the restore run on for a count it never stored.
int boundedCount(const QSettings& entry, const QString& name)
{
    int count = 0;
    // A missing count or one that is no number counts as none. Otherwise, a group of 6 keys that
    // claims 5000 workpieces gives 6, and a negative count gives 0.
    if (!platform::NumberText::parseInt(text(entry, name), count))
        return 0;
    return std::clamp(count, 0, static_cast<int>(entry.childKeys().size()));
}

} // namespace

std::optional<WorkspaceContent> WorkspaceContent::ReadFile(const std::string& file)
{
    // QSettings takes a missing file for an empty one and reports no error, so absence has to be
    // found out first.
    if (!std::filesystem::is_regular_file(file))
        return std::nullopt;
    QSettings workspace(QString::fromStdString(file), QSettings::IniFormat);
    if (workspace.status() != QSettings::NoError)
        return std::nullopt;
    return Read(workspace);
}

std::optional<WorkspaceContent> WorkspaceContent::ReadText(const std::string& text)
{
    // The folder and its file are removed when this goes out of scope, after ReadFile has copied
    // the values out.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return std::nullopt;
    const std::string file = scratch.filePath(QStringLiteral("workspace.ini")).toStdString();
    if (!platform::SafeSave::write(file, text))
        return std::nullopt;
    return ReadFile(file);
}

std::optional<std::string> WorkspaceContent::Text() const
{
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return std::nullopt;
    const QString draft = scratch.filePath(QStringLiteral("workspace.ini"));
    {
        QSettings workspace(draft, QSettings::IniFormat);
        Write(workspace);
        // Writes the values out now, so that the status below also tells of a failed write. The
        // block then ends the QSettings before the file is read.
        workspace.sync();
        if (workspace.status() != QSettings::NoError)
            return std::nullopt;
    }
    // A workspace of no values leaves no file behind: its text is empty.
    if (!std::filesystem::exists(draft.toStdString()))
        return std::string();
    return platform::readWholeFile(draft.toStdString());
}

WorkspaceContent WorkspaceContent::Read(QSettings& workspace)
{
    WorkspaceContent content;
    content.placement = text(workspace, QStringLiteral("MainFrame/Placement"));
    // Taken before any group is entered, since childGroups lists only what lies below the current
    // group.
    const QStringList groups = workspace.childGroups();
    // Numbers run from 1 and the first gap ends the list: with Document1 and Document3 in the
    // file, only Document1 is read.
    for (int number = 1; groups.contains(key("Document%i", number)); ++number) {
        workspace.beginGroup(key("Document%i", number));
        content.documents.push_back(ReadDocument(workspace));
        workspace.endGroup();
    }
    for (int number = 1; groups.contains(key("Frame%i", number)); ++number) {
        workspace.beginGroup(key("Frame%i", number));
        content.frames.push_back(ReadFrame(workspace));
        workspace.endGroup();
    }
    return content;
}

WorkspaceContent::Document WorkspaceContent::ReadDocument(const QSettings& entry)
{
    Document document;
    document.pathName = text(entry, QStringLiteral("PathName"));
    // A missing or unreadable number gives 0, the same as the field's default.
    document.templateId = entry.value(QStringLiteral("Template")).toUInt();
    // The key's presence marks a program, not its value: a program without workpieces has the
    // count 0 and is still a program.
    document.isProgram = entry.contains(QStringLiteral("Workpieces"));
    const int count = boundedCount(entry, QStringLiteral("Workpieces"));
    for (int number = 1; number <= count; ++number) {
        document.workpieces.push_back({text(entry, key("WorkpieceFile%i", number)),
                                       text(entry, key("WorkpieceTransform%i", number)),
                                       text(entry, key("WorkpieceScale%i", number))});
    }
    document.tool = text(entry, QStringLiteral("Tool"));
    document.machineType = text(entry, QStringLiteral("MachineType"));
    document.brushFile = text(entry, QStringLiteral("BrushFile"));
    return document;
}

WorkspaceContent::Frame WorkspaceContent::ReadFrame(const QSettings& entry)
{
    Frame frame;
    // Falls back to 0 when the file has no usable number.
    frame.document = entry.value(QStringLiteral("Document")).toInt();
    frame.view = text(entry, QStringLiteral("View"));
    frame.cameraTransformation = text(entry, QStringLiteral("CameraTransformation"));
    frame.cameraPerspective = text(entry, QStringLiteral("CameraPerspective"));
    frame.viewInEditMode = text(entry, QStringLiteral("ViewInEditMode"));
    return frame;
}

void WorkspaceContent::Write(QSettings& workspace) const
{
    setText(workspace, QStringLiteral("MainFrame/Placement"), placement);
    // The index starts at 0 but the group numbers at 1, where Read begins to look.
    for (std::size_t index = 0; index < documents.size(); ++index) {
        workspace.beginGroup(key("Document%i", static_cast<int>(index) + 1));
        WriteDocument(workspace, documents[index]);
        workspace.endGroup();
    }
    for (std::size_t index = 0; index < frames.size(); ++index) {
        workspace.beginGroup(key("Frame%i", static_cast<int>(index) + 1));
        WriteFrame(workspace, frames[index]);
        workspace.endGroup();
    }
}

void WorkspaceContent::WriteDocument(QSettings& entry, const Document& document)
{
    // Written even when empty: a group without keys would not exist in the file, and Read would
    // stop at the gap and lose the documents after it.
    entry.setValue(QStringLiteral("PathName"), QString::fromStdString(document.pathName));
    entry.setValue(QStringLiteral("Template"), document.templateId);
    if (document.isProgram)
        entry.setValue(QStringLiteral("Workpieces"), QString::number(document.workpieces.size()));
    for (std::size_t index = 0; index < document.workpieces.size(); ++index) {
        const Workpiece& workpiece = document.workpieces[index];
        const int number = static_cast<int>(index) + 1;
        // Also written when empty, so that each workpiece adds at least one key and boundedCount
        // never cuts a count written here. Three workpieces with only a file make 6 keys with
        // PathName, Template and Workpieces, enough for the count of 3.
        entry.setValue(key("WorkpieceFile%i", number), QString::fromStdString(workpiece.file));
        setText(entry, key("WorkpieceTransform%i", number), workpiece.transform);
        setText(entry, key("WorkpieceScale%i", number), workpiece.scale);
    }
    setText(entry, QStringLiteral("Tool"), document.tool);
    setText(entry, QStringLiteral("MachineType"), document.machineType);
    setText(entry, QStringLiteral("BrushFile"), document.brushFile);
}

void WorkspaceContent::WriteFrame(QSettings& entry, const Frame& frame)
{
    // Always written, so that the frame's group exists and the numbering has no gap.
    entry.setValue(QStringLiteral("Document"), frame.document);
    entry.setValue(QStringLiteral("View"), QString::fromStdString(frame.view));
    setText(entry, QStringLiteral("CameraTransformation"), frame.cameraTransformation);
    setText(entry, QStringLiteral("CameraPerspective"), frame.cameraPerspective);
    setText(entry, QStringLiteral("ViewInEditMode"), frame.viewInEditMode);
}

} // namespace kelvane
