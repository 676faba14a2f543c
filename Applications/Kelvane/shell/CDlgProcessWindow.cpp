#include "Applications/Kelvane/shell/CDlgProcessWindow.h"

#include "Applications/Kelvane/modeldoc/IKelvaneTextDocument.h"
#include "Shared/Textpane3/CTextpane3.h"
#include "Platform/Com/Activation.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/LomarModel/CLomarParser.h"
#include "Shared/Trace/TraceMessage.h"

#include <algorithm>

namespace kelvane {

using namespace TORVOLOMARLib;

namespace {

constexpr char16_t programProgId[] = u"TorvoLomar.Program";
// The type an object of the model gives an instruction.
constexpr LONG instructionType = 4;
// The largest size the process window takes inside the bar.
constexpr int maxWindowWidth = 200;
constexpr int maxWindowHeight = 220;

bool holdsLineBreak(const std::u16string& text)
{
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; });
}

} // namespace

CDlgProcessWindow::CDlgProcessWindow(QWidget* parent)
    : QDockWidget(tr("Process Window"), parent), m_inside(new QWidget(this))
{
    setObjectName(QString::number(barId));
    setWidget(m_inside);
    // Only looked up here: the object model's library loads with the first instruction shown, not while the
    // program starts.
    CLSID programClass;
    if (FAILED(CLSIDFromProgID(programProgId, &programClass)))
        reportMissingProgram();
    if (SUCCEEDED(com::ComObject<CProcessWindowParent>::create(m_pProcessWindowParent)) && m_pProcessWindowParent)
        m_pProcessWindowParent->SetDlgProcessWindow(this);
}

CDlgProcessWindow::~CDlgProcessWindow()
{
    if (m_pInstruction && m_wndProcessWindow.GetSafeHwnd()) {
        try {
            m_wndProcessWindow.SetInstruction(nullptr);
        } catch (const com::ComError&) {
        }
    }
    m_pInstruction.reset();
    m_pProgram.reset();
    if (m_pProcessWindowParent)
        m_pProcessWindowParent->SetDlgProcessWindow(nullptr);
}

void CDlgProcessWindow::reportMissingProgram()
{
    m_bProgramMissing = true;
    platform::PromptService::current().messageBox("TorvoLomar.dll not correct registered.", "Error", MB_ICONWARNING);
}

IProgram* CDlgProcessWindow::Program()
{
    if (m_pProgram || m_bProgramMissing)
        return m_pProgram.get();
    if (FAILED(com::InstanceCreation::create(programProgId, m_pProgram)) || !m_pProgram) {
        m_pProgram.reset();
        reportMissingProgram();
    }
    return m_pProgram.get();
}

void CDlgProcessWindow::CreateProcessWindow()
{
    const QRect rect(0, 0, 190, 180);
    if (!m_wndProcessWindow.Create({}, {}, true, rect, m_inside, barId))
        return;
    // The dock area would otherwise squeeze the bar below the size of its form, which the desktop's font may make
    // larger than the window's first rectangle.
    m_inside->setMinimumSize(rect.size().expandedTo(m_wndProcessWindow.GetSafeHwnd()->sizeHint()));
    m_wndProcessWindow.GetSafeHwnd()->update();
}

void CDlgProcessWindow::SetInstruction(const std::string& strInstructionLine, int nLine, IKelvaneTextDocument* pDoc)
{
    if (!m_pProcessWindowParent) {
        kvshared::TraceMessage(2, "CDlgProcessWindow::SetInstruction(CString strInstructionLine, int nLine, "
                                  "CKelvaneDoc* pDoc): m_pProcessWindowParent == NULL");
        return;
    }
    if (m_bBusy)
        return;
    m_bBusy = true;
    // Stored first: the process window looks up the data names of the instruction in this document.
    m_nLine = nLine;
    m_pDoc = pDoc;
    try {
        showInstruction(strInstructionLine, nLine);
    } catch (const com::ComError&) {
        kvshared::TraceMessage(2, "CDlgProcessWindow::SetInstruction(CString strInstructionLine, int nLine, "
                                  "CKelvaneDoc* pDoc): Exeption caught");
    }
    m_bBusy = false;
}

// Lines that are not instructions (declarations, comments, empty text) leave the window with none.
void CDlgProcessWindow::showInstruction(const std::string& strInstructionLine, int nLine)
{
    if (m_pInstruction) {
        if (m_wndProcessWindow.GetSafeHwnd())
            m_wndProcessWindow.SetInstruction(nullptr);
        m_pInstruction.reset();
    }
    com::ComPtr<IItem> item;
    if (IProgram* program = Program())
        com::ComError::check(program->GetLineObject(BSTR::fromAnsi(strInstructionLine), item.put()));
    LONG type = 0;
    if (item && SUCCEEDED(item->get_Type(&type)) && type == instructionType) {
        item->put_Line(nLine);
        item->QueryInterface(com::interfaceId<IInstruction>(), m_pInstruction.putVoid());
        com::ComPtr<IItem> parent;
        m_pProcessWindowParent->QueryInterface(com::interfaceId<IItem>(), parent.putVoid());
        if (m_pInstruction && parent) {
            m_pInstruction->put_Parent(parent.get());
            m_pInstruction->put_Line(nLine);
        }
    }
    if (QWidget* window = m_wndProcessWindow.GetSafeHwnd()) {
        m_wndProcessWindow.SetInstruction(m_pInstruction.get());
        window->setEnabled(!isTextReadOnly());
    }
}

// A read-only text would refuse the line the window writes: the window shows the instruction but takes no edit.
bool CDlgProcessWindow::isTextReadOnly() const
{
    VARIANT_BOOL readOnly = VARIANT_FALSE;
    const com::ComPtr<TextpaneLib::ISourceDocument> source = m_pDoc ? m_pDoc->GetTextpane().GetSourceDocument() : nullptr;
    return source && SUCCEEDED(source->GetReadOnly(&readOnly)) && readOnly != VARIANT_FALSE;
}

void CDlgProcessWindow::ReplaceLine(const std::u16string& newLine)
{
    replaceProgramLine(m_nLine, newLine);
}

// A line holding a line break would split the program line in two: it is refused, and the line stays. The
// shown line is selected again, which shows its instruction anew once the bar is no longer busy.
void CDlgProcessWindow::replaceProgramLine(int line, const std::u16string& newLine)
{
    if (m_bBusy || !m_pDoc || line < 0 || m_nLine < 0 || holdsLineBreak(newLine))
        return;
    m_bBusy = true;
    m_pDoc->ReplaceProgramLine(line, BSTR(newLine).toAnsi());
    m_pDoc->GetParser().SelectLine(m_nLine, HintOrigin::model, nullptr);
    m_bBusy = false;
}

int CDlgProcessWindow::declarationLine(const std::string& name) const
{
    const CLomar_Data* declaration = m_pDoc ? m_pDoc->GetParser().GetProgram().FindData(name) : nullptr;
    return declaration ? declaration->GetLine() : -1;
}

com::ComPtr<IItem> CDlgProcessWindow::FindData(const BSTR& name, const BSTR& typeName)
{
    const int line = declarationLine(name.toAnsi());
    IProgram* program = line >= 0 ? Program() : nullptr;
    com::ComPtr<IItem> item;
    if (!program || FAILED(program->GetLineObject(BSTR::fromAnsi(m_pDoc->GetParser().GetLine(line)), item.put())))
        return {};
    com::ComPtr<IData> data;
    BSTR declaredType;
    LONG type = 0;
    if (!item || FAILED(item->get_Type(&type)) || type != typeData ||
        FAILED(item->QueryInterface(com::interfaceId<IData>(), data.putVoid())) || !data ||
        FAILED(data->get_TypeName(&declaredType)) || !platform::NameCase::equal(declaredType.toAnsi(), typeName.toAnsi()))
        return {};
    com::ComPtr<IItem> parent;
    m_pProcessWindowParent->QueryInterface(com::interfaceId<IItem>(), parent.putVoid());
    item->put_Line(line);
    item->put_Parent(parent.get());
    return item;
}

// The item's name must still be declared on the item's line: a program changed since the lookup keeps its text.
void CDlgProcessWindow::ReplaceDataLine(IItem& declaration, const std::u16string& newLine)
{
    BSTR name;
    LONG line = -1;
    if (FAILED(declaration.get_Name(&name)) || FAILED(declaration.get_Line(&line)) ||
        declarationLine(name.toAnsi()) != line)
        return;
    replaceProgramLine(line, newLine);
}

void CDlgProcessWindow::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    placeProcessWindow();
}

void CDlgProcessWindow::placeProcessWindow()
{
    QWidget* window = m_wndProcessWindow.GetSafeHwnd();
    if (!window)
        return;
    const QRect inside = m_inside->rect();
    // A form laid out in a wider font than the limits were drawn for keeps its whole size.
    const QSize limit = QSize(inside.left() + maxWindowWidth, inside.top() + maxWindowHeight)
                            .expandedTo(window->sizeHint());
    window->setGeometry(inside.left(), inside.top(), std::min(inside.width(), limit.width()),
                        std::min(inside.height(), limit.height()));
}

} // namespace kelvane
