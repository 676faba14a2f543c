/*
 * Checks both conversions of FileDialogFilter against tables of Windows filter strings. One gives
 * the list of Qt name filters, the other the bare extension to append to a file name.
 */
#include "Platform/Ui/FileDialogFilter.h"

#include <gtest/gtest.h>

using platform::FileDialogFilter;

TEST(FileDialogFilter, ConvertsWindowsFilterStringsToQtFilters)
{
    // Descriptions and patterns alternate between the bars. A pattern list in the description
    // gives way to one in Qt's form, but "(Excel)" is no pattern list and stays. A pair without
    // patterns yields no filter.
    const struct {
        const char* windows;
        std::vector<std::string> qt;
    } cases[] = {
        {"Program Files (*.prg;*.mod)|*.prg;*.mod|All Files (*.*)|*.*||",
         {"Program Files (*.prg *.mod)", "All Files (*)"}},
        {"LOMAR Files (*.prg;*.mod;*.sys)|*.prg; *.mod; *.sys|All Files (*.*)|*.*||",
         {"LOMAR Files (*.prg *.mod *.sys)", "All Files (*)"}},
        {"Lomar \uFF8C\uFF67\uFF72\uFF99(*.prg; *.mod; *.sys)|*.prg;*.mod;*.sys||",
         {"Lomar \uFF8C\uFF67\uFF72\uFF99 (*.prg *.mod *.sys)"}},
        {"Configuration Files (*.cfg)|*.cfg|", {"Configuration Files (*.cfg)"}},
        {"VRML Files (*.wrl)|*.wrl|AutoCAD Dateien (*.dxf)|*.dxf||", {"VRML Files (*.wrl)", "AutoCAD Dateien (*.dxf)"}},
        {"Brush Tables (Excel)|*.xls||", {"Brush Tables (Excel) (*.xls)"}},
        {"|*.txt||", {"(*.txt)"}},
        {"Text|*.txt|Description without patterns", {"Text (*.txt)"}},
        {"Nothing to match|;||", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows);
        EXPECT_EQ(FileDialogFilter::toQtFilters(c.windows), c.qt);
    }
}

TEST(FileDialogFilter, DefaultSuffixIsAnExtensionEvenWhenAFilterStringIsPassed)
{
    // Given a whole filter string, the first pattern decides: *.prg;*.mod;*.sys gives prg. A
    // wildcard extension, as in *.* or backup.*, gives no suffix.
    const struct {
        const char* defaultExtension;
        const char* suffix;
    } cases[] = {
        {"cfg", "cfg"},
        {".prg", "prg"},
        {"", ""},
        {"Lomar Files (*.prg; *.mod; *.sys)|*.prg;*.mod;*.sys||", "prg"},
        {"Configuration Files (*.cfg)|*.cfg|", "cfg"},
        {"All Files (*.*)|*.*||", ""},
        {"Backups|backup.*||", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.defaultExtension);
        EXPECT_EQ(FileDialogFilter::defaultSuffix(c.defaultExtension), c.suffix);
    }
}
