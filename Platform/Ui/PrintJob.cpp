/*
 * Carries a print from the user's choice to a QPrinter set up for it. ask gets the target from the
 * current prompt service and the constructor configures the printer; canWrite belongs before the
 * drawing and reportWritten after it has ended, as it looks at the file on disk. A non-empty
 * m_pdfFile marks a PDF job; for a printer both calls do nothing.
 */
#include "Platform/Ui/PrintJob.h"

#include "Platform/Ui/PromptService.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

constexpr char kCaption[] = "Print";

void showPdfError(const std::string& file, const std::string& reason)
{
    PromptService::current().messageBox("The PDF file \"" + file + "\" cannot be written: " + reason + ".", kCaption,
                                        MB_OK | MB_ICONERROR);
}

} // namespace

std::optional<PrintJob> PrintJob::ask(const std::string& documentName)
{
    const std::optional<PrintTarget> target = PromptService::current().printDialog(documentName);
    if (!target)
        return std::nullopt;
    return PrintJob(*target, documentName);
}

PrintJob::PrintJob(const PrintTarget& target, const std::string& documentName)
    : m_printer(std::make_shared<QPrinter>(QPrinter::HighResolution)), m_pdfFile(target.outputFile)
{
    m_printer->setDocName(QString::fromStdString(documentName));
    if (isPdf()) {
        // Set explicitly, so that a file name without the .pdf suffix gives a PDF too.
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(QString::fromStdString(m_pdfFile));
    } else {
        m_printer->setPrinterName(QString::fromStdString(target.printerName));
    }
}

bool PrintJob::canWrite() const
{
    if (!isPdf())
        return true;
    // The PDF writer opens the file without saying why it could not: the same open here gives the reason. A file
    // made by the check goes again, as a print without pages writes none.
    QFile file(QString::fromStdString(m_pdfFile));
    // Asked before the open, which creates a missing file: afterwards the check could not tell its
    // own file from the user's.
    const bool existed = file.exists();
    // Append keeps the contents of an existing file; WriteOnly alone would empty it before a page
    // is drawn.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        showPdfError(m_pdfFile, file.errorString().toStdString());
        return false;
    }
    file.close();
    if (!existed)
        file.remove();
    return true;
}

void PrintJob::reportWritten() const
{
    if (!isPdf())
        return;
    const QFileInfo written(QString::fromStdString(m_pdfFile));
    const std::string path = written.absoluteFilePath().toStdString();
    const bool printed = written.exists() && written.size() > 0;
    PromptService::current().messageBox(printed ? "Printed to the PDF file \"" + path + "\"."
                                                : "Nothing was printed: the PDF file \"" + path + "\" was not written.",
                                        kCaption, MB_OK | MB_ICONINFORMATION);
}

} // namespace platform
