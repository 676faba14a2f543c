/*
 * Runs the converter's window: two file rows and a Convert button that loads the source points,
 * writes them as VRML and reports the outcome in a message box. The fields are the only place
 * where the file names are kept, so the setters and the file dialog fill them and Convert reads
 * them afresh on each click. Every text shown passes through the module's translation, with the
 * English wording as its key.
 */
#include "Applications/Tools/Vrmlout/CVrmloutDlg.h"

#include "Applications/Tools/Vrmlout/VrmlPolylineWriter.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Language/ModuleLanguage.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

namespace vrmlout {

namespace {

std::string text(const char* english)
{
    return QorLanguage::ModuleLanguage::Text("Vrmlout", english);
}

QString qtext(const char* english)
{
    return QString::fromStdString(text(english));
}

// Replaces the first placeholder only; the translated texts are not handed to printf.
void replaceFirst(std::string& text, const std::string& placeholder, const std::string& value)
{
    if (const std::size_t at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), value);
}

} // namespace

// The grid has to exist before addFileRow is called, because that method fetches it through
// layout(). The two rows take grid rows 0 and 1, and the buttons span all three columns of row 2.
CVrmloutDlg::CVrmloutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("Vrmlout");
    setWindowTitle("Vrmlout");
    auto* layout = new QGridLayout(this);
    m_source = addFileRow("Input File:", "Workpiece Files (*.wpo)|*.wpo|", 0);
    m_source->setObjectName("InputFile");
    m_target = addFileRow("Output File:", "VRML Files (*.wrl)|*.wrl|", 1);
    m_target->setObjectName("OutputFile");

    auto* buttons = new QDialogButtonBox(this);
    // The action role leaves the window open after a conversion, so another can follow; the reject
    // role of Exit closes it through reject().
    QPushButton* convert = buttons->addButton(qtext("Convert"), QDialogButtonBox::ActionRole);
    convert->setObjectName("Convert");
    convert->setDefault(true);
    QPushButton* exit = buttons->addButton(qtext("Exit"), QDialogButtonBox::RejectRole);
    exit->setObjectName("Exit");
    connect(convert, &QPushButton::clicked, this, [this] { Convert(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons, 2, 0, 1, 3);
    setMinimumWidth(460);
}

QLineEdit* CVrmloutDlg::addFileRow(const char* label, const char* filter, int row)
{
    auto* layout = static_cast<QGridLayout*>(this->layout());
    auto* field = new QLineEdit(this);
    auto* button = new QPushButton("...", this);
    // Keeps Enter with Convert, the default button; dialog buttons otherwise become the default
    // when they get the focus.
    button->setAutoDefault(false);
    // The handler keeps the bare filter pointer for the life of the button, so callers must pass a
    // string that lives as long, such as a literal.
    connect(button, &QPushButton::clicked, this, [field, filter] { browse(field, filter); });
    layout->addWidget(new QLabel(qtext(label), this), row, 0);
    layout->addWidget(field, row, 1);
    layout->addWidget(button, row, 2);
    return field;
}

void CVrmloutDlg::browse(QLineEdit* field, const char* filter)
{
    platform::FileDialogRequest request;
    request.filter = text(filter);
    request.initialFileName = field->text().toStdString();
    // Asks the dialog to leave the current directory as it was, since relative names in the fields
    // depend on it.
    request.flags = OFN_NOCHANGEDIR;
    // Without a choice the field keeps its text.
    if (const std::optional<std::string> chosen = platform::PromptService::current().openFileDialog(request))
        field->setText(QString::fromStdString(*chosen));
}

void CVrmloutDlg::SetSourceName(const std::string& source)
{
    m_source->setText(QString::fromStdString(source));
}

void CVrmloutDlg::SetTargetName(const std::string& target)
{
    m_target->setText(QString::fromStdString(target));
}

std::string CVrmloutDlg::DerivedTargetName(const std::string& source)
{
    // Only the last extension changes: "a.b.wpo" gives "a.b.wrl", and "part" without one gives
    // "part.wrl". A source already ending in ".wrl" gives itself, which Convert then refuses.
    return std::filesystem::path(source).replace_extension(".wrl").string();
}

std::string CVrmloutDlg::ConvertedText(const std::string& source, const std::string& target, long lines)
{
    std::string message = text("Converted WPO file\n\t%s\nto VRML file\n\t%s.\n\nNumber of lines %li.");
    // The placeholders are filled in reading order, source before target, so a translation has to
    // keep that order.
    replaceFirst(message, "%s", source);
    replaceFirst(message, "%s", target);
    replaceFirst(message, "%li", std::to_string(lines));
    return message;
}

std::string CVrmloutDlg::TargetIsSourceText(const std::string& target)
{
    std::string message = text("The output file\n\t%s\nis the input file. Please choose another output file.");
    replaceFirst(message, "%s", target);
    return message;
}

bool CVrmloutDlg::IsSameFile(const std::string& source, const std::string& target)
{
    std::error_code missing;
    // The error code form does not throw: when the target does not exist yet, the usual case, the
    // answer is false and the conversion goes on.
    return std::filesystem::equivalent(source, target, missing);
}

void CVrmloutDlg::Convert()
{
    const std::string source = m_source->text().toStdString();
    if (source.empty())
        return;
    std::string target = m_target->text().toStdString();
    // The derived name is used for this run only and is not put in the field, so a later change of
    // the source derives a new one.
    if (target.empty())
        target = DerivedTargetName(source);
    platform::PromptService& prompts = platform::PromptService::current();
    // Writing the scene over its own source would destroy the input before it is read.
    if (IsSameFile(source, target)) {
        prompts.messageBox(TargetIsSourceText(target), text("Error"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Zero stands for every failure: a source that did not load is never written, and a writer
    // result of 0 leads to the same error message.
    const long lines = m_points.LoadFile(source) ? VrmlPolylineWriter::WriteVrml(m_points, target) : 0;
    if (lines != 0) {
        prompts.messageBox(ConvertedText(source, target, lines), text("Info"), MB_OK | MB_ICONINFORMATION);
    } else {
        prompts.messageBox(text("Error while convertion detected. Please repeat convertion."), text("Error"),
                           MB_OK | MB_ICONEXCLAMATION);
    }
}

} // namespace vrmlout
