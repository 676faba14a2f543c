/*
 * Converts a workpiece's placement between a matrix with a scale and seven editable numbers.
 * SetPlacement() splits the matrix into rounded members and shows them, accept() reads the fields
 * back into the members, and GetTransform() builds a matrix from them. Text typed into a field
 * therefore has no effect on GetTransform() until OK succeeds. Angles are degrees in the members
 * and fields, and radians only in the calls to the rotation functions.
 */
#include "Applications/Kelvane/scene/CDlgWorkpieceTransform.h"

#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Math/RotationMath.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <optional>

namespace kelvane {

namespace {

constexpr double pi = 3.141592653589793;
constexpr int translationDecimals = 2;
// Rounding to 4 decimals shifts an angle by at most 0.00005 degrees, which is about 0.0009 mm at 1
// m from the axis.
constexpr int angleDecimals = 4;
constexpr int scaleDecimals = 2;

QLineEdit* addField(QFormLayout& form, const char* label, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setAlignment(Qt::AlignRight);
    form.addRow(label, field);
    return field;
}

// Returns the box and hands its layout back through form, which the next addField() calls fill.
// The layout belongs to the box.
QGroupBox* group(const char* title, QWidget* parent, QFormLayout*& form)
{
    auto* box = new QGroupBox(title, parent);
    form = new QFormLayout(box);
    return box;
}

std::optional<double> numberIn(const QLineEdit& field)
{
    bool isNumber = false;
    const double value = field.text().trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

CDlgWorkpieceTransform::CDlgWorkpieceTransform(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Transform Workpiece");
    // One pointer serves the three groups in turn, so each group() call must come before the
    // fields that belong to it.
    QFormLayout* form = nullptr;
    auto* translation = group("Translation:", this, form);
    m_translationX = addField(*form, "X (mm):", translation);
    m_translationY = addField(*form, "Y (mm):", translation);
    m_translationZ = addField(*form, "Z (mm):", translation);
    auto* rotation = group("Rotation:", this, form);
    m_rotationX = addField(*form, "X (\u00b0):", rotation);
    m_rotationY = addField(*form, "Y (\u00b0):", rotation);
    m_rotationZ = addField(*form, "Z (\u00b0):", rotation);
    auto* scaling = group("Scaling:", this, form);
    m_scale = addField(*form, "Scale Factor: (%)", scaling);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* part : {static_cast<QWidget*>(translation), static_cast<QWidget*>(rotation),
                          static_cast<QWidget*>(scaling), static_cast<QWidget*>(buttons)})
        layout->addWidget(part);
    // Fills the fields with the members' initial zeros until SetPlacement() is called.
    showValues();
}

double CDlgWorkpieceTransform::RoundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    const double below = std::floor(scaled);
    // Adding zero turns a rounded -0 into 0, which the field shows without a sign.
    return (scaled - below < 0.5 ? below : below + 1.0) / scale + 0.0;
}

// The members take the rounded values, so GetTransform() returns the rounded placement and not the
// exact matrix passed in.
void CDlgWorkpieceTransform::SetPlacement(const kvmath::CTransformationMatrix& transform, double scalePercent)
{
    m_dTranslationX = RoundTo(transform.GetTranslationX(), translationDecimals);
    m_dTranslationY = RoundTo(transform.GetTranslationY(), translationDecimals);
    m_dTranslationZ = RoundTo(transform.GetTranslationZ(), translationDecimals);
    double quaternion[4];
    transform.GetQuaternion(quaternion);
    double aboutZ = 0.0;
    double aboutY = 0.0;
    double aboutX = 0.0;
    // The angles come back in the order Z, Y, X, the same order in which GetTransform() passes
    // them on. Changing one call without the other would swap axes.
    kvmath::QuaternionToEulerAngles(quaternion, aboutZ, aboutY, aboutX);
    m_dRotationX = RoundTo(aboutX * 180.0 / pi, angleDecimals);
    m_dRotationY = RoundTo(aboutY * 180.0 / pi, angleDecimals);
    m_dRotationZ = RoundTo(aboutZ * 180.0 / pi, angleDecimals);
    m_dScale = RoundTo(scalePercent, scaleDecimals);
    showValues();
}

// Works from the members and not from the fields. The scale is left out of the matrix, so the
// caller has to read m_dScale as well.
kvmath::CTransformationMatrix CDlgWorkpieceTransform::GetTransform() const
{
    kvmath::CTransformationMatrix transform;
    double rotation[9];
    // Degrees become radians here: 90 * pi / 180 is pi / 2. The nine elements are then passed to
    // SetRotation() in the order they were filled.
    kvmath::EulerAnglesToRotationMatrix(rotation, m_dRotationZ * pi / 180.0, m_dRotationY * pi / 180.0,
                                        m_dRotationX * pi / 180.0);
    transform.SetRotation(rotation[0], rotation[1], rotation[2], rotation[3], rotation[4], rotation[5], rotation[6],
                          rotation[7], rotation[8]);
    transform.SetTranslationXYZ(m_dTranslationX, m_dTranslationY, m_dTranslationZ);
    return transform;
}

void CDlgWorkpieceTransform::showValues()
{
    // The pairing of field and member must match the one in accept(), or a value would be shown in
    // one place and read back into another.
    const std::array<std::pair<QLineEdit*, double>, 7> fields = {{{m_translationX, m_dTranslationX},
                                                                  {m_translationY, m_dTranslationY},
                                                                  {m_translationZ, m_dTranslationZ},
                                                                  {m_rotationX, m_dRotationX},
                                                                  {m_rotationY, m_dRotationY},
                                                                  {m_rotationZ, m_dRotationZ},
                                                                  {m_scale, m_dScale}}};
    for (const auto& [field, value] : fields)
        field->setText(QString::fromStdString(platform::NumberText::format("%lg", value)));
}

// Works in two passes: the first reads the fields into a local array, the second copies that array
// to the members. A bad seventh field thus cannot leave six members already changed.
void CDlgWorkpieceTransform::accept()
{
    const std::array<std::pair<QLineEdit*, double*>, 7> fields = {{{m_translationX, &m_dTranslationX},
                                                                   {m_translationY, &m_dTranslationY},
                                                                   {m_translationZ, &m_dTranslationZ},
                                                                   {m_rotationX, &m_dRotationX},
                                                                   {m_rotationY, &m_dRotationY},
                                                                   {m_rotationZ, &m_dRotationZ},
                                                                   {m_scale, &m_dScale}}};
    std::array<double, 7> values{};
    for (std::size_t index = 0; index < fields.size(); ++index) {
        const std::optional<double> value = numberIn(*fields[index].first);
        if (!value) {
            platform::PromptService::current().messageBox("Please enter a number.", "Transform Workpiece",
                                                          MB_OK | MB_ICONEXCLAMATION);
            // Puts the cursor into the first field that failed. Returning without calling
            // QDialog::accept() keeps the dialog open, and later fields are not checked until the
            // next OK.
            fields[index].first->setFocus();
            return;
        }
        values[index] = *value;
    }
    // Reached only when all seven fields held finite numbers. The members must be set before
    // QDialog::accept() ends the dialog, since the caller reads them next.
    for (std::size_t index = 0; index < fields.size(); ++index)
        *fields[index].second = values[index];
    QDialog::accept();
}

} // namespace kelvane
