/*
 * Shows the programs of the robot chosen in a factory tree and lets the user add or remove them. A
 * change in the tree calls FillProgramList, which builds a new ProgramAliasFile for the robot's
 * folder and fills the list from it. Add and Remove change that document, report an error, and
 * fill the list again in the same way. The entries in m_rows stand in the order of the list's
 * rows, and Remove relies on that to find the entry behind the selection.
 */
#include "Components/Factory/TorvoFactoryOpen/CDlgConfigureFactoryOpen.h"

#include "Components/Factory/TorvoFactoryOpen/CDlgNewProgram.h"
#include "Components/Factory/TorvoFactoryOpen/EditorIcon.h"

#include "Platform/Ui/PromptService.h"
#include "Shared/Language/ModuleLanguage.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace torvofactoryopen {

namespace {

// Column positions in the list; they must follow the order of the header labels set in
// OnInitDialog.
enum ListColumn { listColumnProgram, listColumnAlias, listColumnEditor };

// The source text is the key for the translation, so changing its wording here also needs the
// change in the translations.
std::string configureText(const char* source)
{
    return QorLanguage::ModuleLanguage::Text("CDlgConfigureFactoryOpen", source);
}

QString configureQText(const char* source)
{
    return QString::fromStdString(configureText(source));
}

// Read-only because the fields just mirror the selected row; programs change through Add and
// Remove.
QLineEdit* detailField(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    return field;
}

} // namespace

// The tree's callback refills the list and so touches the buttons and fields too; they must exist
// before it first fires. Hence the factory root is given to the tree in OnInitDialog, after
// createControls.
CDlgConfigureFactoryOpen::CDlgConfigureFactoryOpen(std::string factoryRoot, QWidget* owner)
    : QDialog(owner), m_tree(this, [this] { FillProgramList(); }), m_programs(new QTreeWidget(this)),
      m_add(new QPushButton(configureQText("Add"), this)), m_remove(new QPushButton(configureQText("Remove"), this)),
      m_program(detailField(this, "program")), m_alias(detailField(this, "alias")),
      m_editor(detailField(this, "editor")), m_strFactoryRoot(std::move(factoryRoot))
{
    setObjectName("CDlgConfigureFactoryOpen");
    setWindowTitle(configureQText("Configure Factory Open"));
    createControls();
    OnInitDialog();
}

void CDlgConfigureFactoryOpen::createControls()
{
    m_programs->setObjectName("programs");
    m_add->setObjectName("add");
    m_remove->setObjectName("remove");
    auto* exit = new QPushButton(configureQText("Exit"), this);
    exit->setObjectName("exit");
    // Enter closes the dialog unless another button has the focus.
    exit->setDefault(true);

    auto* details = new QGroupBox(configureQText("Program:"), this);
    auto* fields = new QGridLayout(details);
    fields->addWidget(new QLabel(configureQText("Program:"), details), 0, 0);
    fields->addWidget(m_program, 0, 1);
    fields->addWidget(new QLabel(configureQText("Alias:"), details), 1, 0);
    fields->addWidget(m_alias, 1, 1);
    fields->addWidget(new QLabel(configureQText("Editor:"), details), 2, 0);
    fields->addWidget(m_editor, 2, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_add);
    listButtons->addWidget(m_remove);
    listButtons->addStretch(1);
    auto* exitRow = new QHBoxLayout;
    exitRow->addStretch(1);
    exitRow->addWidget(exit);
    auto* right = new QVBoxLayout;
    right->addWidget(m_programs, 1);
    right->addLayout(listButtons);
    right->addWidget(details);
    right->addLayout(exitRow);
    auto* layout = new QHBoxLayout(this);
    // The tree may have no widget; the dialog then opens with the right side alone.
    if (m_tree.widget())
        layout->addWidget(m_tree.widget());
    layout->addLayout(right, 1);
    resize(760, 520);

    connect(exit, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_programs, &QTreeWidget::itemSelectionChanged, this, [this] { OnItemChanged(); });
}

void CDlgConfigureFactoryOpen::OnInitDialog()
{
    m_programs->setRootIsDecorated(false);
    m_programs->setSelectionMode(QAbstractItemView::SingleSelection);
    m_programs->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_programs->setHeaderLabels({configureQText("Program"), configureQText("Alias"), configureQText("Editor")});
    m_programs->setColumnWidth(listColumnProgram, 160);
    m_programs->setColumnWidth(listColumnAlias, 160);
    // The root is set before the list is filled, because the robot folder is asked from the tree.
    if (QorFactoryLib::IFactoryTree* tree = m_tree.tree())
        tree->put_FactoryRoot(BSTR::fromUtf8(m_strFactoryRoot));
    // Called directly as well, so that list and buttons get their proper state even when there is
    // no tree.
    FillProgramList();
}

// Clears the document, m_rows, the list and the detail fields together, so that no row is left
// pointing at an entry of the robot shown before.
void CDlgConfigureFactoryOpen::ResetDocument()
{
    m_spDocument.reset();
    m_rows.clear();
    m_programs->clear();
    m_program->clear();
    m_alias->clear();
    m_editor->clear();
}

void CDlgConfigureFactoryOpen::EnableList(bool enable)
{
    m_programs->setEnabled(enable);
    m_add->setEnabled(enable);
    // Details stay off even when the list is enabled, as they need a selected row; OnItemChanged
    // turns them on.
    EnableDetails(false);
}

void CDlgConfigureFactoryOpen::EnableDetails(bool enable)
{
    m_remove->setEnabled(enable);
    m_program->setEnabled(enable);
    m_alias->setEnabled(enable);
}

// Without a robot folder it stops with an empty list, Add disabled and no document, which is the
// state that OnAdd and OnRemove test for.
void CDlgConfigureFactoryOpen::FillProgramList()
{
    ResetDocument();
    const std::optional<std::string> robotFolder = m_tree.RobotFolder();
    EnableList(robotFolder.has_value());
    if (!robotFolder)
        return;
    m_strRobotFolder = *robotFolder;
    m_spDocument = std::make_unique<ProgramAliasFile>(m_strRobotFolder);
    for (const ProgramAlias& entry : m_spDocument->Entries()) {
        // An entry without a file gets no row and must not enter m_rows either. Of three entries
        // whose second has no file, the first and third become rows 0 and 1 and also m_rows 0 and
        // 1.
        if (!entry.File || entry.File->empty())
            continue;
        auto* row = new QTreeWidgetItem(m_programs);
        row->setText(listColumnProgram, QString::fromStdString(*entry.File));
        row->setIcon(listColumnProgram, EditorIcon::forEditor(entry.Editor));
        // An entry without an alias is still listed, with a blank cell, but OnRemove leaves it
        // alone.
        row->setText(listColumnAlias, QString::fromStdString(entry.Alias.value_or("")));
        row->setText(listColumnEditor, QString::fromStdString(entry.Editor.value_or("")));
        m_rows.push_back(entry);
    }
    EnableDetails(false);
}

// Clicking into empty space disables the details but leaves the last row's texts in the fields.
void CDlgConfigureFactoryOpen::OnItemChanged()
{
    const QList<QTreeWidgetItem*> selected = m_programs->selectedItems();
    EnableDetails(!selected.isEmpty());
    if (selected.isEmpty())
        return;
    m_program->setText(selected.first()->text(listColumnProgram));
    m_alias->setText(selected.first()->text(listColumnAlias));
    m_editor->setText(selected.first()->text(listColumnEditor));
}

void CDlgConfigureFactoryOpen::OnAdd()
{
    if (!m_spDocument)
        return;
    // The new dialog borrows the document, which this object owns and FillProgramList replaces, so
    // the refill has to wait until that dialog has closed.
    CDlgNewProgram dialog(m_strRobotFolder, m_spDocument.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::string error;
    if (!m_spDocument->Add(dialog.Alias(), dialog.File(), dialog.Editor(), error))
        showError(error);
    // Runs after a failure too, so the list shows what a newly built document holds and not what
    // was attempted.
    FillProgramList();
}

void CDlgConfigureFactoryOpen::OnRemove()
{
    const QList<QTreeWidgetItem*> selected = m_programs->selectedItems();
    if (!m_spDocument || selected.isEmpty())
        return;
    // The row's position is the index into m_rows, so the list must not be sorted or reordered on
    // its own. The reference is valid until FillProgramList clears m_rows.
    const ProgramAlias& entry = m_rows.at(static_cast<std::size_t>(m_programs->indexOfTopLevelItem(selected.first())));
    // Removal goes by alias, so an entry without one, or with one the document does not contain,
    // is left without a message.
    if (!entry.Alias || !m_spDocument->Contains(*entry.Alias))
        return;
    std::string error;
    if (!m_spDocument->Remove(*entry.Alias, error))
        showError(error);
    FillProgramList();
}

void CDlgConfigureFactoryOpen::showError(const std::string& error)
{
    // The error text is shown as Add or Remove gave it; just the caption is translated here.
    platform::PromptService::current().messageBox(error, configureText("Error"), MB_OK | MB_ICONERROR);
}

} // namespace torvofactoryopen
