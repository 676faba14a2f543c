/*
 * Lets the user edit a station's name and its conveyor speed in metres per minute. OK runs accept,
 * which has ShownSpeed parse the field and check its range. A refused field gives a message, and
 * the dialog stays open with the members unchanged. Only an accepted speed is copied to m_dSpeed,
 * together with the name, so Name and Speed return the constructor's values until then.
 */
#include "Components/Factory/TorvoFactory/CDlgConfigureStation.h"

#include "Components/Factory/TorvoFactory/DialogParts.h"

#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <cctype>
#include <optional>

namespace torvofactory {

namespace {

// True for an empty rest as well, which is the usual case of a number without trailing blanks.
bool onlyBlanks(const std::string& rest)
{
    for (const char c : rest) {
        // The cast is needed because isspace is undefined for negative char values, which bytes of
        // non-ASCII text can have.
        if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// A number that fills the whole field, blanks around it allowed, as the edit's number check takes it.
std::optional<double> wholeNumber(const std::string& field)
{
    double value = 0.0;
    int consumed = 0;
    // %n stores how many characters were read and does not count as a result, hence the comparison
    // with 1. "12.5 " consumes 4 and leaves a blank, giving 12.5; "12x" consumes 2 and leaves "x",
    // so it is refused.
    if (platform::NumberText::scan(field.c_str(), "%lf%n", &value, &consumed) != 1 ||
        !onlyBlanks(field.substr(static_cast<std::size_t>(consumed))))
        return std::nullopt;
    return value;
}

} // namespace

CDlgConfigureStation::CDlgConfigureStation(const std::string& name, double speedPerMinute, QWidget* owner)
    : QDialog(owner), m_name(new QLineEdit(this)), m_speed(new QLineEdit(this)), m_strName(name),
      m_dSpeed(speedPerMinute)
{
    setObjectName("CDlgConfigureStation");
    setWindowTitle(DialogParts::Text("Configure Station"));
    m_name->setObjectName("name");
    m_name->setText(QString::fromStdString(name));
    m_speed->setObjectName("speed");
    // Fifteen significant digits hide the rounding noise of the unit conversion, so a speed meant
    // as 15 is shown as 15.
    m_speed->setText(QString::fromStdString(platform::NumberText::format("%.15g", speedPerMinute)));

    QDialogButtonBox* buttons = DialogParts::OkCancel(*this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(DialogParts::Text("Name:"), this), 0, 0);
    layout->addWidget(m_name, 0, 1, 1, 2);
    layout->addWidget(new QLabel(DialogParts::Text("Conveyor Speed:"), this), 1, 0);
    layout->addWidget(m_speed, 1, 1);
    layout->addWidget(new QLabel(DialogParts::Text("m / min"), this), 1, 2);
    layout->addWidget(buttons, 2, 0, 1, 3);
}

void CDlgConfigureStation::accept()
{
    // Returning without calling QDialog::accept is what keeps the dialog open.
    const std::optional<double> speed = ShownSpeed();
    if (!speed)
        return;
    m_strName = m_name->text().toStdString();
    m_dSpeed = *speed;
    QDialog::accept();
}

std::optional<double> CDlgConfigureStation::ShownSpeed()
{
    const std::optional<double> speed = wholeNumber(m_speed->text().toStdString());
    if (!speed) {
        Refuse(DialogParts::Text("Please enter a number.").toStdString());
        return std::nullopt;
    }
    // Both limits are allowed: 0.001 and 1000 pass, 0 and 1000.5 are refused. A station whose
    // speed is still 0 therefore needs a new speed before OK works.
    if (*speed < minSpeed || *speed > maxSpeed) {
        Refuse(DialogParts::Text("Please enter a number between %1 and %2.")
                   .arg(QString::fromStdString(platform::NumberText::format("%g", minSpeed)),
                        QString::fromStdString(platform::NumberText::format("%g", maxSpeed)))
                   .toStdString());
        return std::nullopt;
    }
    return speed;
}

void CDlgConfigureStation::Refuse(const std::string& message)
{
    platform::PromptService::current().messageBox(message, windowTitle().toStdString(), MB_OK | MB_ICONEXCLAMATION);
    // Focus and selection come after the message has been closed, so the user's next key replaces
    // the refused text.
    m_speed->setFocus();
    m_speed->selectAll();
}

} // namespace torvofactory
