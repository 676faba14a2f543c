#pragma once
// The window of a unit edit control: a right-aligned number field with the family's unit list beside it. It
// only shows; what the user types and chooses goes to the handlers its control sets.

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

namespace qorcontrols {

class CUnitEditWnd : public QWidget {
public:
    struct Handlers {
        std::function<void(const QString& text)> textChanged;
        std::function<void(const QString& unitName)> unitChosen;
    };

    // Holds the module while it lives: a host may keep the window after releasing the control.
    CUnitEditWnd(QWidget* parent, const std::vector<std::string>& unitNames);
    ~CUnitEditWnd() override;

    void SetHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    // The control is going: nothing reaches it any more.
    void Detach() { m_handlers = {}; }

    void SetText(const QString& text);
    // Selects the list's entry of that name (letter case ignored); the list stays as it is without one.
    void SelectUnitName(const QString& unitName);

private:
    QLineEdit* m_field;
    QComboBox* m_unitList;
    Handlers m_handlers;
};

} // namespace qorcontrols
