/*
 * Drives the troubleshooter's dialog as a user would and checks what ends up in the registry and
 * which prompts appeared. A typical test seeds the value with store(), may take the hive lock,
 * calls run() to answer the dialog, then reads the result back with stored(). Seeding has to come
 * before locking, because the lock makes the test's own writes fail too. The last three tests skip
 * the dialog and exercise CMachineRegKey directly.
 */
#include "Applications/Tools/KelvaneTroubleShooter/CTroubleShooterApp.h"
#include "Applications/Tools/KelvaneTroubleShooter/CTroubleShooterDlg.h"

#include "Platform/Registry/HiveLock.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Testing/ModalDialogWatch.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/SoftwareRendering/SoftwareRendering.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace troubleshooter {
namespace {

using kvshared::SoftwareRendering;

// PFD_GENERIC_FORMAT without PFD_GENERIC_ACCELERATED is how Win32 marks a format drawn in
// software.
constexpr DWORD kGenericDoubleFormat = PFD_SUPPORT_OPENGL | PFD_GENERIC_FORMAT | PFD_DOUBLEBUFFER;

// Given to the program as its source of pixel formats, so the result does not depend on the
// machine's display. The 7 here is the "7" the tests expect to find stored.
std::vector<PixelFormatDescription> displayWithFormatSeven()
{
    return {{7, kGenericDoubleFormat, PFD_TYPE_RGBA, 24}};
}

// Holds the machine hive's writer lock, so that every write of the test fails after a short wait.
class HeldHiveLock {
public:
    // flock locks belong to the open file description, so this separate open() conflicts with the
    // registry's own lock even inside one process. LOCK_NB makes a lock that is already taken fail
    // the test at once instead of hanging it.
    explicit HeldHiveLock(const std::filesystem::path& store)
        : m_descriptor(::open((store / "HKEY_LOCAL_MACHINE.reg.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        EXPECT_EQ(::flock(m_descriptor, LOCK_EX | LOCK_NB), 0);
        platform::registry::HiveLock::setWaitLimit(std::chrono::milliseconds(20));
    }
    ~HeldHiveLock()
    {
        // The limit is a static setting that would otherwise leak into later tests. Closing the
        // descriptor then releases the lock.
        platform::registry::HiveLock::setWaitLimit(platform::registry::HiveLock::defaultWaitLimit);
        ::close(m_descriptor);
    }

private:
    int m_descriptor;
};

// GoogleTest builds a new fixture object for each test, so the registry store and the prompt
// script start afresh every time.
class TroubleShooter : public testing::Test {
protected:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv, so they must live as long as it does.
        // Being static, the application is built in the first SetUp and shared by the later tests.
        static int argc = 1;
        static char name[] = "KelvaneTroubleShooterTests";
        static char* argv[] = {name, nullptr};
        static QApplication application(argc, argv);
    }

    // A failed ASSERT returns from this helper only; the calling test carries on.
    static void store(const std::string& text)
    {
        CMachineRegKey key;
        key.SetKey(SoftwareRendering::kEnvironmentKey);
        ASSERT_EQ(key.SetValue(SoftwareRendering::kPixelFormatValue, text), ERROR_SUCCESS);
    }

    // Reads through the plain registry calls rather than CMachineRegKey, so the check is
    // independent of that class. A missing key and a missing value both give nullopt, which
    // differs from a stored empty string.
    static std::optional<std::string> stored()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SoftwareRendering::kEnvironmentKey, 0, KEY_QUERY_VALUE, &key)
            != ERROR_SUCCESS)
            return std::nullopt;
        // Zero filled, so a short text such as "7" is terminated whatever the stored size says.
        char buffer[64] = {};
        DWORD size = sizeof buffer;
        const LONG status = RegQueryValueExA(key, SoftwareRendering::kPixelFormatValue, nullptr, nullptr,
                                             reinterpret_cast<BYTE*>(buffer), &size);
        RegCloseKey(key);
        return status == ERROR_SUCCESS ? std::optional<std::string>(buffer) : std::nullopt;
    }

    // Runs the program with the box as given and OK (or Cancel); returns the box's state when it showed.
    bool run(bool checked, bool accept = true)
    {
        bool shownChecked = false;
        // The watch must be set before InitInstance, which does not return until the modal dialog
        // is closed. If the dialog never shows, the result stays false.
        testing_support::ModalDialogWatch::whenShown("TroubleShooter", [&](QDialog& dialog) {
            auto& troubleShooter = static_cast<CTroubleShooterDlg&>(dialog);
            // Read before SetChecked overwrites it, so this is the state the program itself chose.
            shownChecked = troubleShooter.IsChecked();
            troubleShooter.SetChecked(checked);
            accept ? dialog.accept() : dialog.reject();
        });
        CTroubleShooterApp(displayWithFormatSeven).InitInstance();
        return shownChecked;
    }

    testing_support::TemporaryRegistryStore m_store;
    platform::ScriptedPromptService m_prompts;
};

TEST_F(TroubleShooter, OkWithTheBoxCheckedStoresTheChosenFormat)
{
    EXPECT_FALSE(run(true));
    EXPECT_EQ(stored(), "7");
    EXPECT_TRUE(m_prompts.prompts().empty());
    EXPECT_TRUE(SoftwareRendering::IsRequested());
}

TEST_F(TroubleShooter, AnotherStoredFormatIsReplaced)
{
    // The stored 3 differs from the offered 7, yet the box shows checked: a stored value is
    // enough, whichever format it names.
    store("3");
    EXPECT_TRUE(run(true));
    EXPECT_EQ(stored(), "7");
}

// The hive is locked: any write would fail and show an "Error" box.
TEST_F(TroubleShooter, AnEqualStoredFormatWritesNothing)
{
    // Stored before the lock is taken, since this write would fail under it.
    store("7");
    HeldHiveLock lock(m_store.path());
    EXPECT_TRUE(run(true));
    EXPECT_TRUE(m_prompts.prompts().empty());
    EXPECT_EQ(stored(), "7");
}

TEST_F(TroubleShooter, OkWithTheBoxUncheckedDeletesTheValue)
{
    store("7");
    EXPECT_TRUE(run(false));
    // Nullopt rather than "" shows that the value itself is gone, not merely emptied.
    EXPECT_EQ(stored(), std::nullopt);
    EXPECT_FALSE(SoftwareRendering::IsRequested());
}

TEST_F(TroubleShooter, NothingStoredAndUncheckedOrCancelWritesNothing)
{
    // The key is set up before locking, so the lock can only affect what the dialog runs do.
    CMachineRegKey().SetKey(SoftwareRendering::kEnvironmentKey);
    HeldHiveLock lock(m_store.path());
    run(false);
    run(true, false);
    EXPECT_TRUE(m_prompts.prompts().empty());
    EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(TroubleShooter, AFailedWriteShowsErrorAndStoresNothing)
{
    CMachineRegKey().SetKey(SoftwareRendering::kEnvironmentKey);
    HeldHiveLock lock(m_store.path());
    // The answer is queued before run(), because the error box opens while run() is still blocked.
    m_prompts.answerMessageBox(IDOK);
    run(true);
    // An ASSERT, because the next line indexes the first prompt and must not run on an empty list.
    ASSERT_EQ(m_prompts.prompts().size(), 1U);
    EXPECT_EQ(m_prompts.prompts()[0].caption, "Error");
    EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(TroubleShooter, AFailedDeleteShowsErrorAndKeepsTheValue)
{
    store("7");
    HeldHiveLock lock(m_store.path());
    m_prompts.answerMessageBox(IDOK);
    run(false);
    ASSERT_EQ(m_prompts.prompts().size(), 1U);
    EXPECT_EQ(m_prompts.prompts()[0].caption, "Error");
    EXPECT_EQ(stored(), "7");
}

TEST_F(TroubleShooter, AKeyThatCannotBeOpenedIsReportedOnceAndLeftEmpty)
{
    m_prompts.answerMessageBox(IDOK);
    CMachineRegKey key;
    // The line break in the name makes the key unusable. SetKey reports that itself, and the
    // object then holds an empty path and reads values as empty.
    key.SetKey("SYSTEM\\Bad\nName");
    EXPECT_EQ(key.GetKey(), "");
    ASSERT_EQ(m_prompts.prompts().size(), 1U);
    EXPECT_EQ(m_prompts.prompts()[0].caption, "Error");
    EXPECT_EQ(m_prompts.prompts()[0].icon, MB_ICONINFORMATION);
    EXPECT_EQ(key.GetValue(SoftwareRendering::kPixelFormatValue), "");
}

TEST_F(TroubleShooter, TheKeyPathLosesOneTrailingBackslash)
{
    CMachineRegKey key;
    // Writing and reading a value afterwards proves that the trimmed path was really opened, not
    // just stored.
    key.SetKey(std::string(SoftwareRendering::kEnvironmentKey) + "\\");
    EXPECT_EQ(key.GetKey(), SoftwareRendering::kEnvironmentKey);
    EXPECT_EQ(key.SetValue("Name", "text"), ERROR_SUCCESS);
    EXPECT_EQ(key.GetValue("Name"), "text");
}

TEST_F(TroubleShooter, AValueLongerThanItsBufferReadsEmpty)
{
    CMachineRegKey key;
    key.SetKey(SoftwareRendering::kEnvironmentKey);
    // The write of 300 characters succeeds; reading it back gives an empty string, not a shortened
    // one.
    ASSERT_EQ(key.SetValue("Long", std::string(300, 'x')), ERROR_SUCCESS);
    EXPECT_EQ(key.GetValue("Long"), "");
}

} // namespace
} // namespace troubleshooter
