#pragma once
// The Mirror dialog: the mirror plane and the offset of the plane.

#include "Applications/Kelvane/document/CMirrorCommand.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QRadioButton;

namespace kelvane {

class CDlgMirror : public QDialog {
public:
    explicit CDlgMirror(QWidget* parent = nullptr);

    // The fields' values; none while the offset is no number.
    std::optional<MirrorParameters> Parameters() const;
    // Shows the dialog modally; the parameters after OK, none after Cancel.
    static std::optional<MirrorParameters> Ask(QWidget* parent);

    void accept() override;

    QRadioButton* m_xz;
    QRadioButton* m_yz;
    QLineEdit* m_offset;
};

} // namespace kelvane
