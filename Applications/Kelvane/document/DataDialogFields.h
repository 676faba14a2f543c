#pragma once
// What the robtarget, tool-data and work-object dialogs share: numbers written with "%lg" and read with
// "%lf", orientations shown as Z Y' X'' angles in degrees, and a field that holds no number refusing OK.

#include "Shared/LomarModel/CLomarOrient.h"
#include "Shared/LomarModel/CLomarPose.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class QBoxLayout;
class QDialog;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace kelvane::DataDialogFields {

using Triple = std::array<QLineEdit*, 3>;

struct NamedField {
    QLineEdit* field;
    QString name;
};

QString FormatNumber(double value);
// The number the text begins with; nothing for a text that holds none, or for an infinite or undefined value.
std::optional<double> ReadNumber(const QLineEdit& field);
// Every field holds a number; else the user is told which one does not, as every number field tells it, and it
// gets the focus.
bool CheckNumbers(const std::vector<NamedField>& fields);

// "x:", "y:", "z:" with their fields and the unit behind them, in one row of the grid from the column on.
Triple AddTriple(QGridLayout& grid, int row, int column, const QString& unit);
// OK and Cancel at the foot of the dialog, OK running the dialog's own accept.
void AddOkCancel(QDialog& dialog, QBoxLayout& layout);
// The names of a triple's fields for the message of a field that holds no number ("Translation x", ...).
void NameTriple(std::vector<NamedField>& names, const Triple& fields, const QString& group);

void ShowAngles(const CLomarOrient& rot, const Triple& fields);
// The fields must hold numbers.
CLomarOrient ReadAngles(const Triple& fields);
void ShowPosition(double x, double y, double z, const Triple& fields);
CLomarPos ReadPosition(const Triple& fields);
CLomarPose ReadPose(const Triple& translation, const Triple& angles);

// Rounded half up to the decimals.
double RoundToDecimals(double value, int decimals);

} // namespace kelvane::DataDialogFields
