#pragma once
// Edits a copy of the signal list: order, type, alias and the sixteen interlock groups of each signal,
// signals added and deleted. Every change of a control changes the copy at once; the caller takes the copy
// back only after OK.

#include "Components/Process/TorvoColorChangeConfig/SignalList.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace torvocolorchangeconfig {

class CDlgIOConfiguration : public QDialog {
public:
    static constexpr int groupCount = 16;

    explicit CDlgIOConfiguration(const SignalList& signalList);

    const SignalList& signalList() const { return m_signals; }

    // A name or alias the configuration file cannot hold keeps the dialog open.
    void accept() override;

private:
    QWidget* makeListPart();
    QWidget* makeSignalPart();
    QWidget* makeGroupPart();

    void refresh();
    void showCurrent();
    bool readSelection();

    void onSelectionChanged();
    void onTypeChosen();
    void onAliasChanged();
    void onGroupClicked();
    void onAdd();
    void onDelete();
    void onMove(int step);

    SignalList m_signals;
    int m_selection = 0;
    bool m_showing = false;
    QListWidget* m_list = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QComboBox* m_typeList = nullptr;
    QLineEdit* m_aliasEdit = nullptr;
    std::array<QCheckBox*, groupCount> m_groups{};
};

} // namespace torvocolorchangeconfig
