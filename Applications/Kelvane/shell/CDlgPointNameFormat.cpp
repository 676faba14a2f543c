/*
 * Lays out the point name options page and keeps a sample of the name up to date while the user
 * types. Each edit or click runs takeControls, which copies all the controls into the members and
 * builds the sample from them. The members thus follow the user before SaveControls is called.
 */
#include "Applications/Kelvane/shell/CDlgPointNameFormat.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kelvane {

CDlgPointNameFormat::CDlgPointNameFormat()
    : COptionsPage(254, "Point Name Format")
    , m_prefix1(NewEdit(1214))
    , m_prefix2(NewEdit(1217))
    , m_postfix(NewEdit(1215))
    , m_routine(NewCheckBox(1216, "<Routine>"))
    , m_sample(new QLabel)
{
    m_sample->setObjectName(QStringLiteral("1223"));
    m_sample->setAlignment(Qt::AlignCenter);
    // A label paints no background of its own unless told to, so the white would not show without
    // this. The text colour is fixed as well, to stay readable on white under a dark desktop
    // theme.
    m_sample->setAutoFillBackground(true);
    QPalette white = m_sample->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    m_sample->setPalette(white);
    auto* format = new QHBoxLayout;
    format->addWidget(new QLabel("Prefix 1:"));
    format->addWidget(m_prefix1);
    format->addWidget(m_routine);
    format->addWidget(new QLabel("Prefix 2:"));
    format->addWidget(m_prefix2);
    format->addWidget(new QLabel("<Number>"));
    format->addWidget(new QLabel("Postfix:"));
    format->addWidget(m_postfix);
    auto* sample = new QGroupBox("Sample");
    auto* sampleLayout = new QVBoxLayout(sample);
    sampleLayout->setContentsMargins(1, 1, 1, 1);
    sampleLayout->addWidget(m_sample);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(format);
    layout->addWidget(sample);
    layout->addStretch();
    // textEdited reports only the user's typing. With textChanged, the first setText in
    // LoadControls would run takeControls and overwrite the members not yet shown with the old
    // contents of their fields.
    for (QLineEdit* edit : {m_prefix1, m_prefix2, m_postfix})
        connect(edit, &QLineEdit::textEdited, this, [this] { takeControls(); });
    connect(m_routine, &QCheckBox::clicked, this, [this] { takeControls(); });
}

std::string CDlgPointNameFormat::SampleText() const
{
    // With prefixes "P" and "_" and postfix "a" this gives "PMyRoutine_1a", or "P_1a" without the
    // routine.
    return m_strPrefix1 + (m_nRoutine ? "MyRoutine" : "") + m_strPrefix2 + "1" + m_strPostfix;
}

void CDlgPointNameFormat::LoadControls()
{
    m_prefix1->setText(QString::fromStdString(m_strPrefix1));
    m_prefix2->setText(QString::fromStdString(m_strPrefix2));
    m_postfix->setText(QString::fromStdString(m_strPostfix));
    m_routine->setChecked(m_nRoutine != 0);
    m_sample->setText(QString::fromStdString(SampleText()));
}

bool CDlgPointNameFormat::SaveControls()
{
    // Also catches text put into the fields by code, which emits no textEdited. Any text is
    // accepted, so the save cannot fail.
    takeControls();
    return true;
}

void CDlgPointNameFormat::takeControls()
{
    m_strPrefix1 = m_prefix1->text().toStdString();
    m_strPrefix2 = m_prefix2->text().toStdString();
    m_strPostfix = m_postfix->text().toStdString();
    m_nRoutine = m_routine->isChecked() ? 1 : 0;
    m_sample->setText(QString::fromStdString(SampleText()));
}

} // namespace kelvane
