#pragma once
// A print to the printer or the PDF file the user chose in the print dialog. A PDF is checked before the pages
// are drawn, so that a folder the user cannot write to gives its reason instead of an empty nothing, and the user
// is told where the PDF went once it is written.

#include <QPrinter>

#include <memory>
#include <optional>
#include <string>

namespace platform {

struct PrintTarget;

class PrintJob {
public:
    // The print dialog of the current prompt service; nothing when the user cancels it.
    static std::optional<PrintJob> ask(const std::string& documentName);
    PrintJob(const PrintTarget& target, const std::string& documentName);

    QPrinter& printer() { return *m_printer; }
    bool isPdf() const { return !m_pdfFile.empty(); }
    // False, with the reason shown, when the PDF file cannot be written; always true for a printer.
    bool canWrite() const;
    // After the pages: where the PDF went, or that it was not written.
    void reportWritten() const;

private:
    // Shared so that the job moves out of ask; the printer itself cannot be copied or moved.
    std::shared_ptr<QPrinter> m_printer;
    std::string m_pdfFile;
};

} // namespace platform
