#pragma once
// The number field of a unit edit control and the unit it is read and written in. It works with or without its
// window: the field's text is kept here and the window, while there is one, shows it and reports the user's
// typing and choice of unit.

#include "Components/Controls/QorControls/UnitFamily.h"

#include "Platform/Com/HResult.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace qorcontrols {

class CUnitEditWnd;

class UnitEditField {
public:
    explicit UnitEditField(const UnitFamily& family) : m_family(family) {}
    ~UnitEditField();
    UnitEditField(const UnitEditField&) = delete;
    UnitEditField& operator=(const UnitEditField&) = delete;

    HRESULT GetUnit(LONG* pVal) const;
    // Also selects the unit's name in the list, so that the list names the unit the field is read in.
    HRESULT PutUnit(LONG unit);
    HRESULT GetValue(LONG unit, double* pVal) const;
    HRESULT PutValue(LONG unit, double value);

    // The window, made at the first request.
    QWidget* Widget(QWidget* parent);

private:
    // The number that leads the field's text, as a decimal; 0 when none does.
    double FieldNumber() const;
    void ShowText(const QString& text);
    void ChooseUnitNamed(const QString& unitName);

    const UnitFamily& m_family;
    int m_nUnit = 0;
    QString m_strText;
    QPointer<CUnitEditWnd> m_wnd;
};

} // namespace qorcontrols
