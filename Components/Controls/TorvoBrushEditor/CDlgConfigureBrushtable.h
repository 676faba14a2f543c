#pragma once
// "Configure Brushtable": name, alias, channel count, brush count and channel maxima of a table. The caller
// puts the values in before DoModal and reads them back after OK.

#include <QDialog>
#include <QStringList>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace torvobrush {

class CDlgConfigureBrushtable : public QDialog {
public:
    static constexpr int kChannels = 5;

    explicit CDlgConfigureBrushtable(QWidget* parent = nullptr);

    // The members shown, then the dialog; QDialog::Accepted with the edited members after OK.
    int DoModal();
    void accept() override;

    QStringList m_aliases;
    QString m_strName;
    QString m_strAlias;
    int m_nChannels = 0;
    int m_nBrushes = 0;
    std::array<double, kChannels> m_maxima = {0.0, 0.0, 0.0, 0.0, 0.0};

private:
    void ShowMembers();
    void ChannelCountTyped();
    void BrushCountTyped();
    bool ReadMaxima(std::array<double, kChannels>& maxima);

    QLineEdit* m_name;
    QComboBox* m_alias;
    QLineEdit* m_channels;
    QSpinBox* m_channelsUpDown;
    QLineEdit* m_brushes;
    QSpinBox* m_brushesUpDown;
    std::array<QLineEdit*, kChannels> m_maximumFields;
    std::array<QLabel*, kChannels> m_maximumLabels;
};

} // namespace torvobrush
