#pragma once
// The library's state, one per loaded image: the two files, the filter, the operation and the
// mirror settings, and the run that rewrites the input into the output.

#include "Components/Text/LomarOp/Filter.h"
#include "Components/Text/LomarOp/Operation.h"
#include "Components/Text/LomarOp/ProgramInput.h"
#include "Components/Text/LomarOp/ProgramOutput.h"

#include "Shared/LomarOp/MirrorConfiguration.h"

#include <functional>

namespace lomarop {

class Statement;

class OperationsLibrary {
public:
    static OperationsLibrary& Instance();

    int SetInputFileName(const char* path);
    int SetOutputFileName(const char* path);
    // Starts a new call sequence: files that an unfinished sequence left open are closed unwritten,
    // as a freshly loaded library would have them (unloading may leave the image in memory).
    void FilterClear();
    Filter& GetFilter() { return m_filter; }
    void SetOperation(const Operation& operation) { m_operation = operation; }

    int OperationsDo();
    int Mirror(int plane, double offset);

private:
    using StatementChange = std::function<void(Statement&)>;

    int Run(const StatementChange& change);
    void CloseUnwritten();

    ProgramInput m_input;
    ProgramOutput m_output;
    Filter m_filter;
    Operation m_operation;
    MirrorConfiguration m_mirrorConfiguration;
};

} // namespace lomarop
