#pragma once
// "About Vistagen": the program's name, version and icon, and an OK button.

#include <QDialog>

namespace vistagen {

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace vistagen
