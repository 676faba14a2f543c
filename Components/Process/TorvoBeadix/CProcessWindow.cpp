#include "Components/Process/TorvoBeadix/CProcessWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace torvobeadix {

using namespace TORVOBEADIXLib;

namespace {

// The form's places are given in dialog units of an 8-point sans-serif font: 4 units are 6 pixels across,
// 8 units are 13 pixels down.
QRect dialogRect(int x, int y, int width, int height)
{
    return {x * 6 / 4, y * 13 / 8, width * 6 / 4, height * 13 / 8};
}

template <typename Widget>
Widget* placed(Widget* widget, const char* name, int x, int y, int width, int height)
{
    widget->setObjectName(name);
    widget->setGeometry(dialogRect(x, y, width, height));
    return widget;
}

QWidget* createForm(QWidget* parent)
{
    auto* form = new QWidget(parent);
    const QRect size = dialogRect(0, 0, 80, 122);
    form->resize(size.width(), size.height());
    placed(new QLabel(QObject::tr("Gun:"), form), "", 5, 5, 16, 8);
    placed(new QRadioButton(QObject::tr("On"), form), "gunOn", 5, 15, 25, 10);
    placed(new QRadioButton(QObject::tr("Off"), form), "gunOff", 45, 15, 25, 10);
    placed(new QRadioButton(QObject::tr("Keep State"), form), "keepState", 25, 5, 51, 10);
    placed(new QLabel(QObject::tr("Bead:"), form), "", 5, 25, 20, 8);
    auto* beads = placed(new QListWidget(form), "bead", 5, 35, 65, 38);
    beads->setSortingEnabled(true);
    beads->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // "Edit..." has nothing to edit yet: its click is taken and does nothing.
    placed(new QPushButton(QObject::tr("Edit..."), form), "edit", 5, 78, 65, 15);
    placed(new QLabel(QObject::tr("Distance:"), form), "", 5, 95, 31, 8);
    placed(new QLineEdit(form), "distance", 5, 105, 50, 14);
    placed(new QLabel(QObject::tr("mm"), form), "", 60, 107, 12, 8);
    return form;
}

} // namespace

std::span<const com::InterfaceEntry> CProcessWindow::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CProcessWindow, IProcessWindow>(),
        com::interfaceEntryVia<CProcessWindow, IDispatch, IProcessWindow>(),
        com::interfaceEntry<CProcessWindow, IControlWidget>(),
    };
    return map;
}

std::span<const CProcessWindow::Member> CProcessWindow::dispatchMembers()
{
    static constexpr Member members[] = {
        Member::method<&CProcessWindow::SetInstruction>(
            u"SetInstruction", TORVOCOATIXLib::dispid::IProcessWindow::SetInstruction, u"instruction"),
    };
    return members;
}

// The dispensing instructions are asked for and let go again: the form shows none of their values.
HRESULT CProcessWindow::SetInstruction(TORVOLOMARLib::IInstruction* instruction)
{
    if (instruction) {
        com::ComPtr<IDispL> dispL;
        instruction->QueryInterface(com::interfaceId<IDispL>(), dispL.putVoid());
        com::ComPtr<IDispC> dispC;
        instruction->QueryInterface(com::interfaceId<IDispC>(), dispC.putVoid());
    }
    return S_OK;
}

QWidget* CProcessWindow::widget(QWidget* parent)
{
    if (!m_form)
        m_form = createForm(parent);
    return m_form;
}

} // namespace torvobeadix
