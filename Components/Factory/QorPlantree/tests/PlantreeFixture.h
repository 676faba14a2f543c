#pragma once
// The factory of the factory server's tests with the file list and the factory command server registered as
// well. A dialog is answered by a function once it shows; a dialog still open after it fails the test.

#include "Components/Factory/QorPlantree/QorPlantreeInterfaces.h"

#include "Shared/Testing/FactoryTreeFixture.h"

#include <QDialog>

#include <functional>
#include <string>

namespace qorplantreetest {

using qorfactorytest::text;

class Plantree : public qorfactorytest::FactoryTree {
protected:
    Plantree();

    com::ComPtr<QorPlantreeLib::IFactoryCommand> newCommand() const;
    // The dialog named dialogName answered by act when it shows.
    static void whenShown(const char* dialogName, const std::function<void(QDialog&)>& act);
    static void selectNode(QDialog& dialog, const QString& label);
    // The station of the robot labelled robot: two stations carry the same name.
    static void selectStationOf(QDialog& dialog, const QString& robot);
    static void click(QDialog& dialog, const char* button);
    static void type(QDialog& dialog, const char* edit, const QString& value);
    // The only prompt so far, its text.
    std::string lastPrompt() const;
    static std::string read(const std::string& path);
};

} // namespace qorplantreetest
