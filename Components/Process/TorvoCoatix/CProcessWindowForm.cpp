/*
 * Shows the events of one paint instruction in a list and edits the selected one in place, with no
 * apply step. The selected row is the link: currentEvent turns its text back into an event number
 * and fetches the event anew, and each edit handler writes through that. Filling the fields from
 * code blocks their signals so that it does not count as an edit. Adding and deleting change the
 * instruction first and then rebuild the list from it.
 */
#include "Components/Process/TorvoCoatix/CProcessWindowForm.h"

#include "Components/Process/DialogUnitLayout.h"
#include "Components/Process/TorvoCoatix/ProcessValueSpin.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdio>

namespace torvocoatix {

using TORVOCOATIXLib::IEventData;
using TORVOCOATIXLib::IPaintL;

namespace {

// These must agree with the numbers that the instruction's Event accepts, as fillList asks for
// each one in turn.
constexpr int firstEvent = 1;
constexpr int lastEvent = 10;
// The form reads at most this many characters of an edit field, as the control
// always did.
constexpr int maxFieldText = 250;
// The template's size in dialog units.
constexpr QSize templateUnits(80, 122);

QString formatted(const char* format, auto value)
{
    // Longer text would be cut to 63 characters and the terminator.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return QString::fromLatin1(text);
}

QByteArray fieldText(const QString& text)
{
    return text.left(maxFieldText).toLatin1();
}

bool readDouble(const QString& text, double& value)
{
    // Reads a leading number and ignores what follows, so "12.5 mm" gives 12.5. Empty text or a
    // lone "-" fails, and the callers then leave the event alone.
    return std::sscanf(fieldText(text).constData(), "%lf", &value) == 1;
}

bool readLong(const QString& text, long& value)
{
    // The i conversion takes the base from the prefix: "12" is 12, but "0x10" is 16 and "010" is
    // 8.
    return std::sscanf(fieldText(text).constData(), "%li", &value) == 1;
}

QLineEdit* editOf(QAbstractSpinBox* spin)
{
    // QAbstractSpinBox keeps its lineEdit accessor protected, so the edit field is looked up as a
    // child.
    return spin->findChild<QLineEdit*>();
}

} // namespace

CProcessWindowForm::CProcessWindowForm(QWidget* parent) : QWidget(parent)
{
    processwindow::DialogUnitLayout layout;
    // The controls must be placed before apply runs, since it lays out what the layout has
    // collected; its result serves as the size hint.
    createControls(layout);
    m_templateSize = layout.apply(*this, templateUnits);
}

QSize CProcessWindowForm::sizeHint() const
{
    return m_templateSize;
}

void CProcessWindowForm::createControls(processwindow::DialogUnitLayout& layout)
{
    layout.place(new QLabel(tr("Events:"), this), 2, 2, 25, 8);
    m_events = layout.place(new QListWidget(this), 2, 12, 25, 88);
    m_events->setObjectName("events");
    // Sorting goes by text, so E10 stands before E2 and a row index says nothing about the event
    // number.
    m_events->setSortingEnabled(true);
    connect(m_events, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_instruction)
            showCurrentEvent();
    });

    layout.place(new QGroupBox(tr("Settings:"), this), 30, 3, 46, 98);
    layout.place(new QLabel(tr("Axis:"), this), 37, 12, 16, 8);
    const char* axisNames[] = {"X", "Y", "Z"};
    const int axisTops[] = {20, 29, 37};
    for (SHORT axis = 0; axis < 3; ++axis) {
        QRadioButton* button = layout.place(new QRadioButton(tr(axisNames[axis]), this), 39, axisTops[axis], 21, 10);
        button->setObjectName(QStringLiteral("axis") + axisNames[axis]);
        // Qt does not let the checked button of an exclusive group be unchecked, but clearForm
        // needs all three off. The handlers therefore keep the buttons exclusive themselves.
        button->setAutoExclusive(false);
        // The clicked signal comes from the user and not from setChecked, so showing an event does
        // not write its axis back.
        connect(button, &QRadioButton::clicked, this, [this, axis] { onAxisClicked(axis); });
        m_axisButtons[axis] = button;
    }

    layout.place(new QLabel(tr("Position:"), this), 35, 50, 28, 8);
    m_position = layout.place(new ProcessValueSpin(
                            this, [this](int steps) { onPositionStep(steps); },
                            [this](const QString& text) { onPositionChanged(text); }),
                        35, 58, 39, 14);
    m_position->setObjectName("position");
    layout.place(new QLabel(tr("Brush:"), this), 35, 73, 21, 8);
    m_brush = layout.place(
        new ProcessValueSpin(
            this, [this](int steps) { onBrushStep(steps); }, [this](const QString& text) { onBrushChanged(text); }),
        35, 82, 36, 14);
    m_brush->setObjectName("brush");

    QPushButton* add = layout.place(new QPushButton(tr("Add"), this), 2, 105, 35, 14);
    connect(add, &QPushButton::clicked, this, [this] { onAdd(); });
    QPushButton* remove = layout.place(new QPushButton(tr("Delete"), this), 41, 105, 35, 14);
    connect(remove, &QPushButton::clicked, this, [this] { onDelete(); });
}

void CProcessWindowForm::SetInstruction(IPaintL* instruction)
{
    m_instruction.reset();
    if (!instruction) {
        clearForm();
        return;
    }
    m_instruction = com::ComPtr<IPaintL>(instruction);
    // Needs m_instruction, so it comes after the assignment. It fills the list with signals
    // blocked, and the selection and display follow as separate steps.
    fillList();
    if (m_events->count() > 0)
        m_events->setCurrentRow(0);
    showCurrentEvent();
}

com::ComPtr<IEventData> CProcessWindowForm::currentEvent(int* number) const
{
    const QList<QListWidgetItem*> selected = m_events->selectedItems();
    if (!m_instruction || selected.isEmpty())
        return {};
    int eventNumber = 0;
    // The row text is the key: "E7" gives 7. Text without a number or outside 1 to 10 gives no
    // event.
    if (std::sscanf(selected.first()->text().toLatin1().constData(), "E%i", &eventNumber) != 1 ||
        eventNumber < firstEvent || eventNumber > lastEvent)
        return {};
    com::ComPtr<IEventData> event;
    // Event can succeed with a null pointer for an empty place, so callers must test what they get
    // back.
    if (FAILED(m_instruction->Event(eventNumber, event.put())))
        return {};
    if (number)
        *number = eventNumber;
    return event;
}

void CProcessWindowForm::showCurrentEvent()
{
    const com::ComPtr<IEventData> event = currentEvent();
    if (!event)
        return;
    // No button has the number -1, so if the axis cannot be read, none is checked.
    SHORT axis = -1;
    double position = 0;
    LONG brush = 0;
    event->get_event_axis(&axis);
    event->get_event_pos(&position);
    event->get_brush_no(&brush);
    for (SHORT button = 0; button < 3; ++button)
        m_axisButtons[button]->setChecked(button == axis);
    // Showing a value is no edit: only what the user types or spins goes back
    // into the event.
    const QSignalBlocker positionBlocker(editOf(m_position));
    const QSignalBlocker brushBlocker(editOf(m_brush));
    // %G drops trailing zeros: 100.0 shows as "100" and 12.5 as "12.5".
    editOf(m_position)->setText(formatted("%G", position));
    editOf(m_brush)->setText(formatted("%li", static_cast<long>(brush)));
}

void CProcessWindowForm::clearForm()
{
    m_events->clear();
    for (QRadioButton* button : m_axisButtons)
        button->setChecked(false);
    const QSignalBlocker positionBlocker(editOf(m_position));
    const QSignalBlocker brushBlocker(editOf(m_brush));
    editOf(m_position)->clear();
    editOf(m_brush)->clear();
}

void CProcessWindowForm::fillList()
{
    // Without the blocker, clearing the list would signal a selection change while it is being
    // rebuilt.
    const QSignalBlocker blocker(m_events);
    clearForm();
    for (int number = firstEvent; number <= lastEvent; ++number) {
        com::ComPtr<IEventData> event;
        // Both tests are needed, because an empty place also returns success. Gaps stay visible:
        // events 1 and 3 give the rows E1 and E3.
        if (SUCCEEDED(m_instruction->Event(number, event.put())) && event)
            m_events->addItem(formatted("E%i", number));
    }
}

void CProcessWindowForm::selectEventRow(int number)
{
    // Searched by text because of the sort order; the exact match keeps E1 from finding E10.
    const QList<QListWidgetItem*> rows = m_events->findItems(formatted("E%i", number), Qt::MatchExactly);
    if (!rows.isEmpty())
        m_events->setCurrentItem(rows.first());
}

void CProcessWindowForm::onAxisClicked(SHORT axis)
{
    const com::ComPtr<IEventData> event = currentEvent();
    if (!event)
        return;
    // A click on the checked button would switch it off, as the buttons are not auto-exclusive;
    // this sets it again.
    for (SHORT button = 0; button < 3; ++button)
        m_axisButtons[button]->setChecked(button == axis);
    event->put_event_axis(axis);
}

void CProcessWindowForm::onPositionChanged(const QString& text)
{
    double position = 0;
    if (!readDouble(text, position))
        return;
    if (const com::ComPtr<IEventData> event = currentEvent())
        event->put_event_pos(position);
}

void CProcessWindowForm::onBrushChanged(const QString& text)
{
    long brush = 0;
    if (!readLong(text, brush))
        return;
    if (const com::ComPtr<IEventData> event = currentEvent())
        event->put_brush_no(static_cast<LONG>(brush));
}

void CProcessWindowForm::onPositionStep(int steps)
{
    double position = 0;
    // The step just changes the text. The event is written by onPositionChanged, so the signals
    // must not be blocked here.
    if (m_instruction && readDouble(m_position->text(), position))
        editOf(m_position)->setText(formatted("%G", position + steps));
}

void CProcessWindowForm::onBrushStep(int steps)
{
    long brush = 0;
    // Stepping stops at zero: brush 2 with -5 steps becomes 0. Typed text does not pass through
    // this limit.
    if (m_instruction && readLong(m_brush->text(), brush))
        editOf(m_brush)->setText(formatted("%i", static_cast<int>(std::max(0L, brush + steps))));
}

void CProcessWindowForm::onAdd()
{
    int number = 0;
    // A number of 0 with a success code means that all places are taken; the list then stays as it
    // is.
    if (!m_instruction || FAILED(m_instruction->AddEvent(&number)) || number == 0)
        return;
    // The rebuild drops the selection, so the new row must be selected before its values can be
    // shown.
    fillList();
    selectEventRow(number);
    showCurrentEvent();
}

void CProcessWindowForm::onDelete()
{
    int number = 0;
    // The number is set when an event was found, so with no selection nothing is deleted.
    if (!currentEvent(&number))
        return;
    m_instruction->DeleteEvent(number);
    // Clears the fields as well and selects no row, so no values of the deleted event stay on
    // screen.
    fillList();
}

} // namespace torvocoatix
