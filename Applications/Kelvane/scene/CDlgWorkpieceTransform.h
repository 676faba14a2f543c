#pragma once
// Transform Workpiece: a workpiece's placement as a translation in millimetres, Euler angles in degrees and
// a scale factor in percent. The caller presets the members and reads them after OK.

#include "Shared/Math/CTransformationMatrix.h"

#include <QDialog>

class QLineEdit;

namespace kelvane {

class CDlgWorkpieceTransform : public QDialog {
public:
    explicit CDlgWorkpieceTransform(QWidget* parent = nullptr);

    // The transform (millimetres) and scale shown: translation to 2 decimals, angles to 4, scale to 2.
    void SetPlacement(const kvmath::CTransformationMatrix& transform, double scalePercent);
    // The transform the members give: the translation and the rotation Rz·Ry·Rx.
    kvmath::CTransformationMatrix GetTransform() const;
    // v rounded to the decimals, halves away from below: 12.345 gives 12.35.
    static double RoundTo(double value, int decimals);

    // Reads every field; a field that is not a number keeps the dialog open and the members unchanged.
    void accept() override;

    double m_dRotationX = 0.0;
    double m_dRotationY = 0.0;
    double m_dRotationZ = 0.0;
    double m_dScale = 0.0;
    double m_dTranslationX = 0.0;
    double m_dTranslationY = 0.0;
    double m_dTranslationZ = 0.0;

    QLineEdit* m_rotationX;
    QLineEdit* m_rotationY;
    QLineEdit* m_rotationZ;
    QLineEdit* m_scale;
    QLineEdit* m_translationX;
    QLineEdit* m_translationY;
    QLineEdit* m_translationZ;

private:
    // The members into the fields.
    void showValues();
};

} // namespace kelvane
