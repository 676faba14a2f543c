/*
 * Runs a program from the input file through the parser into the output file, changing each
 * statement on the way. The exported functions share one instance, so the filter, operation and
 * open files set by earlier calls are what OperationsDo and Mirror work with. Each run closes both
 * files, while the filter and operation stay for the next.
 */
#include "Components/Text/LomarOp/OperationsLibrary.h"

#include "Components/Text/LomarOp/MirrorPlane.h"
#include "Components/Text/LomarOp/Parser.h"
#include "Components/Text/LomarOp/Statement.h"
#include "Platform/Files/StandardLocations.h"

#include <utility>

namespace lomarop {

namespace {

constexpr const char* kSettingsFileName = "LomarOp.ini";

} // namespace

OperationsLibrary& OperationsLibrary::Instance()
{
    static OperationsLibrary library;
    return library;
}

int OperationsLibrary::SetInputFileName(const char* path)
{
    return m_input.Open(path) ? 1 : 0;
}

int OperationsLibrary::SetOutputFileName(const char* path)
{
    return m_output.Open(path) ? 1 : 0;
}

void OperationsLibrary::CloseUnwritten()
{
    m_input.Close();
    m_output = ProgramOutput();
}

void OperationsLibrary::FilterClear()
{
    CloseUnwritten();
    m_filter.Clear();
}

int OperationsLibrary::Run(const StatementChange& change)
{
    Parser parser(m_input);
    bool failed = false;
    while (std::unique_ptr<Statement> statement = parser.Get()) {
        change(*statement);
        // Read after the change, which can set these marks. One failure does not stop the loop, so
        // the remaining statements are still written.
        failed = failed || statement->HasError() || statement->HasUnchangedValue();
        statement->Write(m_output);
        // Comes after Write, because the parser may reuse this object for the next statement of
        // its kind.
        parser.Recycle(std::move(statement));
    }
    // Both files are closed before the results are combined; inside the && a failure would skip
    // the closing of the output.
    const bool inputRead = m_input.Close();
    const bool outputSaved = m_output.Close();
    return !failed && inputRead && outputSaved ? 1 : 0;
}

int OperationsLibrary::OperationsDo()
{
    return Run([this](Statement& statement) { statement.Apply(m_operation, m_filter); });
}

int OperationsLibrary::Mirror(int plane, double offset)
{
    if (!IsMirrorPlane(plane)) {
        // Leaves no file open, just as a completed run would.
        CloseUnwritten();
        return 0;
    }
    // Every run reads its settings over the values of a freshly loaded library.
    m_mirrorConfiguration = MirrorConfiguration();
    m_mirrorConfiguration.LoadMirrorConfiguration(platform::StandardLocations::settingsFolder() / kSettingsFileName);
    const MirrorRun run{plane, offset, m_filter, m_mirrorConfiguration};
    return Run([&run](Statement& statement) { statement.Mirror(run); });
}

} // namespace lomarop
