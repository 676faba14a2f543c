/*
 * Draws the laid-out diagram on a printer. Print measures text with a font in which one pixel
 * stands for 0.1 mm, gives page size and measure to the layout, and paints the returned primitives
 * in their order, one factor converting layout units to printer dots. An empty layout ends the
 * work before a painter is begun.
 */
#include "Components/Controls/TorvoColorChange/CDiagramPrinter.h"

#include "Platform/Text/CodePage.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace torvocolorchange {

namespace {

// Text of the diagram: 3 mm high.
QFont printFont(double unitsPerPixel)
{
    QFont font = QApplication::font();
    // The height is 30 units of 0.1 mm: at 600 dpi the factor is 600 / 254 = 2.36 and the font 71
    // pixels high. Qt needs a pixel size above zero, hence the lower bound.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(30 * unitsPerPixel))));
    return font;
}

void drawPrimitive(QPainter& painter, const PrintPrimitive& primitive, double scale)
{
    // The sign of y is turned because a painter counts downwards.
    auto at = [scale](QPoint point) { return QPointF(point.x() * scale, -point.y() * scale); };
    switch (primitive.kind) {
    case PrintPrimitive::Kind::Fill: {
        const QRectF area = QRectF(at(primitive.from), at(primitive.to)).normalized();
        painter.fillRect(area, primitive.colour);
        // The pattern leaves gaps, so the colour filled before shows between its lines.
        if (primitive.hatched)
            painter.fillRect(area, QBrush(QColor(128, 128, 128), Qt::BDiagPattern));
        break;
    }
    case PrintPrimitive::Kind::Line:
        // Width 0 is Qt's cosmetic pen, one dot wide at any resolution.
        painter.setPen(QPen(primitive.colour, 0, primitive.dotted ? Qt::DotLine : Qt::SolidLine));
        painter.drawLine(at(primitive.from), at(primitive.to));
        break;
    case PrintPrimitive::Kind::Text: {
        // Measured with the font set on the painter, so the box fits the text as drawn.
        const QSizeF extent = painter.fontMetrics().size(0, primitive.text);
        QPointF topLeft = at(primitive.from);
        if (primitive.centred)
            topLeft.rx() -= extent.width() / 2;
        const QRectF box(topLeft, extent);
        if (primitive.opaque)
            painter.fillRect(box, Qt::white);
        painter.setPen(primitive.colour);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, primitive.text);
        break;
    }
    }
}

} // namespace

std::optional<platform::PrintJob> CDiagramPrinter::ChoosePrinter(const std::u16string& documentName)
{
    return platform::PrintJob::ask(platform::CodePage::utf16ToUtf8(documentName));
}

// The layout is in 0.1 mm with y upwards from the top of the printable area.
void CDiagramPrinter::Print(QPrinter& printer, PrintInput content)
{
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    const QFontMetrics metrics(printFont(1.0));
    content.page = QSize(static_cast<int>(area.width() * 10), static_cast<int>(area.height() * 10));
    content.measure = [metrics](const QString& text) { return metrics.size(0, text); };
    const std::vector<PrintPrimitive> primitives = CDiagramPrintLayout::Compute(content);
    if (primitives.empty())
        return;
    const double scale = printer.resolution() / 254.0;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    painter.setFont(printFont(scale));
    for (const PrintPrimitive& primitive : primitives)
        drawPrimitive(painter, primitive, scale);
    painter.end();
}

} // namespace torvocolorchange
