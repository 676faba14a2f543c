#pragma once
// Prints lines as a numbered listing with the document name as page header and the print date and page
// number as page footer, on the printer the user picks in the print dialog.

#include "Components/Text/TorvoEditorSimulator/ListingLayout.h"

#include <QFont>
#include <QPainter>
#include <QString>

#include <string>
#include <vector>

class QPrinter;

namespace torvoeditorsimulator {

class ListingPrinter {
public:
    // false when the print dialog was cancelled: nothing is printed.
    static bool print(const std::u16string& documentName, const std::vector<std::u16string>& lines);
    // The layout of a listing of that many lines on the printer's printable area.
    static ListingLayout layoutFor(QPrinter& printer, std::size_t lineCount);

private:
    ListingPrinter(QPrinter& printer, const std::u16string& documentName, std::size_t lineCount);

    void printLines(const std::vector<std::u16string>& lines);
    void pageFrame(int pageNumber);
    void advanceRow();
    // x, y in 0.1 mm with y upwards; the text's top edge lies at y.
    void text(int x, int y, const QString& text, Qt::Alignment alignment);
    static QFont listingFont();

    QPrinter& m_printer;
    QPainter m_painter;
    QString m_documentName;
    QString m_date;
    ListingLayout m_layout;
    int m_row = 0;
};

} // namespace torvoeditorsimulator
