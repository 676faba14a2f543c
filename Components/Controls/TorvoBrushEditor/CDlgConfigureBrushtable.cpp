/*
 * Edits a table's name, alias, counts and channel maxima. ShowMembers moves the members into the
 * fields, and accept moves them back once all fields are valid. In between, the count fields
 * correct themselves while the user types, and the channel count decides which maxima can be
 * edited. Each count field is tied in both directions to a spin box that serves only as its
 * arrows.
 */
#include "Components/Controls/TorvoBrushEditor/CDlgConfigureBrushtable.h"

#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorApp.h"
#include "Components/Controls/TorvoBrushEditor/DialogFieldValidator.h"
#include "Platform/Text/NumberText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace torvobrush {

namespace {

constexpr double lowestMaximum = 1.0;
constexpr double highestMaximum = 10000.0;
constexpr int fewestChannels = 3;
// Must not exceed kChannels, the size of the arrays of maximum fields and labels:
// ChannelCountTyped uses index 4 for the fifth channel.
constexpr int mostChannels = 5;
constexpr int mostBrushes = 64;

QString ConfigureTableText(const char* source)
{
    return QString::fromStdU16String(CTorvoBrushEditorApp::Text(source));
}

// A count field with its up-down arrows, which set the field's text and step from the number it shows: arrows
// that kept a number of their own stepped from 1 to 2 under a field that showed 10.
QWidget* WithUpDown(QLineEdit* field, QSpinBox* upDown)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(upDown);
    // A width equal to the height leaves little more than the arrows of the spin box.
    upDown->setFixedWidth(upDown->sizeHint().height());
    upDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Only the arrows show, as beside a buddy field: the number is the field's, and the keys stay with it.
    upDown->setFocusPolicy(Qt::NoFocus);
    QPalette arrowsOnly = upDown->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::HighlightedText, QPalette::Highlight})
        arrowsOnly.setColor(role, Qt::transparent);
    upDown->setPalette(arrowsOnly);
    // The two connections do not chase each other: an arrow click sets the field, the field sets
    // the spin box to the number it already has, and the blocker keeps that silent. With 10 typed,
    // the spin box follows to 10, so the next click up writes 11.
    QObject::connect(upDown, qOverload<int>(&QSpinBox::valueChanged), field,
                     [field](int value) { field->setText(QString::number(value)); });
    QObject::connect(field, &QLineEdit::textChanged, upDown, [upDown](const QString& text) {
        int value = 0;
        if (!platform::NumberText::parseInt(text.toStdString(), value))
            return;
        // A number beyond the arrows' range stays in the field: the arrows only show their nearest.
        const QSignalBlocker keepsTheField(upDown);
        // With the channel arrows at 3 and 5 typed, setValue stops at their upper end, 4.
        // Unblocked, that change would be written back and replace the 5.
        upDown->setValue(value);
    });
    return box;
}

bool ReadTyped(const QLineEdit& field, int& value)
{
    return platform::NumberText::parseInt(field.text().toStdString(), value);
}

} // namespace

CDlgConfigureBrushtable::CDlgConfigureBrushtable(QWidget* parent)
    : QDialog(parent), m_name(new QLineEdit), m_alias(new QComboBox), m_channels(new QLineEdit),
      m_channelsUpDown(new QSpinBox), m_brushes(new QLineEdit), m_brushesUpDown(new QSpinBox)
{
    setObjectName("ConfigureBrushtable");
    setWindowTitle(ConfigureTableText("Configure Brushtable"));
    m_name->setObjectName("Name");
    m_alias->setObjectName("Alias");
    m_alias->setEditable(true);
    m_alias->setInsertPolicy(QComboBox::InsertAlphabetically);
    m_channels->setObjectName("Channels");
    m_channelsUpDown->setObjectName("ChannelsUpDown");
    m_channelsUpDown->setRange(fewestChannels, 4);
    m_brushes->setObjectName("Brushes");
    m_brushesUpDown->setObjectName("BrushesUpDown");
    m_brushesUpDown->setRange(1, mostBrushes);

    auto* form = new QFormLayout;
    form->addRow(ConfigureTableText("Brushtable Name:"), m_name);
    form->addRow(ConfigureTableText("Alias Name:"), m_alias);
    form->addRow(ConfigureTableText("Number of Channels:"), WithUpDown(m_channels, m_channelsUpDown));
    form->addRow(ConfigureTableText("Number of brushes:"), WithUpDown(m_brushes, m_brushesUpDown));

    auto* maxima = new QGroupBox(ConfigureTableText("Max Values:"));
    auto* grid = new QGridLayout(maxima);
    for (int channel = 0; channel < kChannels; ++channel) {
        m_maximumFields[channel] = new QLineEdit;
        m_maximumFields[channel]->setObjectName(QString("Max%1").arg(channel + 1));
        m_maximumLabels[channel] = new QLabel(ConfigureTableText("Channel %1:").arg(channel + 1));
        m_maximumLabels[channel]->setObjectName(QString("MaxLabel%1").arg(channel + 1));
        // Fills two rows of two label and field pairs column by column, then a third row. Channels
        // 1 and 2 go to rows 0 and 1 at column 0, channels 3 and 4 to rows 0 and 1 at column 2,
        // and channel 5 to row 2 at column 0. Each field sits one column right of its label.
        grid->addWidget(m_maximumLabels[channel], channel % 2 + (channel / 4) * 2, (channel / 2 % 2) * 2);
        grid->addWidget(m_maximumFields[channel], channel % 2 + (channel / 4) * 2, (channel / 2 % 2) * 2 + 1);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(maxima);
    layout->addWidget(buttons);

    // Connected last, because ChannelCountTyped reaches into the maximum fields, which have to
    // exist by then.
    connect(m_channels, &QLineEdit::textChanged, this, [this] { ChannelCountTyped(); });
    connect(m_brushes, &QLineEdit::textChanged, this, [this] { BrushCountTyped(); });
}

int CDlgConfigureBrushtable::DoModal()
{
    ShowMembers();
    return exec();
}

// The proposed name comes selected in the field that has the focus: typing replaces it.
void CDlgConfigureBrushtable::ShowMembers()
{
    m_name->setText(m_strName);
    m_name->selectAll();
    m_name->setFocus(Qt::OtherFocusReason);
    m_alias->clear();
    m_alias->addItems(m_aliases);
    m_alias->model()->sort(0);
    // The list is used up by showing it: the caller has to fill m_aliases again before another
    // DoModal, or the box will offer no aliases.
    m_aliases.clear();
    // Comes after the items, since the first item added to an empty combo box becomes the current
    // one and puts its own text in the edit line.
    m_alias->setEditText(m_strAlias);
    for (int channel = 0; channel < kChannels; ++channel)
        m_maximumFields[channel]->setText(DialogFieldValidator::Show(m_maxima[channel]));
    m_brushes->setText(QString::number(m_nBrushes));
    m_channels->setText(QString::number(m_nChannels));
    // Called directly as well, because setText sends no signal when the field already shows the
    // same number.
    ChannelCountTyped();
}

// The fourth maximum belongs to four or more channels, the fifth to five: only then can they be seen and typed.
void CDlgConfigureBrushtable::ChannelCountTyped()
{
    int channels = 0;
    if (!ReadTyped(*m_channels, channels))
        return;
    if (channels < fewestChannels || channels > mostChannels) {
        // Typing 7 sets the field to 5. That change runs this method again with 5, and the inner
        // call sets up the maximum fields, so the outer one just returns. Text that is not a
        // number is left alone for the user to finish.
        m_channels->setText(QString::number(std::clamp(channels, fewestChannels, mostChannels)));
        return;
    }
    m_maximumFields[3]->setEnabled(channels > 3);
    m_maximumLabels[3]->setEnabled(channels > 3);
    m_maximumFields[4]->setVisible(channels == 5);
    m_maximumLabels[4]->setVisible(channels == 5);
    // Hiding the field is not enough: ReadMaxima goes by the enabled state to decide whether a
    // maximum is read.
    m_maximumFields[4]->setEnabled(channels == 5);
    m_maximumLabels[4]->setEnabled(channels == 5);
}

void CDlgConfigureBrushtable::BrushCountTyped()
{
    int brushes = 0;
    // The corrected number is within 1 to 64, so the change it triggers ends there: 99 becomes 64
    // and 0 becomes 1.
    if (ReadTyped(*m_brushes, brushes) && (brushes < 1 || brushes > mostBrushes))
        m_brushes->setText(QString::number(std::clamp(brushes, 1, mostBrushes)));
}

// A maximum whose field is disabled cannot be corrected by the user: it is carried as the caller gave it.
bool CDlgConfigureBrushtable::ReadMaxima(std::array<double, kChannels>& maxima)
{
    // On failure, maxima may already hold some of the new values, so the caller passes a copy.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (m_maximumFields[channel]->isEnabled() &&
            !DialogFieldValidator::ReadNumber(*m_maximumFields[channel], lowestMaximum, highestMaximum,
                                              maxima[channel]))
            return false;
    }
    return true;
}

void CDlgConfigureBrushtable::accept()
{
    std::array<double, kChannels> maxima = m_maxima;
    int channels = 0;
    int brushes = 0;
    QString name;
    // The checks run from left to right and stop at the first that fails. All results go to
    // locals, so a refused OK leaves every member unchanged.
    if (!ReadMaxima(maxima) || !DialogFieldValidator::ReadInteger(*m_channels, fewestChannels, mostChannels, channels) ||
        !DialogFieldValidator::ReadInteger(*m_brushes, 1, mostBrushes, brushes) ||
        !DialogFieldValidator::ReadName(*m_name, name) || !DialogFieldValidator::CheckNoBracket(*m_alias->lineEdit()))
        return;
    m_maxima = maxima;
    m_nChannels = channels;
    m_nBrushes = brushes;
    m_strName = name;
    m_strAlias = m_alias->currentText();
    QDialog::accept();
}

} // namespace torvobrush
