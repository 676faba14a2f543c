#pragma once
// What the change log's tests share: a store of their own with the log server, the reasons server and the
// change log registered, a runtime folder (so each test starts its own servers) and a log folder; a Qt
// application for the dialogs; and a way to act on a modal dialog once it shows.

#include "Platform/Testing/ModalDialogWatch.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vynchangelog_test {

class AuditTrailFixture : public ::testing::Test {
protected:
    AuditTrailFixture();
    ~AuditTrailFixture() override;

    // Acts on the dialog of that object name as soon as it is the active modal window; any other modal window
    // is closed, so that nothing hangs.
    static constexpr auto whenShown = &testing_support::ModalDialogWatch::whenShown;
    // Stores the reasons of a category of a language, listing both.
    static void storeReasons(const char16_t* language, const char16_t* category,
                             std::initializer_list<const char16_t*> reasons);
    static std::u16string storedReasons(const char16_t* language, const char16_t* category);

    std::string todaysFile() const;

    testing_support::TemporaryRegistryStore store;
    testing_support::TemporaryFolder runtime;
    testing_support::TemporaryFolder logs;
    testing_support::ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    platform::ScriptedPromptService prompts;
};

} // namespace vynchangelog_test
