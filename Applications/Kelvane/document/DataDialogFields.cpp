/*
 * Moves numbers between dialog text fields and position, orientation and pose values. Fields come
 * in triples ordered x, y, z, and angles are degrees on screen but radians in the rotation
 * functions. The functions that read a triple put 0 in place of text that is not a number, so a
 * dialog that must refuse such entries has to run CheckNumbers before reading.
 */
#include "Applications/Kelvane/document/DataDialogFields.h"

#include "Applications/Kelvane/document/NumberField.h"
#include "Shared/Math/RotationMath.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kelvane::DataDialogFields {

namespace {

constexpr double degreesPerRadian = 57.29577951308232;
constexpr double radiansPerDegree = 0.017453292519943295;

} // namespace

QString FormatNumber(double value)
{
    char text[64];
    // An angle of -0 (a turn that ends at zero) shows as 0.
    std::snprintf(text, sizeof text, "%lg", value == 0 ? 0.0 : value);
    return text;
}

std::optional<double> ReadNumber(const QLineEdit& field)
{
    double value = 0;
    // Scanning stops at the first character that does not fit, so "12abc" reads as 12. Words such
    // as "inf" and "nan" do scan as numbers, and the finite test drops them.
    if (std::sscanf(field.text().toStdString().c_str(), "%lf", &value) != 1 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool CheckNumbers(const std::vector<NamedField>& fields)
{
    // Stops at the first field that is refused, so the later ones are not checked in that pass; an
    // empty list passes.
    return std::all_of(fields.begin(), fields.end(),
                       [](const NamedField& named) { return NumberField::Accept(*named.field, named.name); });
}

Triple AddTriple(QGridLayout& grid, int row, int column, const QString& unit)
{
    Triple fields{};
    // Each axis takes one row and three columns: letter, field, unit. The widgets are made without
    // a parent and get one from the layout once it is set on a widget.
    for (int axis = 0; axis < 3; ++axis) {
        grid.addWidget(new QLabel(QString("xyz"[axis]) + ":"), row + axis, column);
        fields[axis] = new QLineEdit;
        grid.addWidget(fields[axis], row + axis, column + 1);
        grid.addWidget(new QLabel(unit), row + axis, column + 2);
    }
    return fields;
}

void AddOkCancel(QDialog& dialog, QBoxLayout& layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(buttons);
}

void NameTriple(std::vector<NamedField>& names, const Triple& fields, const QString& group)
{
    for (int axis = 0; axis < 3; ++axis)
        names.push_back({fields[axis], group + " " + QString("xyz"[axis])});
}

void ShowAngles(const CLomarOrient& rot, const Triple& fields)
{
    double quaternion[4];
    rot.GetQuaternion(quaternion);
    double aboutZ = 0;
    double aboutY = 0;
    double aboutX = 0;
    // The angles come back z first while the fields are x first, so a quarter turn about z shows
    // as 90 in fields[2].
    kvmath::QuaternionToEulerAngles(quaternion, aboutZ, aboutY, aboutX);
    fields[0]->setText(FormatNumber(aboutX * degreesPerRadian));
    fields[1]->setText(FormatNumber(aboutY * degreesPerRadian));
    fields[2]->setText(FormatNumber(aboutZ * degreesPerRadian));
}

CLomarOrient ReadAngles(const Triple& fields)
{
    double quaternion[4];
    // The arguments run z, y, x, matching ShowAngles; changing the order in one of the two alone
    // would swap angles between showing and reading.
    kvmath::EulerAnglesToQuaternion(quaternion, ReadNumber(*fields[2]).value_or(0) * radiansPerDegree,
                                    ReadNumber(*fields[1]).value_or(0) * radiansPerDegree,
                                    ReadNumber(*fields[0]).value_or(0) * radiansPerDegree);
    CLomarOrient rot;
    rot.SetQuaternionValues(quaternion);
    return rot;
}

void ShowPosition(double x, double y, double z, const Triple& fields)
{
    fields[0]->setText(FormatNumber(x));
    fields[1]->setText(FormatNumber(y));
    fields[2]->setText(FormatNumber(z));
}

CLomarPos ReadPosition(const Triple& fields)
{
    return CLomarPos(ReadNumber(*fields[0]).value_or(0), ReadNumber(*fields[1]).value_or(0),
                     ReadNumber(*fields[2]).value_or(0));
}

CLomarPose ReadPose(const Triple& translation, const Triple& angles)
{
    CLomarPose pose;
    pose.SetComponents(ReadPosition(translation), ReadAngles(angles));
    return pose;
}

double RoundToDecimals(double value, int decimals)
{
    // Builds the power of ten by repeated squaring: for 3 decimals the factor goes 1, 10, 1000
    // while square goes 10, 100, 10000. Zero or negative decimals skip the loop and round to a
    // whole number.
    double factor = 1;
    double square = 10;
    for (int power = decimals; power > 0; power >>= 1) {
        if (power & 1)
            factor *= square;
        square *= square;
    }
    const double scaled = factor * value;
    const double lower = std::floor(scaled);
    // Halves go upwards for negative values too: with 0 decimals 2.5 gives 3 and -2.5 gives -2.
    return scaled - lower < 0.5 ? lower / factor : (lower + 1) / factor;
}

} // namespace kelvane::DataDialogFields
