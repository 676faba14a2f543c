/*
 * Keeps the scaling factor and the new length in step while either is edited. A typed length goes
 * through OnChangeNewLength to the factor, a chosen or typed factor through OnScalingChanged to
 * the length, both with the old length as base. m_updating marks text that the code itself puts in
 * the combo box, so that it is not taken for a choice of the user.
 */
#include "Components/Controls/TorvoColorChange/CDlgScaleSequence.h"

#include "Platform/Text/NumberText.h"
#include "Shared/Language/ModuleLanguage.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace torvocolorchange {

namespace {

QString scaleSequenceText(const char* source)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text("CDlgScaleSequence", source));
}

QString formatted(const char* format, double value)
{
    return QString::fromStdString(platform::NumberText::format(format, value));
}

double number(const QString& text)
{
    double value = 0.0;
    return platform::NumberText::scan(text.toUtf8().constData(), "%lf", &value) == 1 ? value : 0.0;
}

// The row has no parent yet; adding it to a form layout hands it, with the edit inside, to the
// group.
QWidget* withUnit(QLineEdit* edit)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    layout->addWidget(new QLabel("s"));
    return row;
}

} // namespace

CDlgScaleSequence::CDlgScaleSequence(QWidget* parent)
    : QDialog(parent), m_editOldLength(new QLineEdit), m_editNewLength(new QLineEdit), m_comboScaling(new QComboBox)
{
    setObjectName("Scaling");
    setWindowTitle(scaleSequenceText("Scaling"));
    m_editOldLength->setObjectName("OldLength");
    m_editOldLength->setReadOnly(true);
    m_editNewLength->setObjectName("NewLength");
    m_comboScaling->setObjectName("ScalingFactor");
    m_comboScaling->setEditable(true);
    m_comboScaling->addItems({"25%", "50%", "75%", "100%", "125%", "150%", "200%"});

    auto* group = new QGroupBox(scaleSequenceText("CC sequence length:"));
    auto* lengths = new QFormLayout(group);
    lengths->addRow(scaleSequenceText("Old Length:"), withUnit(m_editOldLength));
    lengths->addRow(scaleSequenceText("New Length:"), withUnit(m_editNewLength));
    auto* scaling = new QFormLayout;
    scaling->addRow(scaleSequenceText("Scaling:"), m_comboScaling);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(scaling);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgScaleSequence::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgScaleSequence::reject);
    // textEdited reports typing only, so the setText in UpdateNewLength does not call back here.
    // currentTextChanged also reports setEditText, which is why that side needs m_updating.
    connect(m_editNewLength, &QLineEdit::textEdited, this, &CDlgScaleSequence::OnChangeNewLength);
    connect(m_comboScaling, &QComboBox::currentTextChanged, this, &CDlgScaleSequence::OnScalingChanged);
}

double CDlgScaleSequence::ScaleFromText(const QString& text)
{
    const int percent = text.indexOf('%');
    if (percent < 0)
        return number(text);
    QString withoutPercent = text;
    // Only the first percent sign is taken out, wherever it stands: "50%" gives 50 * 0.01 = 0.5.
    withoutPercent.remove(percent, 1);
    return number(withoutPercent) * 0.01;
}

QString CDlgScaleSequence::TextForScale(double scale)
{
    // 9.5 gives "950%" and 12 gives "12"; ScaleFromText reads both forms back.
    return scale < 10.0 ? formatted("%G%%", scale * 100.0) : formatted("%G", scale);
}

void CDlgScaleSequence::showEvent(QShowEvent* event)
{
    // Without the flag the shown text, rounded to six digits by %G, would be read back into
    // m_dScale.
    m_updating = true;
    m_editOldLength->setText(formatted("%G", m_dOldLength));
    const QString shown = TextForScale(m_dScale);
    const int entry = m_comboScaling->findText(shown, Qt::MatchExactly);
    if (entry >= 0)
        m_comboScaling->setCurrentIndex(entry);
    else
        m_comboScaling->setEditText(shown);
    m_updating = false;
    UpdateNewLength();
    QDialog::showEvent(event);
}

void CDlgScaleSequence::UpdateNewLength()
{
    m_dNewLength = m_dOldLength * m_dScale;
    m_editNewLength->setText(formatted("%G", m_dNewLength));
}

void CDlgScaleSequence::OnChangeNewLength(const QString& typed)
{
    m_dNewLength = number(typed);
    // Without an old length there is no ratio: the factor stays and only the new length is taken.
    if (m_dOldLength == 0.0)
        return;
    m_dScale = m_dNewLength / m_dOldLength;
    // Otherwise UpdateNewLength would rewrite the edit during typing, turning "12." into "12".
    m_updating = true;
    m_comboScaling->setEditText(TextForScale(m_dScale));
    m_updating = false;
}

void CDlgScaleSequence::OnScalingChanged(const QString& chosen)
{
    if (m_updating)
        return;
    m_dScale = ScaleFromText(chosen);
    UpdateNewLength();
}

void CDlgScaleSequence::accept()
{
    // The result is the factor as shown: 10 s from 3 s reads "333.333%" and returns 3.33333, while
    // m_dNewLength stays 10.
    m_dScale = ScaleFromText(m_comboScaling->currentText());
    QDialog::accept();
}

} // namespace torvocolorchange
