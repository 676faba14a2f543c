#pragma once
// The printed I/O diagram of a routine, laid out apart from any printer: a list of fills, lines and texts in
// 0.1 mm with y growing upwards from the page's top edge (positions below the top are negative). One row per
// signal, time to the right with a grid step of a power of ten near a hundredth of the length.

#include "Components/Controls/TorvoColorChange/CSequenceTimeline.h"

#include <QColor>
#include <QDateTime>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace torvocolorchange {

struct PrintPrimitive {
    enum class Kind { Fill, Line, Text };
    Kind kind;
    // Fill: the corners; Line: the ends; Text: the anchor (left or centre of the text's top).
    QPoint from;
    QPoint to;
    QColor colour;
    bool hatched = false;
    bool dotted = false;
    QString text;
    bool centred = false;
    // A text on a white box; otherwise the text alone.
    bool opaque = false;
};

struct PrintInput {
    std::vector<std::u16string> names;
    std::vector<std::u16string> labels;
    std::vector<std::u16string> types;
    std::vector<CSequenceTimeline::TimedChange> changes;
    CSequenceTimeline::Milliseconds length = 0;
    CSequenceTimeline::CallMarkers calls;
    QString title;
    QDateTime printedAt;
    QSize page;
    // The extent of a text in the print font, in 0.1 mm.
    std::function<QSize(const QString&)> measure;
};

class CDiagramPrintLayout {
public:
    // The grid step in seconds for a length L0: 10^(round(log10 L0) - 2), halves rounded up; 0 for no length.
    static double StepFor(double lengthSeconds);
    // Nothing for a routine without length or without rows.
    static std::vector<PrintPrimitive> Compute(const PrintInput& input);
};

} // namespace torvocolorchange
