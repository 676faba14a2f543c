#pragma once
// The colour-change control's printing: the print dialog, and the I/O diagram that CDiagramPrintLayout lays out
// drawn on one page of the chosen printer or PDF file.

#include "Components/Controls/TorvoColorChange/CDiagramPrintLayout.h"

#include "Platform/Ui/PrintJob.h"

#include <optional>
#include <string>

class QPrinter;

namespace torvocolorchange {

class CDiagramPrinter {
public:
    // The printer or PDF file chosen in the print dialog for the document; nothing when cancelled.
    static std::optional<platform::PrintJob> ChoosePrinter(const std::u16string& documentName);
    // The diagram of the content on one page of the printer, which gives the content its page and measure;
    // nothing without rows or changes.
    static void Print(QPrinter& printer, PrintInput content);
};

} // namespace torvocolorchange
