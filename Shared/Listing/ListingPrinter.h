#pragma once
// Prints lines as a numbered listing with the document name as page header and the print date and page
// number as page footer, on the printer the user picks in the print dialog; optionally with "page / pages"
// footers and contents pages ahead of the text.

#include "Shared/Listing/ListingLayout.h"

#include <QFont>
#include <QPainter>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QPrinter;

namespace kvshared {

struct ListingDocument {
    std::u16string name;
    std::vector<std::u16string> lines;
    // The footer shows "page / pages" instead of the page alone.
    bool pageTotals = false;
    // A wait cursor while the pages are made (after the print dialog).
    bool waitCursor = false;
    // The rows of the contents pages for the layout of the chosen printer; none gives no contents pages.
    std::function<std::vector<std::u16string>(const ListingLayout&)> contents = {};
};

class ListingPrinter {
public:
    // false when the print dialog was cancelled: nothing is printed.
    static bool print(const std::u16string& documentName, const std::vector<std::u16string>& lines);
    static bool print(const ListingDocument& document);
    // The layout of a listing of that many lines on the printer's printable area.
    static ListingLayout layoutFor(QPrinter& printer, std::size_t lineCount);

private:
    ListingPrinter(QPrinter& printer, const ListingDocument& document);

    static void printPages(QPrinter& printer, const ListingDocument& document);
    void printContents(const std::vector<std::u16string>& rows);
    void printLines(const std::vector<std::u16string>& lines);
    void pageFrame();
    void advanceRow();
    void newPage();
    // x, y in 0.1 mm with y upwards; the text's top edge lies at y.
    void text(int x, int y, const QString& text, Qt::Alignment alignment);
    static QFont listingFont();

    QPrinter& m_printer;
    QPainter m_painter;
    QString m_documentName;
    QString m_date;
    ListingLayout m_layout;
    bool m_pageTotals;
    int m_pageCount = 0;
    int m_page = 1;
    int m_row = 0;
};

} // namespace kvshared
