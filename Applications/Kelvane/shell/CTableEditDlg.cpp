/*
 * Runs a modal dialog around a grid that exists only between CreateWindow and DestroyWindow, while
 * the dialog object outlives it. The line travels through m_strText: SetLineText stores it,
 * LoadText puts it into the grid, and DestroyWindow reads the grid's text back. EditLine first
 * tries the line on a grid and opens the dialog only if the grid took it.
 */
#include "Applications/Kelvane/shell/CTableEditDlg.h"

#include "Applications/Kelvane/document/CInputDlg.h"
#include "Components/Controls/Cellgrid/control/CellgridInterfaces.h"
#include "Platform/Text/NumberText.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>

namespace kelvane {

namespace {

constexpr int gridId = 1069;

} // namespace

CTableEditDlg::CTableEditDlg(QWidget* parent)
    : QDialog(parent), m_undo(new QPushButton("&Undo")), m_redo(new QPushButton("&Redo"))
{
    setWindowTitle("Table Edit");
    resize(632, 430);
    auto* layout = new QGridLayout(this);
    layout->setColumnStretch(0, 1);
    // The side buttons fill rows 0 to 4; the empty row 5 takes the spare height and keeps them
    // together at the top.
    layout->setRowStretch(5, 1);
    auto* offsetValue = new QPushButton("Offset &Value");
    auto* offsetPercent = new QPushButton("Offset &Percent");
    auto* restore = new QPushButton("Restore &Original");
    int row = 0;
    for (QPushButton* button : {offsetValue, offsetPercent, m_undo, m_redo, restore}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of these.
        button->setAutoDefault(false);
        layout->addWidget(button, row++, 1);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons, 6, 0, 1, 2);
    connect(offsetValue, &QPushButton::clicked, this, [this] { OnOffsetValue(); });
    connect(offsetPercent, &QPushButton::clicked, this, [this] { OnOffsetPercent(); });
    connect(m_undo, &QPushButton::clicked, this, [this] { OnUndo(); });
    connect(m_redo, &QPushButton::clicked, this, [this] { OnRedo(); });
    connect(restore, &QPushButton::clicked, this, [this] { OnRestoreOriginal(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CTableEditDlg::~CTableEditDlg() = default;

std::optional<std::string> CTableEditDlg::EditLine(const std::string& line, const std::string& brushHeadings,
                                                   QWidget* parent, bool& gridRefused)
{
    CTableEditDlg dialog(parent);
    dialog.m_strBrushHeadings = brushHeadings;
    gridRefused = !dialog.CreateWindow() || dialog.SetLineText(line) != 0;
    // Ending the trial stores the grid's own form of the line in m_strText, and DoModal loads that
    // text into a new grid.
    dialog.DestroyWindow();
    if (gridRefused || dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetLineText();
}

bool CTableEditDlg::CreateWindow()
{
    if (m_Grid)
        return true;
    auto grid = std::make_unique<CCellgrid>();
    if (!grid->Create({}, {}, true, QRect(0, 0, 480, 380), this, gridId))
        return false;
    static_cast<QGridLayout*>(layout())->addWidget(grid->GetSafeHwnd(), 0, 0, 6, 1);
    grid->AdviseEvents<CELLGRIDLib::DIID__DCellgridEvents>([this](DISPID dispid, const DISPPARAMS&) {
        if (dispid == CELLGRIDLib::dispid::_DCellgridEvents::UndoStateChanged)
            UpdateUndoRedo();
    });
    // The member is set only once the grid is complete, so after a failed Create it stays null and
    // a later call can try again.
    m_Grid = std::move(grid);
    return true;
}

void CTableEditDlg::DestroyWindow()
{
    if (!m_Grid)
        return;
    // The text must be read before the grid is reset, since it is lost with the control.
    m_strText = m_Grid->GetLineString().toStdString();
    m_Grid.reset();
}

SHORT CTableEditDlg::SetLineText(const std::string& text)
{
    m_strText = text;
    return m_Grid ? m_Grid->SetLineString(QString::fromStdString(text)) : CELLGRIDLib::resultFailed;
}

int CTableEditDlg::DoModal()
{
    if (!CreateWindow())
        return IDCANCEL;
    OnInitDialog();
    const int result = exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    // This updates m_strText after Cancel too, so callers have to check the result before using
    // the text.
    DestroyWindow();
    return result;
}

void CTableEditDlg::OnInitDialog()
{
    LoadText();
    // Sets the buttons' first state directly, without relying on loading to raise
    // UndoStateChanged.
    UpdateUndoRedo();
}

void CTableEditDlg::LoadText()
{
    if (!m_Grid)
        return;
    m_Grid->SetLineString(QString::fromStdString(m_strText));
    if (TakesBrushHeadings(m_strText))
        m_Grid->SetHeadings(QString::fromStdString(m_strBrushHeadings));
}

void CTableEditDlg::Offset(const char* prompt, bool inPercent)
{
    if (!m_Grid)
        return;
    CInputDlg input;
    input.m_strPrompt = prompt;
    input.m_numberKind = NumberKind::real;
    // Zero means no offset was applied yet. Values and percentages share this memory: after an
    // offset by 5, the percent prompt also starts with 5.
    if (m_dLastOffset != 0)
        input.m_strValue = platform::NumberText::format("%lg", m_dLastOffset);
    if (input.DoModal() != IDOK)
        return;
    double offset = 0;
    // Input without a number, or a zero offset, ends here with the grid and the remembered offset
    // unchanged.
    if (platform::NumberText::scan(input.m_strValue.c_str(), "%lf", &offset) != 1 || offset == 0)
        return;
    m_Grid->OffsetSelection(offset, inPercent ? 1 : 0);
    m_dLastOffset = offset;
}

void CTableEditDlg::OnUndo()
{
    if (m_Grid)
        m_Grid->UndoEdit();
}

void CTableEditDlg::OnRedo()
{
    if (m_Grid)
        m_Grid->RedoEdit();
}

void CTableEditDlg::OnRestoreOriginal()
{
    // Edits in the grid do not touch m_strText while the dialog runs, so loading it again brings
    // back the starting line.
    LoadText();
}

void CTableEditDlg::UpdateUndoRedo()
{
    m_undo->setEnabled(m_Grid && m_Grid->CanUndo() != 0);
    m_redo->setEnabled(m_Grid && m_Grid->CanRedo() != 0);
}

} // namespace kelvane
