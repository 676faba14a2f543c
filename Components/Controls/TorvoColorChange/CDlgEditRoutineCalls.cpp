/*
 * Lets the user edit program lines in an embedded text control. The constructor makes only the
 * buttons; exec creates the control, fills it from m_strText and sets language and colours before
 * the dialog runs. OK reads the text back into m_strText, so Cancel leaves the caller's text as it
 * was.
 */
#include "Components/Controls/TorvoColorChange/CDlgEditRoutineCalls.h"

#include "Platform/Com/ComError.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Language/ModuleLanguage.h"
#include "Shared/Textpane3/TextLanguageSetup.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace torvocolorchange {

using namespace TextpaneLib;

namespace {

QString text(const char* source)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text("CDlgEditRoutineCalls", source));
}

constexpr LONG rgb(int red, int green, int blue)
{
    // Red is in the low byte, as in a COLORREF: rgb(255, 0, 0) is 255 and rgb(0, 0, 255) is
    // 0xFF0000.
    return red | (green << 8) | (blue << 16);
}

struct SyntaxColour {
    LONG syntaxClass;
    LONG colour;
};

constexpr SyntaxColour syntaxColours[] = {
    {syntax::reservedWords, rgb(0, 0, 255)}, {syntax::instructions, rgb(128, 0, 128)},
    {syntax::functions, rgb(128, 0, 0)},     {syntax::dataTypes, rgb(128, 128, 0)},
    {syntax::comments, rgb(0, 128, 0)},      {syntax::numbers, rgb(0, 0, 128)},
    {syntax::numbersToo, rgb(0, 0, 128)},    {syntax::strings, rgb(255, 0, 0)},
};

constexpr LONG colourInUse = 1;

} // namespace

CDlgEditRoutineCalls::CDlgEditRoutineCalls(QWidget* parent) : QDialog(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName("EditRoutineCalls");
    setWindowTitle(text("Edit Routine Calls"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgEditRoutineCalls::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgEditRoutineCalls::reject);
    resize(560, 360);
}

int CDlgEditRoutineCalls::exec()
{
    // The -1 differs from the dialog's own results, Rejected (0) and Accepted (1).
    if (!OnInitDialog())
        return -1;
    return QDialog::exec();
}

// False when the text control cannot be created; a failure while setting it up is shown and the dialog opens.
bool CDlgEditRoutineCalls::OnInitDialog()
{
    try {
        QWidget* control = m_textpane.CreateControl(this);
        if (!control)
            return false;
        control->setObjectName("RoutineCalls");
        // Index 0 puts the control above the buttons, and the stretch of 1 gives it the spare
        // height.
        m_layout->insertWidget(0, control, 1);
    } catch (const com::ComError&) {
        return false;
    }
    try {
        SetUpTextControl();
    } catch (const com::ComError& error) {
        platform::PromptService::current().messageBox(error.what(), windowTitle().toStdString(), MB_OK);
    }
    return true;
}

void CDlgEditRoutineCalls::SetUpTextControl()
{
    // The text goes in first, so it is there to edit even when setting the language or colours
    // fails afterwards.
    m_textpane.SetText(m_strText);
    m_textpane.SetMarginType(1);
    kelvane::TextLanguageSetup::Apply(m_textpane, true);
    SetSyntaxColors();
}

void CDlgEditRoutineCalls::SetSyntaxColors()
{
    const com::ComPtr<IDispatch> coloursObject = m_textpane.GetSyntaxColors();
    com::ComPtr<ISyntaxColors> colours;
    // A missing colour object becomes E_POINTER and takes the same error path as a failed query.
    com::ComError::check(coloursObject ? coloursObject.queryInterface(colours) : E_POINTER);
    for (const SyntaxColour& entry : syntaxColours)
        com::ComError::check(colours->SetColor(entry.syntaxClass, entry.colour, colourInUse));
}

void CDlgEditRoutineCalls::accept()
{
    try {
        m_strText = m_textpane.GetText();
    } catch (const com::ComError& error) {
        platform::PromptService::current().messageBox(error.what(), windowTitle().toStdString(), MB_OK);
        // Staying open keeps the edited lines in the control; m_strText still holds the earlier
        // text.
        return;
    }
    QDialog::accept();
}

} // namespace torvocolorchange
