/*
 * Moves the settings between the profile and the members, with a read and a write method that
 * share section and key names. Read fills the members, each value falling back to its default when
 * the profile has none, and Write stores what they hold at that time. Read has to come first:
 * before it the members hold zeros and empty strings, which Write would put over the user's
 * values. The default folder, the recent counts and the custom colours bypass the members, as the
 * application and the colour dialog hold them.
 */
#include "Applications/Kelvane/shell/ProfileSettings.h"

#include "Applications/Kelvane/shell/CKelvaneApp.h"
#include "Platform/Files/WindowsPath.h"
#include "Platform/Text/NumberText.h"

#include <QColor>
#include <QColorDialog>

namespace kelvane {

namespace {

// The position ties a name to its colour: the same index selects the default and the member, so
// reordering the names would load stored colours into other slots. A count raised without a new
// name would leave a null key at the end.
const char* const syntaxColorNames[DefaultColors::syntaxColorCount] = {
    "ReservedWords", "Instructions", "Functions", "DataTypes", "Comments", "Numbers", "Strings"};
const char* const editorColorNames[DefaultColors::editorColorCount] = {
    "Foreground Text", "Background Text", "Foreground Selection", "Background Selection", "Bookmarks"};
constexpr int defaultSyntaxColorMask = 31;
constexpr int defaultMruCount = 4;
const char* const defaultBrushHeadings = "Fluid | Atom | Shape | HV | Rotation | Comment";

// The format must hold exactly one integer placeholder, as number is the only argument passed.
std::string numbered(const char* format, int number)
{
    return platform::NumberText::format(format, number);
}

} // namespace

// Only the reference is kept and nothing is read yet, so the application must outlive this object.
ProfileSettings::ProfileSettings(CKelvaneApp& app) : m_app(app)
{
}

void ProfileSettings::Read()
{
    ReadMruMaxWorkspace();
    ReadDirectories();
    ReadBrushColors();
    ReadSyntaxColors();
    ReadEditorColors();
    ReadCustomColors();
    ReadBrushHeadings();
    ReadBackupMode();
    ReadLogDifferences();
    ReadRequestReason();
    ReadPointNameFormat();
    ReadExtendedSetBrush();
}

// Const covers the members only; the profile is changed through the m_app reference.
void ProfileSettings::Write() const
{
    WriteBrushColors();
    WriteSyntaxColors();
    WriteEditorColors();
    WriteCustomColors();
    WriteMruMaxFiles();
    WriteMruMaxWorkspace();
    WriteBrushHeadings();
    WriteDirectories();
    WriteBackupMode();
    WriteLogDifferences();
    WriteRequestReason();
    WritePointNameFormat();
    WriteExtendedSetBrush();
}

void ProfileSettings::ReadDirectories()
{
    const std::string stored = m_app.GetProfileString("Directories\\", "Default", "");
    // An empty value skips the path conversion and stays an empty folder.
    const std::string defaultFolder = stored.empty() ? std::string() : platform::WindowsPath::toNative(stored).string();
    // The application's default folder is written to the profile only when it is missing there or differs.
    const bool settingMissing = m_app.GetProfileString("Settings", "Default Directory", "-") !=
                                m_app.GetProfileString("Settings", "Default Directory", "+");
    // The two reads above differ only in their fallback: without the key they return "-" and "+"
    // and so differ, while a stored value, even an empty one, comes back the same from both.
    if (settingMissing || defaultFolder != m_app.GetDefaultDirectory())
        m_app.SetDefaultDirectory(defaultFolder);
    m_strWorkpieceDirectory = m_app.GetProfileString("Directories\\", "Workpiece", "");
    m_strToolDirectory = m_app.GetProfileString("Directories\\", "Tool", "");
}

bool ProfileSettings::WriteDirectories() const
{
    // Each result gets its own variable so that all three writes are tried; joined directly with
    // &&, a failed first write would skip the other two.
    const bool defaultWritten = m_app.WriteProfileString("Directories\\", "Default", m_app.GetDefaultDirectory());
    const bool workpieceWritten = m_app.WriteProfileString("Directories\\", "Workpiece", m_strWorkpieceDirectory);
    const bool toolWritten = m_app.WriteProfileString("Directories\\", "Tool", m_strToolDirectory);
    return defaultWritten && workpieceWritten && toolWritten;
}

void ProfileSettings::ReadBrushColors()
{
    // The keys count from 1 while the array counts from 0: index 0 is kept as "Brush 1". Reading
    // and writing must use the same shift.
    for (int index = 0; index < DefaultColors::brushColorCount; ++index)
        m_brushColors[index] = m_app.GetProfileInt("Brush Colors\\", numbered("Brush %i", index + 1),
                                                   static_cast<int>(DefaultColors::brushColor(index)));
}

void ProfileSettings::WriteBrushColors() const
{
    for (int index = 0; index < DefaultColors::brushColorCount; ++index)
        m_app.WriteProfileInt("Brush Colors\\", numbered("Brush %i", index + 1), static_cast<int>(m_brushColors[index]));
}

void ProfileSettings::ReadSyntaxColors()
{
    for (int index = 0; index < DefaultColors::syntaxColorCount; ++index)
        m_syntaxColors[index] = m_app.GetProfileInt("Syntax Colors\\", syntaxColorNames[index],
                                                    static_cast<int>(DefaultColors::syntaxColor(index)));
    // The mask shares its section with the colours, so no syntax colour may be named "InUse".
    m_nSyntaxColorMask = static_cast<int>(m_app.GetProfileInt("Syntax Colors\\", "InUse", defaultSyntaxColorMask));
}

void ProfileSettings::WriteSyntaxColors() const
{
    for (int index = 0; index < DefaultColors::syntaxColorCount; ++index)
        m_app.WriteProfileInt("Syntax Colors\\", syntaxColorNames[index], static_cast<int>(m_syntaxColors[index]));
    m_app.WriteProfileInt("Syntax Colors\\", "InUse", m_nSyntaxColorMask);
}

void ProfileSettings::ReadCustomColors()
{
    // Unlike the brushes, these keys count from 0, the first being "Color 0". The colours go
    // straight into the dialog's shared table, so no member holds them.
    for (int index = 0; index < DefaultColors::customColorCount; ++index)
        QColorDialog::setCustomColor(index, DefaultColors::toQColor(m_app.GetProfileInt("Custom Colors\\", numbered("Color %i", index),
                                                                          static_cast<int>(DefaultColors::customColor(index)))));
}

void ProfileSettings::WriteCustomColors() const
{
    // Taken from the dialog's table at this moment, so colours the user has defined since the read
    // are saved too.
    for (int index = 0; index < DefaultColors::customColorCount; ++index)
        m_app.WriteProfileInt("Custom Colors\\", numbered("Color %i", index),
                              static_cast<int>(DefaultColors::toColorRef(QColorDialog::customColor(index))));
}

void ProfileSettings::ReadEditorColors()
{
    for (int index = 0; index < DefaultColors::editorColorCount; ++index)
        m_editorColors[index] = m_app.GetProfileInt("Editor Colors\\", editorColorNames[index],
                                                    static_cast<int>(DefaultColors::editorColor(index)));
}

void ProfileSettings::WriteEditorColors() const
{
    for (int index = 0; index < DefaultColors::editorColorCount; ++index)
        m_app.WriteProfileInt("Editor Colors\\", editorColorNames[index], static_cast<int>(m_editorColors[index]));
}

void ProfileSettings::ReadMruMaxWorkspace()
{
    m_app.m_nMruMaxWorkspace = static_cast<int>(m_app.GetProfileInt("MRU\\", "MaxWorkspace", defaultMruCount));
}

void ProfileSettings::WriteMruMaxWorkspace() const
{
    m_app.WriteProfileInt("MRU\\", "MaxWorkspace", m_app.m_nMruMaxWorkspace);
}

void ProfileSettings::WriteMruMaxFiles() const
{
    // This count has no read method in this class; the application's current value is stored as it
    // stands.
    m_app.WriteProfileInt("MRU\\", "MaxFiles", m_app.m_nMruMaxFiles);
}

void ProfileSettings::ReadBrushHeadings()
{
    m_strBrushHeadings = m_app.GetProfileString("Brushdata\\", "Headings", defaultBrushHeadings);
}

void ProfileSettings::WriteBrushHeadings() const
{
    m_app.WriteProfileString("Brushdata\\", "Headings", m_strBrushHeadings);
}

void ProfileSettings::ReadBackupMode()
{
    m_nBackupMode = static_cast<int>(m_app.GetProfileInt("Backup\\", "BackupMode", 0));
}

void ProfileSettings::WriteBackupMode() const
{
    m_app.WriteProfileInt("Backup\\", "BackupMode", m_nBackupMode);
}

void ProfileSettings::ReadLogDifferences()
{
    m_nLogDifferences = static_cast<int>(m_app.GetProfileInt("LogFiles\\", "LogDifferences", 0));
}

void ProfileSettings::WriteLogDifferences() const
{
    m_app.WriteProfileInt("LogFiles\\", "LogDifferences", m_nLogDifferences);
}

void ProfileSettings::ReadRequestReason()
{
    m_nRequestReason = static_cast<int>(m_app.GetProfileInt("LogFiles\\", "RequestReason", 0));
}

void ProfileSettings::WriteRequestReason() const
{
    m_app.WriteProfileInt("LogFiles\\", "RequestReason", m_nRequestReason);
}

void ProfileSettings::ReadPointNameFormat()
{
    m_strPrefix1 = m_app.GetProfileString("PointNameFormat\\", "Prefix1", "p");
    m_strPrefix2 = m_app.GetProfileString("PointNameFormat\\", "Prefix2", "");
    // Kept as a number but used as a yes or no: any value other than 0 puts the routine's name
    // into the pattern.
    m_nPointNameUsesRoutine = static_cast<int>(m_app.GetProfileInt("PointNameFormat\\", "Routine", 0));
    m_strPostfix = m_app.GetProfileString("PointNameFormat\\", "Postfix", "0");
}

void ProfileSettings::WritePointNameFormat() const
{
    m_app.WriteProfileString("PointNameFormat\\", "Prefix1", m_strPrefix1);
    m_app.WriteProfileString("PointNameFormat\\", "Prefix2", m_strPrefix2);
    m_app.WriteProfileInt("PointNameFormat\\", "Routine", m_nPointNameUsesRoutine);
    m_app.WriteProfileString("PointNameFormat\\", "Postfix", m_strPostfix);
}

void ProfileSettings::ReadExtendedSetBrush()
{
    m_nExtendedSetBrush = static_cast<int>(m_app.GetProfileInt("Compatibility\\", "Extended SetBrush", 0));
}

void ProfileSettings::WriteExtendedSetBrush() const
{
    m_app.WriteProfileInt("Compatibility\\", "Extended SetBrush", m_nExtendedSetBrush);
}

std::string ProfileSettings::GetPointNameFormat(const std::string& routine) const
{
    // With the defaults "p", "", 0 and "0" this gives "p%i0", so number 1 makes p10 and number 2
    // makes p20. With the routine switched on, routine "main" gives "pmain%i0". The "%i" stays in
    // the text for the caller to fill in. The parentheses are needed because + binds tighter than
    // the conditional operator.
    return m_strPrefix1 + (m_nPointNameUsesRoutine ? routine : std::string()) + m_strPrefix2 + "%i" + m_strPostfix;
}

} // namespace kelvane
