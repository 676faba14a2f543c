#pragma once
// Finds a dialog's controls by object name, so that a test drives a dialog as a user would.

#include <QAbstractButton>
#include <QDialog>

#include <stdexcept>
#include <string>

namespace testing_support {

template <typename T>
T& control(QDialog& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(name);
    if (!found)
        throw std::runtime_error(std::string("no control ") + name);
    return *found;
}

inline void click(QDialog& dialog, const char* name)
{
    control<QAbstractButton>(dialog, name).click();
}

} // namespace testing_support
