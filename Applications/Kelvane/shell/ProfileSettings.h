#pragma once
// The main frame's part of the user profile: every value of its sections with its default, read once when
// the frame is made and written once when it closes (the options sheet changes only these members). The
// application's values among them (default folder, recent-file and workspace counts) are kept by the
// application.

#include "Applications/Kelvane/shell/DefaultColors.h"

#include <array>
#include <string>

namespace kelvane {

class CKelvaneApp;

class ProfileSettings {
public:
    explicit ProfileSettings(CKelvaneApp& app);

    // Every section, in the order the main frame reads them.
    void Read();
    // Every section, in the order the main frame writes them when it closes.
    void Write() const;

    void ReadDirectories();
    // False when one of the three values could not be written.
    bool WriteDirectories() const;
    void ReadBrushColors();
    void WriteBrushColors() const;
    void ReadSyntaxColors();
    void WriteSyntaxColors() const;
    // Into and out of the colour dialog's custom colours, which every colour dialog of the program shares.
    void ReadCustomColors();
    void WriteCustomColors() const;
    void ReadEditorColors();
    void WriteEditorColors() const;
    void ReadMruMaxWorkspace();
    void WriteMruMaxWorkspace() const;
    void WriteMruMaxFiles() const;
    void ReadBrushHeadings();
    void WriteBrushHeadings() const;
    void ReadBackupMode();
    void WriteBackupMode() const;
    void ReadLogDifferences();
    void WriteLogDifferences() const;
    void ReadRequestReason();
    void WriteRequestReason() const;
    void ReadPointNameFormat();
    void WritePointNameFormat() const;
    void ReadExtendedSetBrush();
    void WriteExtendedSetBrush() const;

    // The name pattern of new robtargets: prefix 1, the routine when asked for, prefix 2, "%i", postfix.
    std::string GetPointNameFormat(const std::string& routine) const;

    std::string m_strWorkpieceDirectory;
    std::string m_strToolDirectory;
    std::array<COLORREF, DefaultColors::brushColorCount> m_brushColors{};
    std::array<COLORREF, DefaultColors::syntaxColorCount> m_syntaxColors{};
    int m_nSyntaxColorMask = 0;
    std::array<COLORREF, DefaultColors::editorColorCount> m_editorColors{};
    std::string m_strBrushHeadings;
    int m_nBackupMode = 0;
    int m_nLogDifferences = 0;
    int m_nRequestReason = 0;
    std::string m_strPrefix1;
    std::string m_strPrefix2;
    std::string m_strPostfix;
    int m_nPointNameUsesRoutine = 0;
    int m_nExtendedSetBrush = 0;

private:
    CKelvaneApp& m_app;
};

} // namespace kelvane
