/*
 * Builds the dispensing form from Qt widgets placed in dialog units and gives a host the COM
 * interfaces to reach it. The form is made at the first request for the widget and kept for later
 * ones. Handing over an instruction never touches the form, so the two calls may come in either
 * order.
 */
#include "Components/Process/TorvoBeadix/CProcessWindow.h"

#include "Components/Process/DialogUnitLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace torvobeadix {

using namespace TORVOBEADIXLib;

namespace {

// Gives the widget back with its own type, so the call can be nested in a place() call. The object
// name is what findChild looks for, so renaming one breaks those lookups.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

// Each child is made with the form as its parent, so Qt deletes it with the form. The shared
// parent also makes the three radio buttons exclude each other; none starts checked.
QWidget* createForm(QWidget* parent)
{
    auto* form = new QWidget(parent);
    processwindow::DialogUnitLayout layout;
    layout.place(new QLabel(QObject::tr("Gun:"), form), 5, 5, 16, 8);
    layout.place(named(new QRadioButton(QObject::tr("On"), form), "gunOn"), 5, 15, 25, 10);
    layout.place(named(new QRadioButton(QObject::tr("Off"), form), "gunOff"), 45, 15, 25, 10);
    layout.place(named(new QRadioButton(QObject::tr("Keep State"), form), "keepState"), 25, 5, 51, 10);
    layout.place(new QLabel(QObject::tr("Bead:"), form), 5, 25, 20, 8);
    auto* beads = layout.place(named(new QListWidget(form), "bead"), 5, 35, 65, 38);
    beads->setSortingEnabled(true);
    beads->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // "Edit..." has nothing to edit yet: its click is taken and does nothing.
    layout.place(named(new QPushButton(QObject::tr("Edit..."), form), "edit"), 5, 78, 65, 15);
    layout.place(new QLabel(QObject::tr("Distance:"), form), 5, 95, 31, 8);
    layout.place(named(new QLineEdit(form), "distance"), 5, 105, 50, 14);
    layout.place(new QLabel(QObject::tr("mm"), form), 60, 107, 12, 8);
    layout.apply(*form, QSize(80, 122));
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
    // The identifier comes from the paint server's library because IProcessWindow is that server's
    // interface.
    static constexpr Member members[] = {
        Member::method<&CProcessWindow::SetInstruction>(
            u"SetInstruction", TORVOCOATIXLib::dispid::IProcessWindow::SetInstruction, u"instruction"),
    };
    return members;
}

// The dispensing instructions are asked for and let go again: the form shows none of their values.
HRESULT CProcessWindow::SetInstruction(TORVOLOMARLib::IInstruction* instruction)
{
    // The query results are not looked at, so a paint instruction or a null pointer also ends in
    // S_OK.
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
    // The parent counts only when the form is made; a later call with another parent gets the same
    // form, not moved. The QPointer turns null when Qt deletes the form, so the next call builds a
    // fresh one.
    if (!m_form)
        m_form = createForm(parent);
    return m_form;
}

} // namespace torvobeadix
