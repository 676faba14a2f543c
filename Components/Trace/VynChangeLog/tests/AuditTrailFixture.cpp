#include "Components/Trace/VynChangeLog/tests/AuditTrailFixture.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/ServerProcess.h"
#include "Platform/Text/CodePage.h"
#include "Shared/AuditLog/LogDayFiles.h"
#include "Shared/Registry/CRegistry.h"

#include <QApplication>


namespace vynchangelog_test {

namespace {

using testing_support::ChildProcess;
using testing_support::ComponentRegistration;

const std::filesystem::path programFolder = testing_support::BuildFolders::programFolder();
const std::u16string reasonsKey = u"Software\\Vyn\\Tg\\reasons";

void application()
{
    static int argc = 1;
    static char name[] = "VynChangeLogTests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

std::u16string numbered(const char16_t* prefix, std::size_t number)
{
    const std::string digits = std::to_string(number);
    return prefix + std::u16string(digits.begin(), digits.end());
}

} // namespace

AuditTrailFixture::AuditTrailFixture()
{
    application();
    EXPECT_EQ(ChildProcess::run({(programFolder / "VynLog").string(), "-RegServer"}), 0);
    EXPECT_EQ(ChildProcess::run({(programFolder / "VynReasons").string(), "-RegServer"}), 0);
    const std::string library = (programFolder / "libVynChangeLog.so").string();
    EXPECT_EQ(ComponentRegistration::run({(programFolder / "kvregsvr").string(), library}), 0);
    kvshared::CRegistry<std::u16string> settings;
    settings.Open(HKEY_LOCAL_MACHINE, u"Software\\Vyn\\Tg\\log");
    settings.SetValue(u"Location", platform::CodePage::utf8ToUtf16(logs.path().string()));
}

AuditTrailFixture::~AuditTrailFixture()
{
    // Servers still running when a test ends are its own.
    testing_support::ServerProcess::kill(programFolder / "VynLog");
    testing_support::ServerProcess::kill(programFolder / "VynReasons");
}

void AuditTrailFixture::storeReasons(const char16_t* language, const char16_t* category,
                                     std::initializer_list<const char16_t*> reasons)
{
    kvshared::CRegistry<std::u16string> key;
    key.Open(HKEY_LOCAL_MACHINE, reasonsKey);
    key.SetDWordValue(u"Languages", 1);
    key.SetValue(u"Lang1", language);
    key.Open(HKEY_LOCAL_MACHINE, reasonsKey + u"\\" + language);
    key.SetDWordValue(u"Categories", 1);
    key.SetValue(u"Cat1", category);
    key.Open(HKEY_LOCAL_MACHINE, reasonsKey + u"\\" + language + u"\\" + category);
    key.SetDWordValue(u"Reasons", static_cast<DWORD>(reasons.size()));
    std::size_t number = 0;
    for (const char16_t* reason : reasons)
        key.SetValue(numbered(u"R", ++number), reason);
}

std::u16string AuditTrailFixture::storedReasons(const char16_t* language, const char16_t* category)
{
    kvshared::CRegistry<std::u16string> key;
    key.Open(HKEY_LOCAL_MACHINE, reasonsKey + u"\\" + language + u"\\" + category);
    std::u16string joined;
    const DWORD count = key.GetDWordValue(u"Reasons", 0);
    for (DWORD number = 1; number <= count; ++number)
        joined += (number > 1 ? u"|" : u"") + key.GetValue(numbered(u"R", number));
    return joined;
}

std::string AuditTrailFixture::todaysFile() const
{
    const std::filesystem::path file = logs.file(kvshared::LogDayFiles::dayFileName(std::time(nullptr)));
    return std::filesystem::exists(file) ? testing_support::TemporaryFolder::read(file) : std::string();
}

} // namespace vynchangelog_test
