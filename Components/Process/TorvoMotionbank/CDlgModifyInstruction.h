#pragma once
// Edits one definition: its name, its parameters in order with their types, and its movement type. OK is
// refused, with the reason in the status field, until the definition is one the catalogue can use.

#include "Components/Process/TorvoMotionbank/MovementDefinition.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;

namespace torvomotionbank {

class CDlgModifyInstruction : public QDialog {
public:
    // otherNames: the names of the other definitions, which this one may not take in any case.
    CDlgModifyInstruction(std::vector<std::string> otherNames, MovementDefinition definition,
                          QWidget* parent = nullptr);

    const MovementDefinition& definition() const { return m_definition; }

    void accept() override;

private:
    QWidget* newTypeGroup();
    QWidget* newMovementGroup();
    QWidget* newParameterButtons();
    void refillParameters(int selected);
    void update();
    bool validate();
    // The message of the first rule the definition breaks, or null.
    const char* firstFault() const;
    void addParameter();
    void deleteParameter();
    void moveParameter(int step);

    std::vector<std::string> m_otherNames;
    MovementDefinition m_definition;
    QLineEdit* m_nameEdit;
    QListWidget* m_parameterList;
    QButtonGroup* m_types;
    QButtonGroup* m_movementTypes;
    QLabel* m_status;
};

} // namespace torvomotionbank
