#include "Platform/Ui/QtPromptService.h"

#include "Platform/Ui/FileDialogFilter.h"
#include "Platform/Ui/MessageBoxStyle.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

struct ButtonOfId {
    int id;
    QMessageBox::StandardButton button;
};

constexpr ButtonOfId buttonsOfIds[] = {
    {IDOK, QMessageBox::Ok},         {IDCANCEL, QMessageBox::Cancel}, {IDABORT, QMessageBox::Abort},
    {IDRETRY, QMessageBox::Retry},   {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
    {IDNO, QMessageBox::No},
};

QMessageBox::StandardButton buttonOf(int id)
{
    for (const ButtonOfId& entry : buttonsOfIds)
        if (entry.id == id)
            return entry.button;
    return QMessageBox::NoButton;
}

// A box closed without a button (Escape where Qt finds no escape button) reads as Cancel when it has one.
int idOf(QMessageBox::StandardButton button, const MessageBoxStyle& style)
{
    for (const ButtonOfId& entry : buttonsOfIds)
        if (entry.button == button)
            return entry.id;
    return style.offers(IDCANCEL) ? IDCANCEL : style.defaultButtonId();
}

QMessageBox::Icon qtIcon(UINT icon)
{
    switch (icon) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Messages come with Windows line ends; a lone CR would show as a box glyph.
QString displayText(const std::string& text)
{
    return QString::fromStdString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
}

QStringList toQStringList(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const std::string& text : texts)
        list << QString::fromStdString(text);
    return list;
}

} // namespace

int QtPromptService::messageBox(const std::string& text, const std::string& caption, UINT style)
{
    const MessageBoxStyle parts(style);
    QMessageBox box(qtIcon(parts.icon()), QString::fromStdString(caption), displayText(text), QMessageBox::NoButton,
                    owner());
    // Windows shows the text as it stands; Qt would take "<b>" in a program's text for markup.
    box.setTextFormat(Qt::PlainText);
    for (int id : parts.buttonIds())
        box.addButton(buttonOf(id));
    box.setDefaultButton(buttonOf(parts.defaultButtonId()));
    runModal(box);
    return idOf(box.standardButton(box.clickedButton()), parts);
}

std::optional<std::string> QtPromptService::chooseFile(FileDialogKind kind, const FileDialogRequest& request)
{
    QFileDialog dialog(owner(), QString::fromStdString(request.title), QString::fromStdString(request.initialFolder));
    // Qt's own dialog matches filters without regard to case, as Windows did (".PRG" beside ".prg").
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(kind == FileDialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    const bool mustExist = kind == FileDialogKind::Open && (request.flags & OFN_FILEMUSTEXIST);
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & OFN_OVERWRITEPROMPT));
    const QStringList filters = toQStringList(FileDialogFilter::toQtFilters(request.filter));
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromStdString(FileDialogFilter::defaultSuffix(request.defaultExtension)));
    if (!request.initialFileName.empty())
        dialog.selectFile(QString::fromStdString(request.initialFileName));
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtPromptService::inputDialog(const std::string& caption, const std::string& prompt,
                                                        const std::string& initialText)
{
    QInputDialog dialog(owner());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.setLabelText(QString::fromStdString(prompt));
    dialog.setTextValue(QString::fromStdString(initialText));
    if (runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue().toStdString();
}

// Without a printer the print dialog would offer nothing to print on: the document goes to a PDF file instead.
std::optional<PrintTarget> QtPromptService::printDialog(const std::string& documentName)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return pdfInsteadOfPrinter(documentName);
    QPrinter printer;
    printer.setDocName(QString::fromStdString(documentName));
    QPrintDialog dialog(&printer, owner());
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    return PrintTarget{.printerName = printer.printerName().toStdString(),
                       .outputFile = printer.outputFileName().toStdString()};
}

// The PDF is proposed beside the document's file where the name is that file's path (a program's), as the user
// looks for it there; otherwise among the user's documents.
std::optional<PrintTarget> QtPromptService::pdfInsteadOfPrinter(const std::string& documentName)
{
    const QFileInfo document(QString::fromStdString(documentName));
    const QString baseName = document.completeBaseName();
    const bool besideTheFile = document.isAbsolute() && document.dir().exists();
    FileDialogRequest request;
    request.title = "No printer is installed: print to a PDF file";
    request.filter = "PDF Files (*.pdf)|*.pdf||";
    request.defaultExtension = "pdf";
    request.initialFolder =
        (besideTheFile ? document.absolutePath() : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .toStdString();
    request.initialFileName = (baseName.isEmpty() ? QString("Print") : baseName).toStdString() + ".pdf";
    request.flags = OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;
    const std::optional<std::string> file = saveFileDialog(request);
    if (!file)
        return std::nullopt;
    return PrintTarget{.printerName = std::string(), .outputFile = *file};
}

void QtPromptService::beep()
{
    QApplication::beep();
}

// The desktop's own file manager, given the folder as a URL: no command line is built from the path.
void QtPromptService::explore(const std::string& folder)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

void QtPromptService::beginWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_waitCursorDepth;
}

void QtPromptService::endWaitCursor()
{
    if (m_waitCursorDepth == 0)
        return;
    --m_waitCursorDepth;
    QApplication::restoreOverrideCursor();
}

QWidget* QtPromptService::owner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// A prompt that comes during a wait cursor shows the arrow, as the Windows dialog did over its own window.
int QtPromptService::runModal(QDialog& dialog)
{
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = dialog.exec();
    if (waiting)
        QApplication::restoreOverrideCursor();
    return result;
}

} // namespace platform
