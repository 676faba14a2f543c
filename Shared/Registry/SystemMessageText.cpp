/*
 * Turns a Win32 error code into a fixed English sentence by a plain switch. The system is not
 * asked, so the wording does not change with the display language. CRegistry shows the result in
 * its message box when Open fails.
 */
#include "Shared/Registry/SystemMessageText.h"

namespace kvshared {

std::string SystemMessageText::of(LONG error)
{
    switch (error) {
    case ERROR_SUCCESS:
        return "The operation completed successfully.";
    case ERROR_FILE_NOT_FOUND:
        return "The system cannot find the file specified.";
    case ERROR_PATH_NOT_FOUND:
        return "The system cannot find the path specified.";
    case ERROR_ACCESS_DENIED:
        return "Access is denied.";
    case ERROR_INVALID_HANDLE:
        return "The handle is invalid.";
    case ERROR_INVALID_DATA:
        return "The data is invalid.";
    case ERROR_OUTOFMEMORY:
        return "Not enough storage is available to complete this operation.";
    case ERROR_INVALID_PARAMETER:
        return "The parameter is incorrect.";
    case ERROR_BADDB:
        return "The configuration registry database is corrupt.";
    case ERROR_BADKEY:
        return "The configuration registry key is invalid.";
    case ERROR_CANTOPEN:
        return "The configuration registry key could not be opened.";
    case ERROR_CANTREAD:
        return "The configuration registry key could not be read.";
    case ERROR_CANTWRITE:
        return "The configuration registry key could not be written.";
    case ERROR_KEY_DELETED:
        return "Illegal operation attempted on a registry key that has been marked for deletion.";
    default:
        // A code without a case still gives a text that names it: 1234 becomes "Error 1234.". The
        // result is therefore never empty, which the test of a failing Open relies on.
        return "Error " + std::to_string(error) + ".";
    }
}

} // namespace kvshared
