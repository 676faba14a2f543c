/*
 * Rethrows the exception being handled to sort it by type, so a call outside a catch block ends
 * the program; a failure's text goes to the application or, without one, to the error stream.
 */
#include "Platform/App/FailureReport.h"

#include "Platform/App/CWinApp.h"

#include <QString>

#include <exception>
#include <iostream>

namespace platform::app {

std::string ReasonOfCurrentException()
{
    try {
        throw;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what()).toStdString();
    } catch (...) {
        return "unknown exception";
    }
}

void ReportFailure(const std::string& text, bool repeatable)
{
    if (CWinApp* app = AfxGetApp())
        app->ReportCommandFailure(text, repeatable);
    else
        std::cerr << text << '\n';
}

} // namespace platform::app
