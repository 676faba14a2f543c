/*
 * Turns the signal changes of a routine into a flat list of drawing primitives. The static Compute
 * derives the grid step and turns away input that cannot be laid out; Layout fixes row height and
 * time scale in its constructor, and its passes then append to one shared list. Fills and values
 * come from the same walk, which replays the changes into one value per row. The changes must be
 * in ascending order of time, since the walk does not look back.
 */
#include "Components/Controls/TorvoColorChange/CDiagramPrintLayout.h"

#include "Platform/Text/NumberText.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <cmath>

namespace torvocolorchange {

namespace {

using Milliseconds = CSequenceTimeline::Milliseconds;
using kvtext::AsciiText;
const QColor grey(128, 128, 128);
const QColor printedEmptyColour(192, 192, 192);
const QColor printedCallsColour(64, 64, 255);
const QColor printedWaitColour(240, 128, 0);

bool isReset(const std::u16string& value)
{
    // Only these two spellings count as zero: "0.00" is filled black and its text is printed.
    return value == u"0" || value == u"0.0";
}

QColor fillColour(const std::u16string& value)
{
    if (value.empty())
        return printedEmptyColour;
    return isReset(value) ? Qt::white : Qt::black;
}

class Layout {
public:
    Layout(const PrintInput& input, double step)
        : m_input(input),
          m_lengthSeconds(static_cast<double>(input.length) / 1000.0),
          m_step(step),
          m_end(m_lengthSeconds + step)
    {
        int widest = input.measure("X").width();
        int height = input.measure("X").height();
        for (const std::u16string& label : input.labels) {
            const QSize extent = input.measure(QString::fromStdU16String(label));
            if (extent.width() > widest) {
                widest = extent.width();
                height = extent.height();
            }
        }
        m_labelWidth = widest;
        m_rowHeight = height + 4;
        // Labels start at 100 and the time axis 6 units after the widest one; subtracting 206
        // leaves 100 free on the right. With a page 2000 wide and a widest label of 94, zero is at
        // 200 and m_end at 200 + 1700 = 1900.
        m_zero = 106 + widest;
        m_scale = (input.page.width() - widest - 206) / m_end;
    }

    std::vector<PrintPrimitive> Compute()
    {
        // The list is painted in order, so the fills come first and the markers and values land on
        // top of them.
        Fills();
        LabelsAndRowLines();
        TimeScale();
        EndLines();
        Markers();
        Values();
        Title();
        return std::move(m_primitives);
    }

private:
    int X(double seconds) const { return static_cast<int>(m_zero + seconds * m_scale); }
    // Rows follow each other downwards: with a height of 40, row 0 runs from -240 to RowTop(1) =
    // -280. Passing the number of rows gives the lower edge of the last one, as Bottom does.
    int RowTop(int row) const { return -(200 + (row + 1) * m_rowHeight); }
    int Bottom() const { return RowTop(static_cast<int>(m_input.names.size())); }
    int RowOf(const std::u16string& signal) const
    {
        const std::u16string wanted = QString::fromStdU16String(signal).trimmed().toStdU16String();
        for (std::size_t row = 0; row < m_input.names.size(); ++row) {
            if (AsciiText::EqualNoCase(m_input.names[row], wanted))
                return static_cast<int>(row);
        }
        return -1;
    }
    // Moves the state over every change at or before the time; the time of the next change, or none.
    double Advance(std::vector<std::u16string>& state, std::size_t& next, Milliseconds time) const
    {
        // Of several changes of a signal at one time the last one wins; a change of a signal
        // without a row is passed over.
        while (next < m_input.changes.size() && m_input.changes[next].time <= time) {
            const int row = RowOf(m_input.changes[next].signal);
            if (row >= 0)
                state[static_cast<std::size_t>(row)] = m_input.changes[next].value;
            ++next;
        }
        return next < m_input.changes.size() ? static_cast<double>(m_input.changes[next].time) / 1000.0 : 9e9;
    }
    // Visits time 0 and then the times of later changes before m_end, each with the time of the
    // next change and the values after and before it. For changes at 0 and 2000 ms and a length of
    // 10 s the visits are 0 to 2 s and 2 to 9e9 s, the mark for no further change.
    template <typename Visit>
    void WalkInstants(Visit visit) const
    {
        std::vector<std::u16string> state(m_input.names.size());
        std::vector<std::u16string> previous = state;
        std::size_t next = 0;
        double instant = 0.0;
        while (instant < m_end) {
            previous = state;
            // Rounding restores the exact millisecond. If 1.001 s were cut to 1000, the change at
            // 1001 would not be consumed and the loop would stay at the same instant.
            const double following = Advance(state, next, static_cast<Milliseconds>(std::llround(instant * 1000.0)));
            visit(instant, following, state, previous);
            instant = following;
        }
    }
    void Add(PrintPrimitive primitive) { m_primitives.push_back(std::move(primitive)); }
    void Line(QPoint from, QPoint to, QColor colour, bool dotted = false)
    {
        Add({PrintPrimitive::Kind::Line, from, to, colour, false, dotted, {}, false, false});
    }
    void Fill(QPoint from, QPoint to, QColor colour, bool hatched = false)
    {
        Add({PrintPrimitive::Kind::Fill, from, to, colour, hatched, false, {}, false, false});
    }
    void Text(QPoint at, const QString& text, QColor colour, bool centred, bool opaque)
    {
        Add({PrintPrimitive::Kind::Text, at, at, colour, false, false, text, centred, opaque});
    }

    void Fills()
    {
        WalkInstants([&](double from, double to, const std::vector<std::u16string>& state,
                         const std::vector<std::u16string>&) {
            // An interval that reaches past the length is hatched over its whole width; the fill
            // itself is cut off at m_end.
            const bool afterEnd = to > m_lengthSeconds;
            for (std::size_t row = 0; row < state.size(); ++row)
                Fill(QPoint(X(from), RowTop(static_cast<int>(row))),
                     QPoint(X(std::min(to, m_end)), RowTop(static_cast<int>(row) + 1)), fillColour(state[row]),
                     afterEnd);
        });
    }
    void LabelsAndRowLines()
    {
        const int right = X(m_end);
        for (std::size_t row = 0; row < m_input.labels.size(); ++row) {
            const int top = RowTop(static_cast<int>(row));
            Text(QPoint(100, top - 2), QString::fromStdU16String(m_input.labels[row]), Qt::black, false, true);
            Line(QPoint(100, top), QPoint(right, top), Qt::black);
        }
        Line(QPoint(100, Bottom()), QPoint(right, Bottom()), Qt::black);
    }
    // Every tenth grid line is solid, a little longer and labelled.
    void TimeScale()
    {
        // Multiplying the tick avoids the error a running sum would collect. A length of 10 s has
        // a step of 0.1 s, which puts a label at every full second.
        for (long long tick = 0; static_cast<double>(tick) * m_step < m_end; ++tick) {
            const double time = static_cast<double>(tick) * m_step;
            const bool major = tick % 10 == 0;
            Line(QPoint(X(time), Bottom()), QPoint(X(time), RowTop(0) + (major ? 4 : 0)), grey, !major);
            if (major)
                Text(QPoint(X(time), -200), QString::fromStdString(platform::NumberText::format("%Gs", time)),
                     Qt::black, true, true);
        }
    }
    void EndLines()
    {
        Line(QPoint(X(m_lengthSeconds), RowTop(0)), QPoint(X(m_lengthSeconds), Bottom()), grey);
        Line(QPoint(X(m_end), Bottom()), QPoint(X(m_end), RowTop(0)), grey);
    }
    void Markers()
    {
        if (m_input.calls.beforeFirstChange)
            Fill(QPoint(m_zero - 2, RowTop(0)), QPoint(m_zero + 2, Bottom()), printedCallsColour);
        // A wait crosses all rows, while calls mark only the row of their signal; drawn later,
        // they cover the wait there.
        for (const CSequenceTimeline::TimedChange& change : m_input.changes) {
            const int x = X(static_cast<double>(change.time) / 1000.0);
            if (change.wait != 0)
                Fill(QPoint(x - 2, RowTop(0)), QPoint(x + 2, Bottom()), printedWaitColour);
        }
        for (std::size_t index : m_input.calls.changesWithCalls) {
            const CSequenceTimeline::TimedChange& change = m_input.changes[index];
            const int row = RowOf(change.signal);
            const int x = X(static_cast<double>(change.time) / 1000.0);
            if (row >= 0)
                Fill(QPoint(x - 2, RowTop(row)), QPoint(x + 2, RowTop(row + 1)), printedCallsColour);
        }
    }
    // A "1" of a digital output says nothing its black bar does not.
    void Values()
    {
        WalkInstants([&](double from, double, const std::vector<std::u16string>& state,
                         const std::vector<std::u16string>& previous) {
            for (std::size_t row = 0; row < state.size(); ++row) {
                const std::u16string& value = state[row];
                const bool digitalOne = row < m_input.types.size() && m_input.types[row] == u"DO" && value == u"1";
                // A value is printed only where it differs from the one before this instant,
                // ignoring case. A reset has a white bar, on which the white text would not show.
                if (value.empty() || AsciiText::EqualNoCase(value, previous[row]) || isReset(value) || digitalOne)
                    continue;
                Text(QPoint(X(from) + 2, RowTop(static_cast<int>(row))), QString::fromStdU16String(value), Qt::white,
                     false, false);
            }
        });
    }
    void Title()
    {
        // With a row height of 40 the title starts at -80 and the printing time 80 above the lower
        // edge of the page.
        const int middle = m_input.page.width() / 2;
        Text(QPoint(middle, 3 * m_rowHeight - 200), m_input.title, Qt::black, true, true);
        Text(QPoint(middle, 200 - 3 * m_rowHeight - m_input.page.height()),
             m_input.printedAt.toString("dd.MM.yyyy HH:mm"), Qt::black, true, true);
    }

    const PrintInput& m_input;
    double m_lengthSeconds;
    double m_step;
    double m_end;
    int m_labelWidth = 0;
    int m_rowHeight = 0;
    int m_zero = 0;
    double m_scale = 0.0;
    std::vector<PrintPrimitive> m_primitives;
};

} // namespace

// The length is tested first: the logarithm of no length has no integer to round to.
double CDiagramPrintLayout::StepFor(double lengthSeconds)
{
    if (!(lengthSeconds > 0.0) || !std::isfinite(lengthSeconds))
        return 0.0;
    // The step changes at the square root of ten: 3 s give 0.01 s and about 300 grid lines, 5 s
    // give 0.1 s and about 50.
    return std::pow(10.0, std::floor(std::log10(lengthSeconds) + 0.5) - 2.0);
}

std::vector<PrintPrimitive> CDiagramPrintLayout::Compute(const PrintInput& input)
{
    const double step = StepFor(static_cast<double>(input.length) / 1000.0);
    // Layout relies on these tests: a positive step keeps m_end above zero for the division in its
    // scale, and measure is called there without a further check.
    if (step <= 0.0 || input.names.empty() || !input.measure || input.page.width() <= 0)
        return {};
    return Layout(input, step).Compute();
}

} // namespace torvocolorchange
