#pragma once
// The factory of the factory server's tests with the file list, the factory server and the factory open server
// registered as well, and the robot "Robot 1" in plant/S1/R1 whose alias file the tests write. A dialog is
// answered by a function once it shows; a dialog still open after it fails the test and is closed.

#include "Components/Factory/TorvoFactoryOpen/TorvoFactoryOpenInterfaces.h"

#include "Shared/Testing/FactoryTreeFixture.h"

#include <QDialog>

#include <functional>
#include <string>

class QTreeWidget;

namespace torvofactoryopentest {

class FactoryOpen : public qorfactorytest::FactoryTree {
protected:
    FactoryOpen();

    std::string robotFolder() const { return root() + "S1/R1/"; }
    void writeAliases(const std::string& programs) const;
    com::ComPtr<TorvoFactoryOpenLib::IFactory> newServer() const;

    struct Result {
        HRESULT hr;
        std::string file;
        std::string data;
    };
    // Open on the plant, the dialog answered by act; the two strings as shown() gives them.
    Result open(const std::function<void(QDialog&)>& act) const;

    // Steps inside the dialog.
    static void selectRobot(QDialog& dialog, const QString& label = "Robot 1");
    static void selectTab(QDialog& dialog, int tab);
    static QStringList rows(QDialog& dialog);
    static void selectRow(QDialog& dialog, const QString& alias);
    static void selectFiles(QDialog& dialog, const QStringList& names);
    static void clickOk(QDialog& dialog);
};

} // namespace torvofactoryopentest
