/*
 * Turns a list of text lines into printed pages, drawn through one QPainter in units of 0.1 mm.
 * The public print asks for a print job, and printPages then builds a private printer object that
 * lives for a single run. The page total is settled before anything is drawn, as each footer goes
 * on when its page begins. The contents rows and the numbered lines follow, both moving down
 * through advanceRow, which shares the current row and page with newPage and the drawing calls.
 */
#include "Shared/Listing/ListingPrinter.h"

#include "Platform/Ui/PrintJob.h"
#include "Platform/Ui/PromptService.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPrinter>

#include <cmath>

namespace kvshared {

namespace {

// 0.1 mm per inch.
constexpr double unitsPerInch = 254.0;

} // namespace

ListingLayout ListingPrinter::layoutFor(QPrinter& printer, std::size_t lineCount)
{
    const QFontMetricsF metrics(listingFont());
    // The millimetres are multiplied by ten and cut to whole units: a width of 190.05 mm gives
    // 1900, so the layout never exceeds the printable area.
    const QRectF area = printer.pageRect(QPrinter::Millimeter);
    return ListingLayout(static_cast<int>(std::lround(metrics.horizontalAdvance('X'))),
                         static_cast<int>(std::lround(metrics.height())), static_cast<int>(area.width() * 10),
                         static_cast<int>(area.height() * 10), lineCount);
}

QFont ListingPrinter::listingFont()
{
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // A pixel here is one painter unit, so 30 means 3 mm at every printer resolution; a point size
    // would be scaled by the resolution a second time.
    font.setPixelSize(30);
    font.setWeight(QFont::Normal);
    return font;
}

bool ListingPrinter::print(const std::u16string& documentName, const std::vector<std::u16string>& lines)
{
    return print(ListingDocument{.name = documentName, .lines = lines});
}

bool ListingPrinter::print(const ListingDocument& document)
{
    std::optional<platform::PrintJob> job =
        platform::PrintJob::ask(QString::fromStdU16String(document.name).toStdString());
    if (!job)
        return false;
    // The result tells only whether the dialog was cancelled, so a job that can't write still
    // gives true, with nothing drawn or reported.
    if (!job->canWrite())
        return true;
    if (document.waitCursor)
        platform::PromptService::current().beginWaitCursor();
    printPages(job->printer(), document);
    if (document.waitCursor)
        platform::PromptService::current().endWaitCursor();
    // The painter has been ended in printLines by now, so the output is finished before the user
    // hears of it.
    job->reportWritten();
    return true;
}

void ListingPrinter::printPages(QPrinter& printer, const ListingDocument& document)
{
    ListingPrinter listing(printer, document);
    // The contents callback needs the layout, which exists only once the printer has been chosen
    // and the object built.
    const std::vector<std::u16string> contents =
        document.contents ? document.contents(listing.m_layout) : std::vector<std::u16string>{};
    listing.m_pageCount = listing.m_layout.firstPages(document.lines).back() +
                          (contents.empty() ? 0 : listing.m_layout.contentsPages(contents.size()));
    listing.pageFrame();
    if (!contents.empty())
        listing.printContents(contents);
    listing.printLines(document.lines);
}

ListingPrinter::ListingPrinter(QPrinter& printer, const ListingDocument& document)
    : m_printer(printer),
      m_painter(&printer),
      m_documentName(QString::fromStdU16String(document.name)),
      m_date(QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm")),
      m_layout(layoutFor(printer, document.lines.size())),
      m_pageTotals(document.pageTotals)
{
    // At 600 dots per inch one unit is 600 / 254, about 2.36 device pixels.
    const double pixelsPerUnit = printer.resolution() / unitsPerInch;
    m_painter.scale(pixelsPerUnit, pixelsPerUnit);
    m_painter.setFont(listingFont());
}

void ListingPrinter::printContents(const std::vector<std::u16string>& rows)
{
    for (const std::u16string& row : rows) {
        text(m_layout.numberX, m_layout.rowY(m_row), QString::fromStdU16String(row), Qt::AlignLeft);
        advanceRow();
    }
    // The numbered lines start on a page of their own.
    newPage();
}

void ListingPrinter::printLines(const std::vector<std::u16string>& lines)
{
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // The number doesn't advance the row, so it shares it with the first piece of its line;
        // wrapped pieces below carry no number.
        text(m_layout.numberX, m_layout.rowY(m_row), QString::fromStdString(m_layout.numberText(index + 1)),
             Qt::AlignLeft);
        for (const std::u16string& row : m_layout.rowsOf(lines[index])) {
            text(m_layout.textX, m_layout.rowY(m_row), QString::fromStdU16String(row), Qt::AlignLeft);
            advanceRow();
        }
    }
    m_painter.end();
}

void ListingPrinter::pageFrame()
{
    text(m_layout.centreX, m_layout.headerY, m_documentName, Qt::AlignHCenter);
    text(m_layout.centreX, m_layout.footerY, m_date, Qt::AlignHCenter);
    const QString pageText =
        m_pageTotals ? QString("%1 / %2").arg(m_page).arg(m_pageCount) : QString::number(m_page);
    text(m_layout.pageNumberX, m_layout.footerY, pageText, Qt::AlignRight);
}

void ListingPrinter::advanceRow()
{
    ++m_row;
    // The break comes as soon as the page is full, so m_row is below linesPerPage whenever text is
    // drawn: with 56 rows, finishing row 55 opens the next page at row 0.
    if (m_row == m_layout.linesPerPage)
        newPage();
}

void ListingPrinter::newPage()
{
    // The painter keeps its scale and font across the break, so only the header and footer have to
    // be drawn again.
    m_printer.newPage();
    ++m_page;
    m_row = 0;
    pageFrame();
}

void ListingPrinter::text(int x, int y, const QString& text, Qt::Alignment alignment)
{
    // The box is far wider than a page, so that x serves purely as an anchor for the alignment.
    // Right-aligned at 1800 the box runs from -98200 to 1800; centred on 975 it starts at -49025.
    // Negating y turns the upward layout axis into the painter's downward one.
    constexpr double span = 100000;
    double left = x;
    if (alignment & Qt::AlignHCenter)
        left = x - span / 2;
    else if (alignment & Qt::AlignRight)
        left = x - span;
    m_painter.drawText(QRectF(left, -y, span, m_layout.lineHeight), alignment | Qt::AlignTop | Qt::TextDontClip,
                       text);
}

} // namespace kvshared
