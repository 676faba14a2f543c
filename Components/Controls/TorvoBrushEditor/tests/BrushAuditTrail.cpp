/*
 * Gives a test its own log server and change log and reads back what was logged. The constructor
 * registers both programs and sets the log location to a temporary folder, entries reads today's
 * file from that folder, and the destructor ends the server.
 */
#include "BrushAuditTrail.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/ServerProcess.h"
#include "Platform/Text/CodePage.h"
#include "Shared/AuditLog/LogDayFiles.h"
#include "Shared/Registry/CRegistry.h"

#include <gtest/gtest.h>

#include <ctime>

namespace brusheditortest {

namespace {

const std::filesystem::path auditTrailProgramFolder = testing_support::BuildFolders::programFolder();

} // namespace

// The runtime folder is declared before the variable, so its path exists when the variable is set.
// The variable must be in place before VynLog starts, because a child process inherits the
// environment.
BrushAuditTrail::BrushAuditTrail() : m_runtimeVariable("XDG_RUNTIME_DIR", m_runtime.path().c_str())
{
    using testing_support::ChildProcess;
using testing_support::ComponentRegistration;
    EXPECT_EQ(ChildProcess::run({(auditTrailProgramFolder / "VynLog").string(), "-RegServer"}), 0);
    EXPECT_EQ(ComponentRegistration::run({(auditTrailProgramFolder / "kvregsvr").string(),
                                 (auditTrailProgramFolder / "libVynChangeLog.so").string()}),
              0);
    kvshared::CRegistry<std::u16string> settings;
    settings.Open(HKEY_LOCAL_MACHINE, u"Software\\Vyn\\Tg\\log");
    settings.SetValue(u"Location", platform::CodePage::utf8ToUtf16(m_logs.path().string()));
}

BrushAuditTrail::~BrushAuditTrail()
{
    // The server is a process of its own and would outlive the test. This body runs before the
    // members are destroyed, so both folders still exist at this point.
    testing_support::ServerProcess::kill(auditTrailProgramFolder / "VynLog");
}

std::vector<std::string> BrushAuditTrail::entries() const
{
    const std::filesystem::path file = m_logs.file(kvshared::LogDayFiles::dayFileName(std::time(nullptr)));
    // No file means that nothing has been logged today, which gives an empty list.
    const std::string text = std::filesystem::exists(file) ? testing_support::TemporaryFolder::read(file) : "";
    std::vector<std::string> entries;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        // Cuts off the first two fields: "time; login; App; bd1; Edit; text" becomes "App; bd1;
        // Edit; text". A line with fewer than two separators is kept whole.
        const std::size_t time = line.find("; ");
        // Without a first separator the second search is skipped, since adding 2 to npos would
        // wrap round to a position near the start.
        const std::size_t login = time == std::string::npos ? time : line.find("; ", time + 2);
        entries.push_back(login == std::string::npos ? line : line.substr(login + 2));
        // Skips the line end. After a last line without one, start lies beyond the size and the
        // loop ends.
        start = end + 2;
    }
    return entries;
}

} // namespace brusheditortest
