#pragma once
// Acts on a modal dialog of a test once it shows, so that a test can answer a dialog that a server runs
// with exec().

#include <QDialog>

#include <functional>

namespace testing_support {

class ModalDialogWatch {
public:
    // Runs act on the next modal dialog; a dialog of another object name fails the test and is closed.
    static void whenShown(const char* dialogName, std::function<void(QDialog&)> act);
    // The same, passing over a modal window of the given name that may show while the dialog is awaited (a
    // progress window of a slow peer).
    static void whenShownPassing(const char* dialogName, std::function<void(QDialog&)> act, const char* passedOver);
};

} // namespace testing_support
