/*
 * Collects the program, alias and editor of a new entry and hands them over only when they are
 * complete. OnBrowse is the one way to set the program, since its field is read-only, and it
 * stores the path relative to the robot folder. Each change of program or alias runs CheckInput,
 * which alone decides whether OK is enabled. accept relies on that state and copies the fields
 * into the result strings, so these stay empty after a cancel.
 */
#include "Components/Factory/TorvoFactoryOpen/CDlgNewProgram.h"

#include "Components/Factory/TorvoFactoryOpen/ProgramAliasFile.h"

#include "Platform/Files/CaseInsensitiveLookup.h"
#include "Platform/Files/RelativePath.h"
#include "Platform/Files/WindowsPath.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Language/ModuleLanguage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

namespace torvofactoryopen {

namespace {

std::string newProgramText(const char* source)
{
    return QorLanguage::ModuleLanguage::Text("CDlgNewProgram", source);
}

QString newProgramQText(const char* source)
{
    return QString::fromStdString(newProgramText(source));
}

// The name of the file without the text from its last dot on; a name without a dot whole.
std::string proposedAlias(const std::string& relativeWindowsPath)
{
    // The folders are cut off first, so that a dot in a folder name cannot shorten the result:
    // "v1.2\Main" gives "Main", and "Controller\Main.v2.prg" gives "Main.v2". Only backslashes
    // separate here, so the path must already be in Windows form.
    const std::size_t separator = relativeWindowsPath.rfind('\\');
    std::string name = separator == std::string::npos ? relativeWindowsPath : relativeWindowsPath.substr(separator + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

// The file below the robot folder, by whole folder names: a file of robot folder R10 is not inside R1.
std::optional<std::string> relativeToRobot(const std::string& file, const std::string& robotFolder)
{
    const std::optional<std::string> below = platform::PathInside(file, robotFolder);
    if (!below)
        return std::nullopt;
    return platform::WindowsPath::toWindows(*below);
}

} // namespace

// The alias file is borrowed, not owned, and is read at each check, so it must outlive the dialog.
// The signals are connected before OnInitDialog, whose closing CheckInput sets the first hint and
// disables OK.
CDlgNewProgram::CDlgNewProgram(std::string robotFolder, const ProgramAliasFile* aliases, QWidget* owner)
    : QDialog(owner), m_strRobotFolder(std::move(robotFolder)), m_aliases(aliases), m_program(new QLineEdit(this)),
      m_alias(new QLineEdit(this)), m_editor(new QComboBox(this)), m_spHint(new QLabel(this)),
      m_ok(new QPushButton(newProgramQText("OK"), this))
{
    setObjectName("CDlgNewProgram");
    setWindowTitle(newProgramQText("New Program"));
    m_program->setObjectName("program");
    m_program->setReadOnly(true);
    m_alias->setObjectName("alias");
    m_editor->setObjectName("editor");
    m_spHint->setObjectName("hint");
    m_ok->setObjectName("ok");
    m_ok->setDefault(true);
    auto* browse = new QPushButton("...", this);
    browse->setObjectName("browse");
    auto* cancel = new QPushButton(newProgramQText("Cancel"), this);
    cancel->setObjectName("cancel");

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(newProgramQText("Program:"), this), 0, 0);
    layout->addWidget(m_program, 0, 1);
    layout->addWidget(browse, 0, 2);
    layout->addWidget(new QLabel(newProgramQText("Alias:"), this), 1, 0);
    layout->addWidget(m_alias, 1, 1, 1, 2);
    layout->addWidget(new QLabel(newProgramQText("Editor:"), this), 2, 0);
    layout->addWidget(m_editor, 2, 1, 1, 2);
    layout->addWidget(m_spHint, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 4, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    resize(460, 220);

    connect(m_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_alias, &QLineEdit::textChanged, this, [this] { CheckInput(); });
    OnInitDialog();
}

void CDlgNewProgram::OnInitDialog()
{
    // These names are not translated, because the selected one is returned as the entry's editor
    // kind.
    for (const char* editor : {"Text", "Graphics", "Brush", "ColorChange"})
        m_editor->addItem(editor);
    // Sorting gives Brush, ColorChange, Graphics, Text. The default is therefore picked afterwards
    // and by its text, not by a position.
    m_editor->model()->sort(0);
    m_editor->setCurrentText("Text");
    CheckInput();
}

// The hint is the source text for the translation and is dereferenced at once, so it must not be
// null.
void CDlgNewProgram::showHint(const char* hint)
{
    m_spHint->setText(*hint ? newProgramQText(hint) : QString());
}

// Disables OK first and enables it only on the last line, so each early return leaves it disabled.
// The tests run in the order the user fills the form, and the hint names just the first gap.
// Without an alias file a duplicate cannot be ruled out, and OK stays disabled.
void CDlgNewProgram::CheckInput()
{
    m_ok->setEnabled(false);
    if (m_program->text().isEmpty())
        return showHint("Select a program");
    if (m_alias->text().isEmpty())
        return showHint("Enter an alias name");
    if (!m_aliases)
        return;
    if (m_aliases->Contains(m_alias->text().toStdString()))
        return showHint("Alias name already exsists");
    showHint("");
    m_ok->setEnabled(true);
}

void CDlgNewProgram::OnBrowse()
{
    const std::optional<std::filesystem::path> controller =
        platform::CaseInsensitiveLookup::find(m_strRobotFolder, "Controller");
    std::error_code error;
    // Browsing starts in the Controller folder when it exists as a directory, otherwise in the
    // robot folder.
    const std::string start = controller && std::filesystem::is_directory(*controller, error) ? controller->string()
                                                                                            : m_strRobotFolder;
    platform::FileDialogRequest request;
    request.filter = "LOMAR Files (*.prg;*.mod;*.sys)|*.prg; *.mod; *.sys|All Files (*.*)|*.*||";
    request.initialFolder = start;
    // OFN_NOCHANGEDIR keeps the user's browsing from changing the current directory of the
    // process.
    request.flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_NOCHANGEDIR;
    platform::PromptService& prompts = platform::PromptService::current();
    // A file outside the robot folder brings a message and the same file dialog again. The loop
    // ends with a file inside the folder or with a cancel, which leaves the fields as they were.
    for (;;) {
        const std::optional<std::string> chosen = prompts.openFileDialog(request);
        if (!chosen)
            return;
        if (const std::optional<std::string> relative = relativeToRobot(*chosen, m_strRobotFolder)) {
            // For robot folder "/f/R1", the file "/f/R1/Controller/Main.prg" is stored as
            // "Controller\Main.prg" and proposes the alias "Main". An alias already in the field
            // is kept, even one proposed for an earlier program.
            m_program->setText(QString::fromStdString(*relative));
            if (m_alias->text().isEmpty())
                m_alias->setText(QString::fromStdString(proposedAlias(*relative)));
            // The program field has no change signal connected, and a kept alias raises none, so
            // the check has to be called here.
            CheckInput();
            return;
        }
        prompts.messageBox(newProgramText("Do select a file out of the robot folder."), newProgramText("Error"),
                           MB_OK | MB_ICONEXCLAMATION);
    }
}

// OK is pressed only while the check has enabled it: the fields are taken as they are.
void CDlgNewProgram::accept()
{
    // accept is public and can be called without the button, so the state of OK is tested again.
    if (!m_ok->isEnabled())
        return;
    m_strFile = m_program->text().toStdString();
    m_strAlias = m_alias->text().toStdString();
    m_strEditor = m_editor->currentText().toStdString();
    QDialog::accept();
}

} // namespace torvofactoryopen
