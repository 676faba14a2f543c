#pragma once
// The exception that interface wrappers throw for a failed call (the HRESULT and the server's description),
// caught per command by the code that issued it.

#include "Platform/Com/Bstr.h"

#include <exception>
#include <string>

namespace com {

class ComError : public std::exception {
public:
    explicit ComError(HRESULT hr, BSTR description = {});

    // Throws for a failure code, with the description the failing server left for this thread;
    // success codes, positive Win32 numbers included, return normally.
    static void check(HRESULT hr);

    HRESULT Error() const { return m_hr; }
    const BSTR& Description() const { return m_description; }
    // The description, or "Error 0x80004005" when the server gave none.
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    HRESULT m_hr;
    BSTR m_description;
    std::string m_message;
};

} // namespace com
