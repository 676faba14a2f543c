/*
 * Lets the user pick a robot from a sorted list of library names and turns that name into a robot
 * type. The constructor fills the list and connects its signals; a selection change shows the
 * matching definition text, and a confirmed choice stores the type before the dialog closes. The
 * lookups all come from the library base class.
 */
#include "Components/Factory/QorRobotLibrary/CDlgSelectRobot.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qorrobotlibrary {

CDlgSelectRobot::CDlgSelectRobot(QWidget* owner)
    : QDialog(owner), m_robots(new QListWidget(this)), m_info(new QPlainTextEdit(this))
{
    setObjectName("CDlgSelectRobot");
    setWindowTitle("Select Robot");
    m_robots->setObjectName("robots");
    m_robots->setSortingEnabled(true);
    m_info->setObjectName("robotInfo");
    m_info->setReadOnly(true);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ok");
    ok->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Available Robots:", this), 0, 0);
    layout->addWidget(new QLabel("Robot Info:", this), 0, 1);
    layout->addWidget(m_robots, 1, 0);
    layout->addWidget(m_info, 1, 1);
    layout->addWidget(ok, 2, 1, Qt::AlignRight);
    layout->setColumnStretch(1, 1);

    for (const std::string& name : RobotNames())
        m_robots->addItem(QString::fromStdString(name));
    // Start with no current row, so that the user has to pick a robot before OK takes effect.
    m_robots->setCurrentRow(-1);
    connect(m_robots, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    connect(m_robots, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
}

void CDlgSelectRobot::accept()
{
    const QList<QListWidgetItem*> selected = m_robots->selectedItems();
    // Without a selection the dialog stays open and no type is stored.
    if (selected.isEmpty())
        return;
    // The lookup goes by name alone, so two entries with the same name give the same type.
    m_strRobotType = GetTypeFromName(selected.first()->text().toStdString());
    QDialog::accept();
}

// Calls the base class accept, not the override, which would take the selection or refuse to
// close. The caller therefore sees Accepted with an empty type.
void CDlgSelectRobot::reject()
{
    QDialog::accept();
}

void CDlgSelectRobot::OnSelectionChanged()
{
    const QList<QListWidgetItem*> selected = m_robots->selectedItems();
    const std::string file = selected.isEmpty() ? std::string() : GetXmlFromName(selected.first()->text().toStdString());
    m_info->setPlainText(file.empty() ? QString() : DefinitionText(file));
}

} // namespace qorrobotlibrary
