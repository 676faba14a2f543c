/*
 * Asks whether an existing entry may be replaced, showing a picture, two descriptions and four
 * buttons. Each button ends exec() with its own result through done(), and ConfirmReplace turns
 * that number into a decision. The other ways of closing a dialog are overridden to do nothing, so
 * a question that is shown gets an explicit answer.
 */
#include "Components/Transfer/TorvoFTP/COverwriteDlg.h"

#include "Shared/Language/ModuleLanguage.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace torvoftp {

namespace {

// Captions are looked up by their English text, while the object names are not and stay the same
// in every language.
QString text(const char* source)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text("TorvoFTP", source));
}

QLabel* entryLabel(QWidget* parent, const char* objectName, const std::string& description)
{
    auto* label = new QLabel(QString::fromStdString(description), parent);
    label->setObjectName(objectName);
    // The descriptions are shown literally: by default a QLabel guesses the format and could
    // render a file name containing tags as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMinimumWidth(150);
    return label;
}

} // namespace

COverwriteDlg::COverwriteDlg(QWidget* parent, const std::string& leftText, const std::string& rightText,
                             int direction)
    : QDialog(parent), m_picture(new QLabel(this)), m_answers(new QHBoxLayout)
{
    setObjectName("COverwriteDlg");
    setWindowTitle(text("Replace File"));
    setModal(true);
    auto* layout = new QGridLayout(this);
    m_picture->setObjectName(direction == 0 ? "picture208" : "picture209");
    m_picture->setPixmap(directionPicture(direction == 0));
    m_picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_picture, 0, 0, 1, 2);
    layout->addWidget(entryLabel(this, "leftText", leftText), 1, 0);
    layout->addWidget(entryLabel(this, "rightText", rightText), 1, 1);
    layout->addLayout(m_answers, 2, 0, 1, 2);
    addAnswer("yesToAll", text("Yes to all"), yesToAll, false);
    addAnswer("yes", text("Yes"), yes, false);
    addAnswer("no", text("No"), no, true);
    addAnswer("noToAll", text("No to all"), noToAll, false);
}

void COverwriteDlg::addAnswer(const char* objectName, const QString& caption, int result, bool isDefault)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    button->setDefault(isDefault);
    // Buttons in a QDialog are auto-default unless told otherwise, and the focused one would then
    // take Enter. With it off for the others, Enter falls to "No".
    button->setAutoDefault(isDefault);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    m_answers->addWidget(button);
}

// Escape arrives here in a QDialog; the empty body keeps the question open. The buttons call
// done() directly and are not affected.
void COverwriteDlg::reject() {}

void COverwriteDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

// A folder on the left, a robot on the right and an arrow between them, 160 x 40 pixels.
QPixmap COverwriteDlg::directionPicture(bool towardsRobot)
{
    QPixmap picture(160, 40);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(240, 200, 80));
    painter.drawRect(8, 12, 36, 22);
    painter.drawRect(8, 8, 14, 6);
    painter.setBrush(QColor(120, 130, 150));
    painter.drawRect(118, 28, 30, 8);
    painter.drawLine(133, 28, 128, 12);
    painter.drawLine(128, 12, 146, 6);
    painter.drawEllipse(QPoint(128, 12), 3, 3);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(56, 20, 104, 20);
    // The shaft runs from 56 to 104 and only the head changes: towards the robot its strokes run
    // from 104 back to 94, otherwise from 56 back to 66.
    const int tip = towardsRobot ? 104 : 56;
    const int back = towardsRobot ? 94 : 66;
    painter.drawLine(tip, 20, back, 12);
    painter.drawLine(tip, 20, back, 28);
    return picture;
}

} // namespace torvoftp
