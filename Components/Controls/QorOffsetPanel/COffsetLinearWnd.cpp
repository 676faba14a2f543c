#include "Components/Controls/QorOffsetPanel/COffsetLinearWnd.h"

#include "Platform/Com/Module.h"
#include "Shared/Language/ModuleLanguage.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qoroffsetpanel {

namespace {

struct AxisLook {
    const char* letter;
    QColor colour;
};

// The letters of the axes in the colours the scene draws them in.
const AxisLook axisLooks[COffsetLinearWnd::axisCount] = {
    {"X", QColor(255, 0, 0)}, {"Y", QColor(0, 160, 0)}, {"Z", QColor(0, 0, 128)}};

// The steps a key spins a field by: the arrows one, Page Up and Page Down ten; 0 for any other key.
int StepsOfKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return 1;
    case Qt::Key_Down:
        return -1;
    case Qt::Key_PageUp:
        return 10;
    case Qt::Key_PageDown:
        return -10;
    default:
        return 0;
    }
}

QString Text(const char* source)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text("COffsetLinearWnd", source));
}

QPushButton* MakeToggle(const char* text, QWidget* parent)
{
    auto* button = new QPushButton(Text(text), parent);
    button->setObjectName(text);
    button->setCheckable(true);
    button->setAutoExclusive(false);
    button->setFixedSize(24, 24);
    return button;
}

QToolButton* MakeSpin(Qt::ArrowType arrow, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFixedSize(16, 11);
    return button;
}

} // namespace

COffsetLinearWnd::COffsetLinearWnd(QWidget* parent) : QWidget(parent)
{
    com::Module::instance().Lock();
    setObjectName("OffsetLinear");
    auto* group = new QGroupBox(Text("Translation:"), this);
    m_buttonT = MakeToggle("T", group);
    m_buttonO = MakeToggle("O", group);
    m_buttonApply = new QPushButton(Text("Apply"), group);
    m_buttonApply->setObjectName("Apply");
    m_buttonApply->setDefault(true);

    auto* toggles = new QHBoxLayout;
    toggles->addStretch();
    toggles->addWidget(m_buttonT);
    toggles->addWidget(m_buttonO);
    toggles->addStretch();
    auto* line = new QFrame(group);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* rows = new QVBoxLayout(group);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->addLayout(toggles);
    rows->addWidget(line);
    for (int axis = 0; axis < axisCount; ++axis)
        rows->addWidget(MakeAxisRow(axis));
    rows->addWidget(m_buttonApply);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 0, 2, 0);
    outer->addWidget(group);

    connect(m_buttonT, &QPushButton::clicked, this, [this] {
        if (m_handlers.coordinateSystemChosen)
            m_handlers.coordinateSystemChosen(1);
    });
    connect(m_buttonO, &QPushButton::clicked, this, [this] {
        if (m_handlers.coordinateSystemChosen)
            m_handlers.coordinateSystemChosen(2);
    });
    // A value still being typed is part of what is applied; a refused one applies nothing.
    connect(m_buttonApply, &QPushButton::clicked, this, [this] {
        for (int axis = 0; axis < axisCount; ++axis)
            if (!TakeTyped(axis))
                return;
        if (m_handlers.applied)
            m_handlers.applied();
    });
}

COffsetLinearWnd::~COffsetLinearWnd()
{
    com::Module::instance().Unlock();
}

QWidget* COffsetLinearWnd::MakeAxisRow(int axis)
{
    const AxisLook& look = axisLooks[axis];
    auto* row = new QWidget(this);
    auto* letter = new QLabel(look.letter, row);
    QFont bold = letter->font();
    bold.setBold(true);
    letter->setFont(bold);
    QPalette letterColour = letter->palette();
    letterColour.setColor(QPalette::WindowText, look.colour);
    letter->setPalette(letterColour);

    AxisRow& controls = m_axes[static_cast<std::size_t>(axis)];
    const QString name = QString("Offset") + look.letter;
    controls.field = new QLineEdit(row);
    controls.field->setObjectName(name);
    controls.field->setAlignment(Qt::AlignRight);
    controls.field->setMinimumWidth(54);
    controls.field->installEventFilter(this);
    controls.up = MakeSpin(Qt::UpArrow, name + "Up", row);
    controls.down = MakeSpin(Qt::DownArrow, name + "Down", row);
    connect(controls.field, &QLineEdit::editingFinished, this, [this, axis] { TakeTyped(axis); });
    connect(controls.up, &QToolButton::clicked, this, [this, axis] { Spin(axis, +1); });
    connect(controls.down, &QToolButton::clicked, this, [this, axis] { Spin(axis, -1); });

    auto* spins = new QVBoxLayout;
    spins->setSpacing(0);
    spins->addWidget(controls.up);
    spins->addWidget(controls.down);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(letter);
    layout->addWidget(controls.field, 1);
    layout->addLayout(spins);
    return row;
}

void COffsetLinearWnd::ShowOffset(int axis, const QString& text)
{
    m_axes[static_cast<std::size_t>(axis)].field->setText(text);
}

void COffsetLinearWnd::SetButtonState(int coordinateSystem, bool enabled)
{
    m_buttonT->setChecked(coordinateSystem == 1);
    m_buttonO->setChecked(coordinateSystem != 1);
    for (QPushButton* button : {m_buttonT, m_buttonO, m_buttonApply})
        button->setEnabled(enabled);
    for (const AxisRow& row : m_axes) {
        row.up->setEnabled(enabled);
        row.down->setEnabled(enabled);
        row.field->setReadOnly(!enabled);
    }
}

// The arrow keys of a field spin it as its buttons do, Page Up and Page Down ten steps, only while the spins
// are usable. A spin starts from what the field holds, so a typed value is taken first.
bool COffsetLinearWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int steps = StepsOfKey(static_cast<QKeyEvent*>(event)->key());
    for (int axis = 0; axis < axisCount; ++axis) {
        const AxisRow& row = m_axes[static_cast<std::size_t>(axis)];
        if (row.field != watched || steps == 0)
            continue;
        if (row.up->isEnabled() && TakeTyped(axis))
            Spin(axis, steps);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void COffsetLinearWnd::Spin(int axis, int direction)
{
    if (m_handlers.spun)
        m_handlers.spun(axis, direction);
}

// Return and leaving the field both end an entry; a refused one is answered once and the field keeps the focus
// with the value it had, all of it selected to be typed over.
bool COffsetLinearWnd::TakeTyped(int axis)
{
    QLineEdit& field = *m_axes[static_cast<std::size_t>(axis)].field;
    if (!field.isModified() || !m_handlers.typed)
        return true;
    field.setModified(false);
    if (m_handlers.typed(axis, field.text()))
        return true;
    field.setFocus(Qt::OtherFocusReason);
    field.selectAll();
    return false;
}

} // namespace qoroffsetpanel
