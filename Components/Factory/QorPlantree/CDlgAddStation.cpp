/*
 * Runs one form in one of two modes, fixed in the constructor by whether a station file was given:
 * creating a station folder, or rewriting an existing station's file. When configuring, the file
 * is loaded into m_document, its name and speed fill the edits, and StationToXml puts them back
 * into the same document. accept is the path to a write: it hands the factory root to the shared
 * command, runs addStation or configureStation, and refreshes the tree. Both return the written
 * path, and an empty result leaves the user in the form with the typed text.
 */
#include "Components/Factory/QorPlantree/CDlgAddStation.h"

#include "Components/Factory/QorPlantree/CFactoryCommand.h"
#include "Components/Factory/QorPlantree/FolderName.h"
#include "Components/Factory/QorPlantree/PlantreeText.h"
#include "Components/Factory/QorPlantree/WriteFailure.h"

#include "Platform/Files/FolderOfFile.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Ui/PromptService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>

namespace qorplantree {

namespace {

constexpr const char* context = "CDlgAddStation";

std::string dialogText(const char* source)
{
    return text(context, source);
}

QString label(const char* source)
{
    return QString::fromStdString(dialogText(source));
}

} // namespace

CDlgAddStation::CDlgAddStation(std::string factoryRoot, CFactoryCommand& command, QorFactoryLib::IFactoryTree* tree,
                               std::string stationFile, QWidget* owner)
    : QDialog(owner), m_strFactoryRoot(std::move(factoryRoot)), m_command(command), m_tree(tree),
      m_strStationFile(std::move(stationFile)), m_bConfigure(!m_strStationFile.empty()), m_name(new QLineEdit(this)),
      m_folder(new QLineEdit(this)), m_speed(new QLineEdit(this))
{
    setObjectName("CDlgAddStation");
    setWindowTitle(label("Add Station"));
    createControls();
    OnInitDialog();
}

void CDlgAddStation::createControls()
{
    m_name->setObjectName("name");
    m_folder->setObjectName("folder");
    m_speed->setObjectName("speed");
    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(m_speed, 1);
    speedRow->addWidget(new QLabel(label("mm/s"), this));
    auto* fields = new QFormLayout;
    fields->addRow(label("Name:"), m_name);
    fields->addRow(label("Folder:"), m_folder);
    fields->addRow(label("Conveyor speed:"), speedRow);

    auto* ok = new QPushButton(label("OK"), this);
    ok->setObjectName("ok");
    ok->setDefault(true);
    auto* cancel = new QPushButton(label("Cancel"), this);
    cancel->setObjectName("cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // While adding, the folder follows the name as it is typed, so the name "Weld1" proposes the
    // folder "Weld1"; a folder typed by hand lasts until the name changes again. When configuring,
    // the link is left out, since LoadStation sets the name and would otherwise copy it into the
    // disabled Folder edit.
    if (!m_bConfigure)
        connect(m_name, &QLineEdit::textChanged, m_folder, &QLineEdit::setText);
}

void CDlgAddStation::OnInitDialog()
{
    m_folder->setEnabled(!m_bConfigure);
    m_document = kvshared::FactoryXmlDocument::create();
    // Without a document nothing is loaded and configureStation writes nothing. Adding still
    // works, because addStation passes its values to the command directly.
    if (!m_document)
        return;
    if (!m_strStationFile.empty())
        LoadStation(m_strStationFile);
    m_name->setFocus();
}

// A missing element shows as an empty edit. The document stays loaded afterwards, because
// StationToXml sets its two values in it and returns the XML of the whole.
void CDlgAddStation::LoadStation(const std::string& file)
{
    m_document->Load(file);
    m_name->setText(QString::fromStdString(m_document->GetNode("Station\\Name").value_or("")));
    m_speed->setText(QString::fromStdString(m_document->GetNode("Station\\Conveyor\\Speed").value_or("")));
}

std::string CDlgAddStation::StationToXml()
{
    m_document->SetNode("Station\\Name", m_name->text().toStdString());
    m_document->SetNode("Station\\Conveyor\\Speed", m_speed->text().toStdString());
    return m_document->GetXml().value_or("");
}

// The callback ignores the path it is given and reads the name from document, so it depends on
// findLoadingFile having loaded the candidate there. A file without a Name element never matches.
std::string CDlgAddStation::FindStationByName(const std::string& root, const std::string& name)
{
    std::error_code error;
    if (!std::filesystem::is_directory(root, error))
        return {};
    std::optional<kvshared::FactoryXmlDocument> document = kvshared::FactoryXmlDocument::create();
    if (!document)
        return {};
    const std::string file = document->findLoadingFile(root, "Station.xml", [&document, &name](const std::string&) {
        const std::optional<std::string> stationName = document->GetNode("Station\\Name");
        return stationName && platform::NameCase::equal(*stationName, name);
    });
    return file.empty() ? std::string() : platform::GetFolderOfFile(file);
}

void CDlgAddStation::accept()
{
    // The command must have the root before either branch writes. An empty root is not passed on,
    // so the command keeps the one it has.
    if (!m_strFactoryRoot.empty())
        m_command.put_FactoryRoot(BSTR::fromUtf8(m_strFactoryRoot));
    const std::optional<std::string> written = m_bConfigure ? configureStation() : addStation();
    refreshTree(written);
    if (written)
        QDialog::accept();
}

std::optional<std::string> CDlgAddStation::configureStation()
{
    if (!m_document)
        return std::nullopt;
    const FactoryWrite write = m_command.SaveXml(m_strStationFile, StationToXml());
    if (!write.written) {
        ShowWriteFailure(write.path);
        m_name->setFocus();
        return std::nullopt;
    }
    return write.path;
}

// The checks run from the cheapest to those that read the disk, and the first that fails shows its
// message, moves the focus to the edit to correct and ends the attempt.
std::optional<std::string> CDlgAddStation::addStation()
{
    const std::string name = m_name->text().toStdString();
    const std::string folder = m_folder->text().toStdString();
    if (name.empty() && folder.empty()) {
        refuse("Please fill out the name and then folder", "", MB_OK, m_folder);
        return std::nullopt;
    }
    if (const char* refusal = FolderNameRefusal(folder)) {
        refuse(refusal, "Folder error", MB_OK | MB_ICONERROR, m_folder);
        return std::nullopt;
    }
    // Both uses below need the separator: "/plant" becomes "/plant/", and the folder "weld" is
    // then looked for as "/plant/weld". An empty root stays empty, so that it does not turn into
    // the file system's root.
    std::string root = m_strFactoryRoot;
    if (!root.empty() && root.back() != '/')
        root.push_back('/');
    if (!FindStationByName(root, name).empty()) {
        refuse("Station excists", "Station error", MB_OK | MB_ICONERROR, m_name);
        return std::nullopt;
    }
    std::error_code error;
    if (std::filesystem::exists(root + folder, error)) {
        refuse("Folder excists", "Folder error", MB_OK | MB_ICONERROR, m_folder);
        return std::nullopt;
    }
    // atof reads the leading number and ignores the rest: "250 mm/s" gives 250, and an empty edit
    // or plain letters give 0.
    const FactoryWrite write = m_command.CreateStation(name, folder, std::atof(m_speed->text().toStdString().c_str()));
    if (!write.written) {
        ShowWriteFailure(write.path);
        m_name->setFocus();
        return std::nullopt;
    }
    return write.path;
}

void CDlgAddStation::refuse(const char* message, const char* caption, UINT style, QLineEdit* focus)
{
    platform::PromptService::current().messageBox(dialogText(message), dialogText(caption), style);
    focus->setFocus();
}


// Runs after a failed attempt too: the root is then set again, but the selection is left alone, as
// there is no new path to select.
void CDlgAddStation::refreshTree(const std::optional<std::string>& written)
{
    if (!m_tree)
        return;
    m_tree->put_FactoryRoot(BSTR::fromUtf8(m_strFactoryRoot));
    if (written)
        m_tree->put_Selection(BSTR::fromUtf8(*written));
}

} // namespace qorplantree
