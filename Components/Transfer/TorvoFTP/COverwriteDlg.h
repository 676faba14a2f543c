#pragma once
// The question before a file or folder is replaced: the source and the destination entry side by side, a
// picture of the direction, and four answers. Only the buttons end it; Escape and the close box leave it open.

#include <QDialog>

#include <string>

class QHBoxLayout;
class QLabel;

namespace torvoftp {

class COverwriteDlg : public QDialog {
public:
    // The results, as the original dialog's button identifiers.
    static constexpr int yesToAll = 201;
    static constexpr int yes = 6;
    static constexpr int no = 7;
    static constexpr int noToAll = 4;

    // direction 0 shows the folder-to-robot picture, any other the robot-to-folder one.
    COverwriteDlg(QWidget* parent, const std::string& leftText, const std::string& rightText, int direction);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void addAnswer(const char* objectName, const QString& text, int result, bool isDefault);
    static QPixmap directionPicture(bool towardsRobot);

    QLabel* m_picture;
    QHBoxLayout* m_answers;
};

} // namespace torvoftp
