#pragma once
// The one window of Evbrush: the program file to convert, the browse button, and the two conversions, each
// enabled only when the file holds something it would convert. The file field's text is the one source of the
// path: whatever the field shows, chosen or typed, is what the checks and the conversions load.

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace evbrush {

class ProgramWalk;

class CEvbrushDlg : public QDialog {
public:
    explicit CEvbrushDlg(QWidget* parent = nullptr);

    void OnBrowse();
    void OnChangeFile();
    void OnConvertToEvent();
    void OnConvertToSetBrush();

    bool HasPaintLEvents();
    bool HasSetBrush();

private:
    std::string programPath() const;
    // Runs check on a fresh program; a program object that cannot be created or fails answers false, told.
    bool checkProgram(bool (*check)(ProgramWalk&));
    // Runs conversion on a fresh program and saves it; on a failure of the object model nothing is saved.
    void convertProgram(void (*conversion)(ProgramWalk&));
    void showNotInstalled();

    QLineEdit* m_file;
    QPushButton* m_browse;
    QPushButton* m_convertToEvent;
    QPushButton* m_convertToSetBrush;
};

} // namespace evbrush
