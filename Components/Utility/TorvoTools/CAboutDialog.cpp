/*
 * Builds the about box with the widgets of both its states and switches between them by showing
 * and hiding. The constructor fills read-only fields from the given texts and connects the
 * buttons; OnMore and OnLess set m_expanded and call Layout, which makes the widgets follow that
 * flag. Button and label captions are looked up through ModuleLanguage, while the product texts
 * are shown as given.
 */
#include "Components/Utility/TorvoTools/CAboutDialog.h"

#include "Shared/Language/ModuleLanguage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvotools {

namespace {

QString text(const char* source)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text("CAboutDialog", source));
}

// A translated caption may or may not end in a space; either way exactly one is not added twice
// before the product name.
QString captionFor(const std::string& productName)
{
    QString caption = text("About");
    if (!caption.endsWith(' '))
        caption += ' ';
    return caption + QString::fromStdString(productName);
}

} // namespace

CAboutDialog::CAboutDialog(const Texts& texts)
    : m_ok(new QPushButton(text("OK"), this)),
      m_more(new QPushButton(text("&More >>"), this)),
      m_less(new QPushButton(text("<< &Less"), this)),
      m_additionalLabel(new QLabel(text("Additional Information:"), this)),
      m_additional(new QPlainTextEdit(QString::fromStdString(texts.additionalInformation), this))
{
    setObjectName("About");
    setWindowTitle(captionFor(texts.productName));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    auto* lines = new QVBoxLayout(frame);
    // The order here is the order on screen. The second strings are object names for finding the
    // widgets, not captions.
    for (const auto& [line, name] : {std::pair{&texts.productName, "ProductName"}, {&texts.version, "Version"},
                                     {&texts.info, "Info"}, {&texts.company, "Company"},
                                     {&texts.copyright, "Copyright"}})
        lines->addWidget(addLine(*line, name));
    m_additional->setObjectName("AdditionalInformation");
    m_additional->setReadOnly(true);
    m_ok->setObjectName("OK");
    m_more->setObjectName("More");
    m_less->setObjectName("Less");
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_more, &QPushButton::clicked, this, &CAboutDialog::OnMore);
    connect(m_less, &QPushButton::clicked, this, &CAboutDialog::OnLess);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_more);
    buttons->addWidget(m_less);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(m_additionalLabel);
    layout->addWidget(m_additional);
    layout->addLayout(buttons);
    // Ties the dialog to its size hint, so it grows and shrinks as Layout shows or hides the
    // additional part, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Comes last because it touches widgets set up above; m_expanded is still false, so the box
    // opens collapsed.
    Layout();
}

QLineEdit* CAboutDialog::addLine(const std::string& line, const char* name)
{
    auto* edit = new QLineEdit(QString::fromStdString(line), this);
    edit->setObjectName(name);
    // Read-only and without a frame, the field looks like a label, yet its text can be selected
    // and copied.
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setMinimumWidth(280);
    return edit;
}

void CAboutDialog::Layout()
{
    m_more->setVisible(!m_expanded);
    m_less->setVisible(m_expanded);
    m_additionalLabel->setVisible(m_expanded);
    m_additional->setVisible(m_expanded);
    // The button just clicked is now hidden, so the focus goes back to OK and Enter closes the
    // box.
    m_ok->setDefault(true);
    m_ok->setFocus();
}

void CAboutDialog::OnMore()
{
    m_expanded = true;
    Layout();
}

void CAboutDialog::OnLess()
{
    m_expanded = false;
    Layout();
}

} // namespace torvotools
