/*
 * Lets the user pick a program file and convert it in place. Browsing only writes the file field;
 * the field's change signal then starts the checks that enable or disable the two conversion
 * buttons. Checks and conversions each load their own ProgramWalk from the field's text, so no
 * loaded program is kept between two user actions. A failure of the object model ends in a message
 * here and goes no further.
 */
#include "Applications/Tools/Evbrush/CEvbrushDlg.h"

#include "Applications/Tools/Evbrush/EventsToSetBrush.h"
#include "Applications/Tools/Evbrush/ProgramWalk.h"
#include "Applications/Tools/Evbrush/SetBrushToEvents.h"

#include "Platform/Com/ComError.h"
#include "Platform/Ui/PromptService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

namespace evbrush {

namespace {

constexpr char programName[] = "Evbrush";
constexpr char notInstalled[] = "TorvoLomar.dll or one of it's components not installed properly!";
constexpr char converted[] = "The file was successfully converted";
constexpr char notSaved[] = "Save was unsuccessfull, Check if file if readonly.";

QPushButton* button(const char* text, const char* name, QWidget* parent)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the file
    // field would then press one of them.
    made->setAutoDefault(false);
    return made;
}

} // namespace

CEvbrushDlg::CEvbrushDlg(QWidget* parent)
    : QDialog(parent),
      m_file(new QLineEdit(this)),
      m_browse(button("...", "Browse", this)),
      m_convertToEvent(button("Convert to Event", "ConvertToEvent", this)),
      m_convertToSetBrush(button("Convert to SetBrush", "ConvertToSetBrush", this))
{
    setObjectName("Evbrush");
    setWindowTitle("Convert Event and SetBrush ");
    m_file->setObjectName("File");
    m_browse->setFixedWidth(m_browse->fontMetrics().horizontalAdvance("...") * 3);
    // The field starts empty and has sent no change signal yet, so both conversions start disabled
    // here.
    m_convertToEvent->setEnabled(false);
    m_convertToSetBrush->setEnabled(false);
    connect(m_browse, &QPushButton::clicked, this, &CEvbrushDlg::OnBrowse);
    connect(m_file, &QLineEdit::textChanged, this, &CEvbrushDlg::OnChangeFile);
    connect(m_convertToEvent, &QPushButton::clicked, this, &CEvbrushDlg::OnConvertToEvent);
    connect(m_convertToSetBrush, &QPushButton::clicked, this, &CEvbrushDlg::OnConvertToSetBrush);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("File:", this), 0, 0);
    layout->addWidget(m_file, 0, 1);
    layout->addWidget(m_browse, 0, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_convertToEvent);
    buttons->addWidget(m_convertToSetBrush);
    layout->addLayout(buttons, 1, 0, 1, 3);
    m_file->setMinimumWidth(m_file->fontMetrics().horizontalAdvance('x') * 60);
}

void CEvbrushDlg::OnBrowse()
{
    platform::FileDialogRequest request;
    // Label and pattern pairs separated by bars, with a double bar at the end.
    request.filter = "Mox Program (*.prg)|*.prg|All Files (*.*)|*.*||";
    request.initialFileName = "*.prg";
    request.flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    // Without a chosen file the field keeps its text. Setting a different text emits textChanged,
    // which runs OnChangeFile, so no check is needed here.
    if (const auto chosen = platform::PromptService::current().openFileDialog(request))
        m_file->setText(QString::fromStdString(*chosen));
}

void CEvbrushDlg::OnChangeFile()
{
    // With an error code the existence test answers false on a failure instead of throwing.
    std::error_code error;
    const bool exists = std::filesystem::exists(programPath(), error);
    // Runs on each change of the text, so half-typed paths are usual; testing exists first keeps a
    // missing file from being loaded at all.
    m_convertToSetBrush->setEnabled(exists && HasPaintLEvents());
    m_convertToEvent->setEnabled(exists && HasSetBrush());
}

void CEvbrushDlg::OnConvertToEvent() { convertProgram(&SetBrushToEvents::convert); }

void CEvbrushDlg::OnConvertToSetBrush() { convertProgram(&EventsToSetBrush::convert); }

bool CEvbrushDlg::HasPaintLEvents() { return checkProgram(&EventsToSetBrush::hasEvents); }

bool CEvbrushDlg::HasSetBrush() { return checkProgram(&SetBrushToEvents::hasCandidate); }

// The text as UTF-8, which is the encoding ProgramWalk's constructor expects.
std::string CEvbrushDlg::programPath() const { return m_file->text().toStdString(); }

bool CEvbrushDlg::checkProgram(bool (*check)(ProgramWalk&))
{
    try {
        ProgramWalk program(programPath());
        return check(program);
    } catch (const com::ComError&) {
        showNotInstalled();
        return false;
    }
}

void CEvbrushDlg::convertProgram(void (*conversion)(ProgramWalk&))
{
    // Declared outside the try block so that the result outlives the program object, which is
    // released before the message box opens.
    bool saved = false;
    try {
        ProgramWalk program(programPath());
        conversion(program);
        saved = program.save();
    } catch (const com::ComError&) {
        showNotInstalled();
        return;
    }
    platform::PromptService::current().messageBox(saved ? converted : notSaved, programName, MB_OK);
    // A conversion changes the file but not the field's text, so no signal comes; the checks are
    // run directly to match the buttons to the file's new content.
    OnChangeFile();
}

void CEvbrushDlg::showNotInstalled()
{
    platform::PromptService::current().messageBox(notInstalled, "Error", MB_OK | MB_ICONSTOP);
}

} // namespace evbrush
