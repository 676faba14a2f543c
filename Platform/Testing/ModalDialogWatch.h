#pragma once
// Acts on a modal dialog of a test once it shows, so that a test can answer a dialog that a server runs
// with exec().

#include <QDialog>

#include <functional>

namespace testing_support {

class ModalDialogWatch {
public:
    // Runs act on the next modal dialog, which act must close: a dialog that act leaves open, having failed or
    // thrown, fails the test and is closed, and so is a modal window of another object name shown before it.
    static void whenShown(const char* dialogName, std::function<void(QDialog&)> act);
    // The same, passing over a modal window of the given name that may show while the dialog is awaited (a
    // progress window of a slow peer).
    static void whenShownPassing(const char* dialogName, std::function<void(QDialog&)> act, const char* passedOver);
};

} // namespace testing_support
