#pragma once
// The Create Workobject dialog ("Robot Co-ordinate System"): three or four points measured in robot coordinates
// and the same points in work-object coordinates give the work object's frame.

#include "Applications/Kelvane/document/WorkobjectFrameFit.h"

#include <QDialog>

#include <array>
#include <optional>

class QLineEdit;

namespace kelvane {

class CLomar_Program;

class CDlgCreateWorkobject : public QDialog {
public:
    explicit CDlgCreateWorkobject(const CLomar_Program* program, QWidget* parent = nullptr);

    // P1..P4, then Q1..Q4; each point's X, Y and Z field.
    static constexpr int pointCount = 8;
    QLineEdit* Field(int point, int axis) const { return m_fields[point][axis]; }
    // Fills the point's fields from a robtarget of the program chosen in the Select dialog.
    void OnFromPoint(int point);
    // The robtarget names the "From Point..." buttons offer, module by module.
    std::vector<std::string> RobtargetNames() const;
    // Stays open, with the error shown, when the points span no frame.
    void accept() override;
    // The dialog with the program; the frame after OK.
    static std::optional<WorkobjectFrame> Ask(const CLomar_Program& program, QWidget* parent);

    const CLomar_Program* m_pProgram;
    WorkobjectFrame m_frame;

private:
    WorkobjectPoint pointOf(int point) const;

    std::array<std::array<QLineEdit*, 3>, pointCount> m_fields{};
};

} // namespace kelvane
