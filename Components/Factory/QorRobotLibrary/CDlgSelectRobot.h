#pragma once
// The selection of a robot from the library: its names in a sorted list, and the selected robot's definition
// file shown as read-only text. Escape and the close box end it as OK does, without taking the selection.

#include "Shared/FactoryFiles/CRobotLibraryBase.h"

#include <QDialog>

#include <string>

class QListWidget;
class QPlainTextEdit;

namespace qorrobotlibrary {

class CDlgSelectRobot : public QDialog, public kvshared::CRobotLibraryBase {
public:
    explicit CDlgSelectRobot(QWidget* owner = nullptr);

    // The type of the robot chosen with OK; empty otherwise.
    const std::string& ChosenType() const { return m_strRobotType; }

    void accept() override;
    void reject() override;

private:
    void OnSelectionChanged();

    QListWidget* m_robots;
    QPlainTextEdit* m_info;
    std::string m_strRobotType;
};

} // namespace qorrobotlibrary
