#pragma once
// Asks the user for a controller's FTP user and password, when the controller refused the login or none is kept
// for it. The password is typed hidden and goes nowhere but back to the caller.

#include <string>

namespace kvshared {

struct ControllerLogin;

class ControllerLoginDialog {
public:
    // The dialog's object name, by which tests find it.
    static constexpr const char* objectName = "ControllerLoginDialog";

    // Shows the controller's name and why the login is asked for; the user field starts with login.user. False
    // when the user cancels (login unchanged) or without a widget application.
    static bool ask(const std::string& controller, const std::string& reason, ControllerLogin& login);
};

} // namespace kvshared
