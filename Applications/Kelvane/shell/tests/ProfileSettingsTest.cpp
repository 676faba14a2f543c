/*
 * Checks what the application keeps in its profile: default values, a write followed by a read,
 * point name patterns, the version check and the graphics settings. ProfileSettings works on the
 * application it is given, so Read and Write move values between the profile, the settings object
 * and some members of the application itself. Tests that follow a value through the profile write
 * it, read it again through a second object or a repeated call, and compare.
 */
#include "Applications/Kelvane/shell/ProfileSettings.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/Registry/ScopedKey.h"
#include "Shared/Registry/CRegistry.h"

#include <QColorDialog>

namespace kelvanetest {
namespace {

using kelvane::ProfileSettings;

class KelvaneProfile : public ShellFixture {};

TEST_F(KelvaneProfile, AnEmptyProfileReadsEveryDefault)
{
    kelvane::CKelvaneApp& app = startApp();
    ProfileSettings settings(app);

    // Fills members of both objects: the workspace limit and default directory are then read from
    // app, the rest from settings.
    settings.Read();

    EXPECT_EQ(app.m_nMruMaxWorkspace, 4);
    EXPECT_EQ(app.GetDefaultDirectory(), "");
    EXPECT_EQ(settings.m_strWorkpieceDirectory, "");
    EXPECT_EQ(settings.m_strToolDirectory, "");
    const std::array<kelvane::COLORREF, 10> brushColors = {0x000080, 0x0000FF, 0x0080FF, 0x00FFFF, 0x008000,
                                                           0xFF0000, 0x800080, 0x808080, 0xC0C0C0, 0x505050};
    EXPECT_EQ(settings.m_brushColors, brushColors);
    const std::array<kelvane::COLORREF, 7> syntaxColors = {0xFF0000, 0x800080, 0x000080, 0x008080,
                                                           0x008000, 0x800000, 0x0000FF};
    EXPECT_EQ(settings.m_syntaxColors, syntaxColors);
    EXPECT_EQ(settings.m_nSyntaxColorMask, 31);
    const std::array<kelvane::COLORREF, 5> editorColors = {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xFFFF00};
    EXPECT_EQ(settings.m_editorColors, editorColors);
    // Qt keeps these 16 custom colours for the whole process and not in the settings object, so
    // they are read through QColorDialog.
    for (int index = 0; index < 16; ++index)
        EXPECT_EQ(QColorDialog::customColor(index), QColor(Qt::white)) << index;
    EXPECT_EQ(settings.m_strBrushHeadings, "Fluid | Atom | Shape | HV | Rotation | Comment");
    EXPECT_EQ(settings.m_nBackupMode, 0);
    EXPECT_EQ(settings.m_nLogDifferences, 0);
    EXPECT_EQ(settings.m_nRequestReason, 0);
    EXPECT_EQ(settings.m_strPrefix1, "p");
    EXPECT_EQ(settings.m_strPrefix2, "");
    EXPECT_EQ(settings.m_nPointNameUsesRoutine, 0);
    EXPECT_EQ(settings.m_strPostfix, "0");
    EXPECT_EQ(settings.m_nExtendedSetBrush, 0);
    // The pattern is "p", the empty second prefix, "%i" and the postfix "0". The routine name main
    // is left out because m_nPointNameUsesRoutine is 0.
    EXPECT_EQ(settings.GetPointNameFormat("main"), "p%i0");
}

TEST_F(KelvaneProfile, WrittenSettingsAreReadBackAndLogFilesAndLogfilesAreOneKey)
{
    kelvane::CKelvaneApp& app = startApp();
    ProfileSettings written(app);
    // Loads the defaults first, so that Write stores sensible values for the members this test
    // does not set.
    written.Read();
    written.m_brushColors[9] = 0x123456;
    written.m_nLogDifferences = 1;
    written.m_nRequestReason = 1;
    written.m_strWorkpieceDirectory = "/work/pieces";
    // This limit belongs to the application, yet Write of the settings object stores it too, under
    // MRU.
    app.m_nMruMaxFiles = 7;

    written.Write();
    // A fresh object, so the values compared below can only have come from the profile.
    ProfileSettings read(app);
    read.Read();

    EXPECT_EQ(read.m_brushColors[9], 0x123456u);
    EXPECT_EQ(read.m_strWorkpieceDirectory, "/work/pieces");
    // The trailing backslash here and the small letter in the next line must make no difference:
    // both spellings reach the key that Write used.
    EXPECT_EQ(app.GetProfileInt("Logfiles\\", "LogDifferences", 0), 1u);
    EXPECT_EQ(app.GetProfileInt("logfiles", "RequestReason", 0), 1u);
    EXPECT_EQ(app.GetProfileInt("MRU", "MaxFiles", 0), 7u);
}

TEST_F(KelvaneProfile, ThePointNamePatternPutsTheRoutineBetweenThePrefixes)
{
    ProfileSettings settings(startApp());
    settings.m_strPrefix1 = "p";
    settings.m_strPrefix2 = "_";
    settings.m_strPostfix = "";
    settings.m_nPointNameUsesRoutine = 1;

    // The parts are joined as "p", "door", "_", "%i" and the empty postfix.
    EXPECT_EQ(settings.GetPointNameFormat("door"), "pdoor_%i");
}

TEST_F(KelvaneProfile, ANewVersionDeletesTheSavedToolbarsAndTheSameKeepsThem)
{
    kelvane::CKelvaneApp& app = startApp();
    app.WriteProfileString("", "Version", "1.0");
    // Stands for a toolbar layout saved under version 1.0, which differs from the product version.
    app.WriteProfileInt("ToolBars\\ToolBars", "Bars", 3);

    app.CheckVersion();

    EXPECT_EQ(app.GetProfileString("", "Version"), app.GetProductVersion());
    EXPECT_FALSE(app.GetProductVersion().empty());
    // The default 0 comes back because the stored 3 was deleted with the old layout.
    EXPECT_EQ(app.GetProfileInt("ToolBars\\ToolBars", "Bars", 0), 0u);

    app.WriteProfileInt("ToolBars\\ToolBars", "Bars", 3);
    // The first call stored the current version, so this one finds no difference and the new 3
    // survives.
    app.CheckVersion();
    EXPECT_EQ(app.GetProfileInt("ToolBars\\ToolBars", "Bars", 0), 3u);
}

TEST_F(KelvaneProfile, GraphicsSettingsKeepTheirDefaultsAndTheOffsetStepIsWrittenWhenMissing)
{
    kelvane::CKelvaneApp& app = startApp();
    // Text without a number falls back to the default 0.1, while "0.05m" in the next line still
    // gives its leading number, 0.05.
    app.WriteProfileString("Settings", "GraphicsZAxisLength", "abc");
    app.WriteProfileString("Settings", "GraphicsMoveDirSize", "0.05m");

    app.ReadGraphicsSettings();

    EXPECT_DOUBLE_EQ(app.m_dZAxisLength, 0.1);
    EXPECT_DOUBLE_EQ(app.m_dMoveDirSize, 0.05);
    EXPECT_DOUBLE_EQ(app.m_dGridSpacing[0], 0.5);
    EXPECT_DOUBLE_EQ(app.m_dGridSpacing[2], 0.0);
    EXPECT_DOUBLE_EQ(app.m_dLinearOffsetIncrement, 0.5);
    // Reading also writes here: the missing step is stored as 0.5, so the entry exists from then
    // on. A stored value such as the 2.5 below is used as it is.
    EXPECT_EQ(app.GetProfileString("Settings", "LinearOffsetPanelIncremental"), "0.5");

    app.WriteProfileString("Settings", "LinearOffsetPanelIncremental", "2.5");
    // SetGridSpacing stores its values in the profile. The very small one is written as "1E-06",
    // so the read that follows must understand exponents to get 0.000001 back.
    app.SetGridSpacing(1.5, 0.000001, 0);
    app.ReadGraphicsSettings();
    EXPECT_DOUBLE_EQ(app.m_dLinearOffsetIncrement, 2.5);
    EXPECT_EQ(app.GetProfileString("Settings", "GraphicsGridSpacingY"), "1E-06");
    EXPECT_DOUBLE_EQ(app.m_dGridSpacing[1], 0.000001);
}

} // namespace
} // namespace kelvanetest
