#pragma once
// The converter's only window: a source point file, a target VRML file, and Convert.

#include "Applications/Tools/Vrmlout/CWorkPieceData.h"

#include <QDialog>

#include <string>

class QLineEdit;

namespace vrmlout {

class CVrmloutDlg : public QDialog {
public:
    explicit CVrmloutDlg(QWidget* parent = nullptr);

    void SetSourceName(const std::string& source);
    void SetTargetName(const std::string& target);
    // Converts the source into the target and reports the result; nothing without a source name.
    void Convert();

    // The target of a source when the target field is empty: the file name's extension replaced by ".wrl".
    static std::string DerivedTargetName(const std::string& source);
    // Text 105 with the two file names and the number of lines.
    static std::string ConvertedText(const std::string& source, const std::string& target, long lines);
    // The refusal of a target that is the source itself, naming the path.
    static std::string TargetIsSourceText(const std::string& target);

private:
    QLineEdit* addFileRow(const char* label, const char* filter, int row);
    static void browse(QLineEdit* field, const char* filter);
    // The same file under any spelling: a relative name, "." steps, a symbolic or a hard link.
    static bool IsSameFile(const std::string& source, const std::string& target);

    CWorkPieceData m_points;
    QLineEdit* m_source = nullptr;
    QLineEdit* m_target = nullptr;
};

} // namespace vrmlout
