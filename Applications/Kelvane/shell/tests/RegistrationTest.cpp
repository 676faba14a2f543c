/*
 * Checks the program from the outside: what its registration switches write to and remove from the
 * registry, what it prints and returns without a display, and how long its process lives while
 * clients hold its objects. Apart from the switch table, which calls the parser directly, the
 * cases run the built executable and then read its exit code, its redirected output or the classes
 * root. The serving cases register first, because they activate by ProgID and that name has to be
 * in the registry by then. They also compare process ids to tell one long-lived server from a
 * restarted one.
 */
#include "Applications/Kelvane/shell/CKelvaneModule.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Applications/Kelvane/document/KelvaneInterfaces.h"
#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Com/Variant.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ServerProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

namespace kelvanetest {
namespace {

using kelvane::CKelvaneModule;
using kelvane::RegistrationSwitch;
using testing_support::ChildProcess;

struct SwitchCase {
    const char* commandLine;
    RegistrationSwitch expected;
};

TEST(KelvaneRegistrationSwitch, OnlyTheLastThingOnTheLineCounts)
{
    // Case and the leading character, - or /, make no difference, and a file name may stand in
    // front. The switch has to end the line: "/RegServer x" has a word behind it, "/RegServerX"
    // runs on into a longer word, and a bare "RegServer" lacks the leading character.
    const SwitchCase cases[] = {
        {"-RegServer", RegistrationSwitch::registerServer},
        {"/regserver", RegistrationSwitch::registerServer},
        {"-unregserver", RegistrationSwitch::unregisterServer},
        {"door.prg /UnregServer", RegistrationSwitch::unregisterServer},
        {"/RegServer x", RegistrationSwitch::none},
        {"/RegServerX", RegistrationSwitch::none},
        {"RegServer", RegistrationSwitch::none},
        {"", RegistrationSwitch::none},
    };
    for (const SwitchCase& test : cases) {
        SCOPED_TRACE(test.commandLine);
        EXPECT_EQ(CKelvaneModule::findSwitch(test.commandLine), test.expected);
    }
}

class KelvaneProgram : public ShellFixture {
protected:
    // The program without a display: no DISPLAY and no Qt platform named.
    std::optional<int> runWithoutDisplay(const std::vector<std::string>& arguments)
    {
        // With exec the program takes over the shell's process, so no shell stays between it and
        // the test. The single quotes keep a path with spaces whole and stop the shell from
        // expanding the ? of "/?" as a file pattern; an argument that itself holds a single quote
        // would break the command.
        std::string command = "exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + kelvaneProgram.string() + "'";
        for (const std::string& argument : arguments)
            command += " '" + argument + "'";
        // Both files are truncated by each run, so a case has to read the texts of one run before
        // it starts the next.
        command += " >'" + outputFile() + "' 2>'" + errorFile() + "'";
        // An empty optional equals no number, so a run that yields no exit code fails the
        // comparison with 0 or 1 too.
        return ChildProcess::run({"/bin/sh", "-c", command});
    }
    std::string outputFile() const { return (m_folder.path() / "stdout.txt").string(); }
    std::string errorFile() const { return (m_folder.path() / "stderr.txt").string(); }
    std::string outputText() const { return textOf(outputFile()); }
    std::string errorText() const { return textOf(errorFile()); }
    static std::string textOf(const std::string& path)
    {
        // A file that cannot be opened gives an empty string, the same as a file with nothing in
        // it.
        std::ifstream file(path);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Reads a key without naming a value; the AppID checks pass a value name and so call the
    // registry reader themselves. The cases take an empty optional as proof that the entry is
    // gone.
    static std::optional<std::u16string> classesValue(const std::u16string& key)
    {
        return com::RegistryText::read(HKEY_CLASSES_ROOT, key);
    }
};

TEST_F(KelvaneProgram, RegServerWithoutDisplayRegistersTheRobtargetDataClassAndUnregServerRemovesIt)
{
    const std::u16string clsidKey = u"CLSID\\{B77BAE73-B907-46F4-BFA1-15FC7DB1040B}";

    ASSERT_EQ(runWithoutDisplay({"-RegServer"}), 0);

    // The plain and the versioned ProgID have to lead to the same class id.
    EXPECT_EQ(classesValue(u"Kelvane.RobtargetData\\CLSID"), u"{B77BAE73-B907-46F4-BFA1-15FC7DB1040B}");
    EXPECT_EQ(classesValue(u"Kelvane.RobtargetData.1\\CLSID"), u"{B77BAE73-B907-46F4-BFA1-15FC7DB1040B}");
    EXPECT_EQ(classesValue(u"Kelvane.RobtargetData.1"), u"RobtargetData Class");
    // The path is stored in quotation marks, so that one with spaces still reads as a single
    // program name.
    EXPECT_EQ(classesValue(clsidKey + u"\\LocalServer32"), u"\"" + std::u16string(kelvaneProgram.u16string()) + u"\"");
    EXPECT_EQ(com::RegistryText::read(HKEY_CLASSES_ROOT, clsidKey, u"AppID"),
              u"{7F0FC387-0CC2-11D5-A92D-0004ACBD0514}");
    EXPECT_EQ(classesValue(clsidKey + u"\\TypeLib"), u"{7F0FC386-0CC2-11D5-A92D-0004ACBD0514}");
    EXPECT_TRUE(errorText().empty());

    ASSERT_EQ(runWithoutDisplay({"-unregserver"}), 0);

    EXPECT_FALSE(classesValue(u"Kelvane.RobtargetData\\CLSID"));
    EXPECT_FALSE(classesValue(u"Kelvane.RobtargetData.1\\CLSID"));
    EXPECT_FALSE(classesValue(clsidKey + u"\\LocalServer32"));
}

TEST_F(KelvaneProgram, RegServerRegistersTheProcessWindowParentAsALocalServerClass)
{
    const std::u16string clsid = u"{6E38015E-BB67-4880-B1F8-88F967042334}";
    const std::u16string clsidKey = u"CLSID\\" + clsid;

    ASSERT_EQ(runWithoutDisplay({"-RegServer"}), 0);

    EXPECT_EQ(classesValue(u"Kelvane.ProcessWindowParent\\CLSID"), clsid);
    EXPECT_EQ(classesValue(u"Kelvane.ProcessWindowParent.1\\CLSID"), clsid);
    EXPECT_EQ(classesValue(u"Kelvane.ProcessWindowParent"), u"ProcessWindowParent Class");
    EXPECT_EQ(classesValue(clsidKey + u"\\LocalServer32"), u"\"" + std::u16string(kelvaneProgram.u16string()) + u"\"");
    // The AppID is the one the robtarget data class has, while the type library below is a
    // different one.
    EXPECT_EQ(com::RegistryText::read(HKEY_CLASSES_ROOT, clsidKey, u"AppID"),
              u"{7F0FC387-0CC2-11D5-A92D-0004ACBD0514}");
    EXPECT_EQ(classesValue(clsidKey + u"\\TypeLib"), u"{A5F6D5B1-930A-4648-A99E-AF967390E804}");

    ASSERT_EQ(runWithoutDisplay({"-unregserver"}), 0);

    EXPECT_FALSE(classesValue(u"Kelvane.ProcessWindowParent\\CLSID"));
    EXPECT_FALSE(classesValue(clsidKey + u"\\LocalServer32"));
}

TEST_F(KelvaneProgram, WithoutDisplayANormalStartWritesOneLineAndEndsWithOne)
{
    // In the second start the switch is not the last word, so it counts as a normal start and
    // needs a display like the first.
    const std::vector<std::vector<std::string>> starts = {{}, {"/RegServer", "x"}};
    for (const std::vector<std::string>& arguments : starts) {
        SCOPED_TRACE(arguments.empty() ? "no arguments" : "/RegServer x");

        EXPECT_EQ(runWithoutDisplay(arguments), 1);

        const std::string error = errorText();
        // Position 0 means that the output begins with the message; together with the single line
        // break counted below, no other line can come before or after it.
        EXPECT_EQ(error.find("Kelvane: cannot open the display"), 0u) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1);
        // Shows that "/RegServer x" has registered nothing on its way to the error.
        EXPECT_FALSE(classesValue(u"Kelvane.RobtargetData\\CLSID"));
    }
}

// Asked for its command line, the program prints it and ends, with or without a display, opening no window.
TEST_F(KelvaneProgram, AskedForHelpItPrintsItsCommandLineAndEndsWithZero)
{
    for (const char* help : {"--help", "/?", "-?"}) {
        SCOPED_TRACE(help);

        EXPECT_EQ(runWithoutDisplay({help}), 0);

        const std::string usage = outputText();
        // The usage line has to open the output; the registration switches may be named anywhere
        // in it.
        EXPECT_EQ(usage.find("Usage: Kelvane [file] [/D] [/F] [/G] [/R] [/B=brushfile] [/N=table] [/W=workpiece] "
                             "[/T=tool] [/C=colourchange] [/L=language] [/M=machine]\n"),
                  0u)
            << usage;
        for (const char* switchName : {"-RegServer", "-UnregServer", "-Embedding"})
            EXPECT_NE(usage.find(switchName), std::string::npos) << switchName;
        EXPECT_EQ(errorText(), "");
        EXPECT_FALSE(classesValue(u"Kelvane.RobtargetData\\CLSID"));
    }
}

// A method call through the generic proxy, arguments in the caller's order.
HRESULT invoke(IDispatch& object, DISPID dispid, std::vector<VARIANT> arguments, VARIANT* result)
{
    // DISPPARAMS holds the last argument first: {index, &name} is passed on as {&name, index}. The
    // vector is a copy, so the caller's order stays as it was.
    std::reverse(arguments.begin(), arguments.end());
    DISPPARAMS parameters{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    return object.Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, result, nullptr,
                         nullptr);
}

TEST_F(KelvaneProgram, StartedByTheComponentLayerItServesRobtargetDataByProgId)
{
    // The folder is declared before the variable that points to it and so outlives it.
    testing_support::TemporaryFolder runtime;
    testing_support::ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    registerComponents();
    ASSERT_EQ(ChildProcess::run({kelvaneProgram.string(), "-RegServer"}), 0);

    com::ComPtr<IDispatch> data;
    ASSERT_EQ(com::InstanceCreation::create(u"Kelvane.RobtargetData", data, CLSCTX_LOCAL_SERVER), S_OK);
    namespace methods = KelvaneLib::dispid::IRobtargetData;
    VARIANT count;
    EXPECT_EQ(invoke(*data, methods::GetCount, {}, &count), S_OK);
    EXPECT_EQ(count.vt(), VT_I4);
    EXPECT_EQ(count.lVal(), 0);
    BSTR name;
    VARIANT value;
    // The count was 0, so even index 0 is out of range. The checks below make sure that the
    // refused call hands back no string, neither in the name nor in the result.
    EXPECT_EQ(invoke(*data, methods::GetRobtarget, {VARIANT(LONG{0}), VARIANT::byRef(&name)}, &value),
              KelvaneLib::resultInvalidIndex);
    EXPECT_TRUE(name.IsNull());
    EXPECT_TRUE(value.vt() != VT_BSTR || value.bstrVal().IsNull());
    // The proxy is released while its server still runs; the kill comes after it.
    data.reset();
    testing_support::ServerProcess::kill(kelvaneProgram);
}

// Whether the process ends within the patience of a test.
bool endsWithinPatience(pid_t process)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        // Signal 0 delivers nothing and only asks whether the process exists. The id has to be
        // positive, as 0 would ask about the test's own process group; the callers assert that
        // first.
        if (::kill(process, 0) != 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The program registered in the test's store, started by the first activation of a robtarget data object.
class ServedKelvaneProgram : public KelvaneProgram {
protected:
    void SetUp() override
    {
        registerComponents();
        ASSERT_EQ(ChildProcess::run({kelvaneProgram.string(), "-RegServer"}), 0);
    }
    // The destructor body runs before the members go, so the server is killed while its runtime
    // folder still exists, and also when an assertion has ended the case early.
    ~ServedKelvaneProgram() override { testing_support::ServerProcess::kill(kelvaneProgram); }

    static HRESULT activate(com::ComPtr<IDispatch>& data)
    {
        return com::InstanceCreation::create(u"Kelvane.RobtargetData", data, CLSCTX_LOCAL_SERVER);
    }

    testing_support::TemporaryFolder runtime;
    testing_support::ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
};

namespace robtargetData = KelvaneLib::dispid::IRobtargetData;

// Each activation opens a document: one that its client has let go closes, and the program ends with the last
// (it did not: the program kept every document it had served, and grew with each).
TEST_F(ServedKelvaneProgram, EachDocumentItsClientLetsGoClosesAndTheProgramEndsWithTheLast)
{
    // Held through all the rounds, so that the program has one document left whenever a round lets
    // its own go.
    com::ComPtr<IDispatch> kept;
    ASSERT_EQ(activate(kept), S_OK);
    const pid_t server = testing_support::ServerProcess::listening(kelvaneProgram);
    ASSERT_GT(server, 0);
    // The proxy goes out of scope at the end of each round, which makes twenty documents opened
    // and let go one after the other.
    for (int round = 0; round < 20; ++round) {
        com::ComPtr<IDispatch> data;
        ASSERT_EQ(activate(data), S_OK);
        VARIANT count;
        EXPECT_EQ(invoke(*data, robtargetData::GetCount, {}, &count), S_OK);
    }
    // The same process id shows that one program served every round and did not end in between.
    EXPECT_EQ(testing_support::ServerProcess::listening(kelvaneProgram), server);
    VARIANT count;
    EXPECT_EQ(invoke(*kept, robtargetData::GetCount, {}, &count), S_OK);
    kept.reset();

    EXPECT_TRUE(endsWithinPatience(server));
}

// A document its client has changed is not closed under the user: it stays open, and so does the program.
// Had the program closed it, it would have ended, and the next client would have found another program.
TEST_F(ServedKelvaneProgram, ADocumentItsClientChangedStaysOpenForTheUser)
{
    com::ComPtr<IDispatch> changed;
    ASSERT_EQ(activate(changed), S_OK);
    const pid_t server = testing_support::ServerProcess::listening(kelvaneProgram);
    ASSERT_GT(server, 0);
    VARIANT result;
    ASSERT_EQ(invoke(*changed, robtargetData::AddRobtarget, {}, &result), S_OK);
    changed.reset();
    com::ComPtr<IDispatch> next;
    ASSERT_EQ(activate(next), S_OK);
    EXPECT_EQ(testing_support::ServerProcess::listening(kelvaneProgram), server);
}

TEST_F(KelvaneProgram, StartedByTheComponentLayerItServesAProcessWindowParentThatWritesNothing)
{
    testing_support::TemporaryFolder runtime;
    testing_support::ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    registerComponents();
    ASSERT_EQ(ChildProcess::run({kelvaneProgram.string(), "-RegServer"}), 0);

    com::ComPtr<IDispatch> parent;
    ASSERT_EQ(com::InstanceCreation::create(u"Kelvane.ProcessWindowParent", parent, CLSCTX_LOCAL_SERVER), S_OK);
    VARIANT result;
    // The cast picks the object kind of VARIANT for the null argument. E_POINTER is the answer
    // expected for it.
    EXPECT_EQ(invoke(*parent, TORVOLOMARLib::dispid::IItem::ReportModification,
                     {VARIANT(static_cast<IUnknown*>(nullptr)), VARIANT(LONG{0})}, &result),
              E_POINTER);
    parent.reset();
    testing_support::ServerProcess::kill(kelvaneProgram);
}

} // namespace
} // namespace kelvanetest
