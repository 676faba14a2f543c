#pragma once
// What the path writer needs of its program document besides the scene document (the model, its parser and the
// scene flags): the text-control bridge that generated text goes through, the modified mark, and the name format
// of new points. Each text operation shows a control failure itself and reads the text again where it says so.

#include "Platform/Com/HResult.h"

#include <string>

namespace kelvane {

class IPathDocument {
public:
    virtual ~IPathDocument() = default;

    // The text unchanged, the whole text parsed again; 1, or 0 on a failure.
    virtual int InsertTextAt(int column, int line, const std::string& text) = 0;
    virtual void DeleteLines(int first, int last) = 0;
    virtual HRESULT DeleteProgramLine(int line) = 0;
    // Whole lines before the line in one change, the model reading just these lines; 1, or 0 on a failure.
    virtual int insertParsedLines(int line, const std::string& text) = 0;
    // The lines first to last - 1 become the text, in one change.
    virtual void replaceLines(int first, int last, const std::string& text) = 0;
    virtual void MarkModified() = 0;
    // The name format of new points of the routine.
    virtual std::string pointNameFormat(const std::string& routine) const = 0;
};

} // namespace kelvane
