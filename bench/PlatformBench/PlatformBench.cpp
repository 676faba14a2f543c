// The platform layer's costs that every server pays, each beside its floor from the same run:
// - registering a library of 10 classes into a store of 1,000 classes, and one value write into that store,
//   against saving the same hive file once with SafeSave: in the same iteration, beside the store's hive, for
//   their counter "times_floor", and alone (saveHiveOnceWithSafeSave);
// - reading a hive with 20,000 values under one key, against reading its names and values into a hash map;
// - walking a program's path name by name as LinkRule does, a link of the user's own on the way, against the
//   system opening the same path at once;
// - a local call's round trip, against a bare Unix-socket echo of the same bytes;
// - 200 clients activating one local server at once (each on a connection of its own, as client processes
//   are), the median and the longest activation, against as many activations one after another.

#include "bench/PlatformBench/EchoObject.h"

#include "Platform/Com/Activation.h"
#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ServerRegistration.h"
#include "Platform/Com/local/Apartment.h"
#include "Platform/Com/local/ClassObjectTable.h"
#include "Platform/Com/local/Connection.h"
#include "Platform/Com/local/LocalServer.h"
#include "Platform/Files/LinkRule.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Registry/HiveReader.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <latch>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace {

using platformbench::CLSID_EchoObject;
using platformbench::EchoObject;

// A server's class table of count classes, with the names it points at.
class ClassTable {
public:
    ClassTable(int first, int count)
    {
        for (int i = first; i < first + count; ++i) {
            char clsid[40];
            std::snprintf(clsid, sizeof clsid, "{%08X-0000-4000-8000-00000000BEEF}", i);
            const std::string progId = "KvBench.Class" + std::to_string(i);
            m_progIds.emplace_back(progId.begin(), progId.end());
            m_entries.push_back({.clsid = *com::GuidText::parse(std::string_view(clsid)),
                                 .progId = nullptr,
                                 .description = u"Benchmark Class",
                                 .getClassObject = nullptr,
                                 .threadingModel = u"Apartment"});
        }
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            m_entries[i].progId = m_progIds[i].c_str();
    }
    std::span<const com::ClassEntry> entries() const { return m_entries; }

private:
    std::vector<std::u16string> m_progIds;
    std::vector<com::ClassEntry> m_entries;
};

// A store holding 1,000 registered classes.
class FilledStore {
public:
    FilledStore()
    {
        com::ServerRegistration::registerClasses(ClassTable(0, 1000).entries(), "/opt/kelvane/libMany.so");
    }
    std::filesystem::path hive() const { return m_store.path() / "HKEY_LOCAL_MACHINE.reg"; }

private:
    testing_support::TemporaryRegistryStore m_store;
};

// Times each write of the store beside its floor, the hive's text saved once with SafeSave to a file of its own
// in the same folder (saving over the hive itself would make the store read it again). Alternating the two in
// each iteration keeps their ratio steady while the machine's load comes and goes.
class WritesBesideTheirFloor {
public:
    explicit WritesBesideTheirFloor(const FilledStore& store)
        : m_text(testing_support::TemporaryFolder::read(store.hive())),
          m_floorFile(store.hive().parent_path() / "floor.reg")
    {
    }

    template <typename Write> void time(benchmark::State& state, Write&& write)
    {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(platform::SafeSave::write(m_floorFile, m_text));
        m_floorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        write();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        m_writeSeconds += took.count();
    }

    void report(benchmark::State& state) const
    {
        state.counters["floor_ms"] = m_floorSeconds * 1000.0 / static_cast<double>(state.iterations());
        state.counters["times_floor"] = m_writeSeconds / m_floorSeconds;
    }

private:
    const std::string m_text;
    const std::filesystem::path m_floorFile;
    double m_floorSeconds = 0;
    double m_writeSeconds = 0;
};

void registerTenClasses(benchmark::State& state)
{
    FilledStore store;
    WritesBesideTheirFloor writes(store);
    const ClassTable library(5000, 10);
    // Two places of the library in turn, so that every registration changes the store.
    const std::filesystem::path places[] = {"/opt/kelvane/libTen.so", "/opt/kelvane/other/libTen.so"};
    std::size_t round = 0;
    for (auto _ : state) {
        writes.time(state, [&] {
            benchmark::DoNotOptimize(
                com::ServerRegistration::registerClasses(library.entries(), places[++round % 2]));
        });
    }
    writes.report(state);
}
BENCHMARK(registerTenClasses)->Unit(benchmark::kMillisecond)->UseManualTime();

void writeOneValue(benchmark::State& state)
{
    FilledStore store;
    WritesBesideTheirFloor writes(store);
    DWORD value = 0;
    for (auto _ : state) {
        ++value;
        writes.time(state, [&] {
            benchmark::DoNotOptimize(RegSetValueExA(HKEY_LOCAL_MACHINE, "Counter", 0, REG_DWORD,
                                                    reinterpret_cast<const BYTE*>(&value), sizeof value));
        });
    }
    writes.report(state);
}
BENCHMARK(writeOneValue)->Unit(benchmark::kMillisecond)->UseManualTime();

// The floor of both: the same 1,000-class hive saved once, the plainest safe way.
void saveHiveOnceWithSafeSave(benchmark::State& state)
{
    FilledStore store;
    const std::string text = testing_support::TemporaryFolder::read(store.hive());
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::SafeSave::write(store.hive(), text));
}
BENCHMARK(saveHiveOnceWithSafeSave)->Unit(benchmark::kMillisecond);

// A hive with many values under one key, as a program that keeps a long list in the store writes it.
std::string hiveWithManyValues()
{
    std::string text = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Kelvane\\List]\n";
    for (int i = 0; i < 20000; ++i)
        text += "\"Entry" + std::to_string(i) + "\"=\"value number " + std::to_string(i) + "\"\n";
    return text;
}

void readHiveWithManyValuesUnderOneKey(benchmark::State& state)
{
    const std::string text = hiveWithManyValues();
    for (auto _ : state) {
        platform::registry::HiveReader reader(text, "HKEY_CURRENT_USER");
        benchmark::DoNotOptimize(reader.read());
    }
}
BENCHMARK(readHiveWithManyValuesUnderOneKey)->Unit(benchmark::kMillisecond);

// The floor: the same values read the plainest way, each line's quoted name and value into a hash map. Splitting
// the text into lines alone is no floor for it: it keeps no value, where the reader keeps every one, by a name
// it can be found under.
void readTheSameValuesIntoAMap(benchmark::State& state)
{
    const std::string text = hiveWithManyValues();
    for (auto _ : state) {
        std::unordered_map<std::string, std::string> values;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const std::string_view line(text.data() + start, end - start);
            if (const std::size_t equals = line.find("\"=\""); line.starts_with('"') && equals != line.npos)
                values.emplace(line.substr(1, equals - 1), line.substr(equals + 3, line.size() - equals - 4));
            start = end + 1;
        }
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(readTheSameValuesIntoAMap)->Unit(benchmark::kMillisecond);

// A program eight folders below the temporary folder, reached through a link of the user's own to one of them,
// as a cell's "current" link leads to its program's version.
class DeepProgram {
public:
    DeepProgram()
    {
        m_folder.write("a/b/c/d/e/f/g/h/DOOR.PRG", "MODULE door");
        std::filesystem::create_symlink("e", m_folder.file("a/b/c/d/current"));
    }
    std::filesystem::path path() const { return m_folder.file("a/b/c/d/current/f/g/h/DOOR.PRG"); }

private:
    testing_support::TemporaryFolder m_folder;
};

void walkAProgramsPath(benchmark::State& state)
{
    const DeepProgram program;
    std::string reason;
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::LinkRule::reach(program.path(), reason));
}
BENCHMARK(walkAProgramsPath)->Unit(benchmark::kMicrosecond);

// The floor: the system opens the same path in one call, following the link itself.
void openTheSamePathAtOnce(benchmark::State& state)
{
    const DeepProgram program;
    for (auto _ : state) {
        const int descriptor = ::open(program.path().c_str(), O_PATH | O_CLOEXEC);
        benchmark::DoNotOptimize(descriptor);
        ::close(descriptor);
    }
}
BENCHMARK(openTheSamePathAtOnce)->Unit(benchmark::kMicrosecond);

constexpr std::size_t echoedCharacters = 64;

void localCallRoundTrip(benchmark::State& state)
{
    com::ComPtr<IClassFactory> factory;
    com::ClassFactoryImpl<EchoObject>::getClassObject(IID_IClassFactory, factory.putVoid());
    DWORD cookie = 0;
    CoRegisterClassObject(CLSID_EchoObject, factory.get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    int ends[2];
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
    const auto client = com::Connection::start(ends[0]);
    const auto server = com::Connection::start(ends[1]);
    com::ComPtr<IUnknown> unknown;
    client->activate(CLSID_EchoObject, unknown.put());
    const com::ComPtr<IDispatch> echo = unknown.as<IDispatch>();
    VARIANT argument(BSTR(std::u16string(echoedCharacters, u'x')));
    DISPPARAMS parameters{&argument, nullptr, 1, 0};
    for (auto _ : state) {
        VARIANT echoed;
        benchmark::DoNotOptimize(echo->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &echoed,
                                              nullptr, nullptr));
    }
    unknown.reset();
    client->close();
    server->close();
    CoRevokeClassObject(cookie);
}
BENCHMARK(localCallRoundTrip)->Unit(benchmark::kMicrosecond);

// The floor: the bytes of that call's frame sent over a Unix socket, echoed by another thread, read back.
void bareUnixSocketEcho(benchmark::State& state)
{
    // Header, call head, argument flag and type, text flag and length, and the text.
    const std::size_t frameBytes = 5 + 43 + 3 + 5 + echoedCharacters * sizeof(char16_t);
    int ends[2];
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
    std::thread echoer([&, descriptor = ends[1]] {
        std::vector<char> buffer(frameBytes);
        for (;;) {
            std::size_t received = 0;
            while (received < frameBytes) {
                const ssize_t count = ::recv(descriptor, buffer.data() + received, frameBytes - received, 0);
                if (count <= 0)
                    return;
                received += static_cast<std::size_t>(count);
            }
            if (::send(descriptor, buffer.data(), frameBytes, MSG_NOSIGNAL) <= 0)
                return;
        }
    });
    std::vector<char> frame(frameBytes, 'x');
    for (auto _ : state) {
        ::send(ends[0], frame.data(), frameBytes, MSG_NOSIGNAL);
        std::size_t received = 0;
        while (received < frameBytes)
            received += static_cast<std::size_t>(::recv(ends[0], frame.data() + received, frameBytes - received, 0));
    }
    ::shutdown(ends[0], SHUT_RDWR);
    echoer.join();
    ::close(ends[0]);
    ::close(ends[1]);
}
BENCHMARK(bareUnixSocketEcho)->Unit(benchmark::kMicrosecond);

// A local server in this process whose objects live on a thread running the server's main loop. A process
// runs that loop once: the server stays until the process ends.
class EchoServer {
public:
    static const EchoServer& instance()
    {
        static const EchoServer* server = new EchoServer();
        return *server;
    }

    // One client's activation on a connection of its own, in seconds; negative when it failed.
    double activateOnce() const
    {
        const auto started = std::chrono::steady_clock::now();
        const auto connection = com::Connection::start(m_server.endpoint().connect());
        com::ComPtr<IUnknown> object;
        const HRESULT result = connection->activate(CLSID_EchoObject, object.put());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        object.reset();
        connection->close();
        return SUCCEEDED(result) ? took.count() : -1.0;
    }

private:
    EchoServer()
    {
        com::ComPtr<IClassFactory> factory;
        com::ClassFactoryImpl<EchoObject>::getClassObject(IID_IClassFactory, factory.putVoid());
        CoRegisterClassObject(CLSID_EchoObject, factory.get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &m_cookie);
        m_server.listen();
        m_loop = std::thread([] { com::Apartment::instance().run(); });
    }

    testing_support::TemporaryFolder m_runtime;
    testing_support::ScopedEnvironmentVariable m_runtimeVariable{"XDG_RUNTIME_DIR", m_runtime.path().c_str()};
    com::LocalServer m_server{"KvBenchEchoServer"};
    DWORD m_cookie = 0;
    std::thread m_loop;
};

constexpr int crowd = 200;

// Its floor, measured in the same iteration, is the crowd's activations made one after another: the server's loop
// answers them one by one, so the crowd's whole time compares with theirs ("times_floor"), and its median
// activation, which waits behind about half the crowd, with half of theirs ("median_times_floor"). A lone
// client's activation (below) is no floor for either: it waits behind nobody.
void twoHundredClientsActivatingAtOnce(benchmark::State& state)
{
    const EchoServer& server = EchoServer::instance();
    std::vector<double> all;
    int failures = 0;
    double crowdSeconds = 0;
    double inTurnSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto started = std::chrono::steady_clock::now();
        for (int i = 0; i < crowd; ++i)
            benchmark::DoNotOptimize(server.activateOnce());
        inTurnSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.ResumeTiming();
        started = std::chrono::steady_clock::now();
        std::vector<double> times(crowd);
        std::latch ready(crowd);
        std::vector<std::thread> clients;
        for (int i = 0; i < crowd; ++i) {
            clients.emplace_back([&, i] {
                ready.arrive_and_wait();
                times[static_cast<std::size_t>(i)] = server.activateOnce();
            });
        }
        for (std::thread& client : clients)
            client.join();
        crowdSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        failures += static_cast<int>(std::count_if(times.begin(), times.end(), [](double t) { return t < 0; }));
        all.insert(all.end(), times.begin(), times.end());
    }
    std::sort(all.begin(), all.end());
    state.counters["median_ms"] = all[all.size() / 2] * 1000;
    state.counters["max_ms"] = all.back() * 1000;
    state.counters["failures"] = failures;
    state.counters["times_floor"] = crowdSeconds / inTurnSeconds;
    state.counters["median_times_floor"] = all[all.size() / 2] * static_cast<double>(state.iterations()) / (inTurnSeconds / 2);
}
BENCHMARK(twoHundredClientsActivatingAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

// One client activating alone, the same way.
void oneClientActivating(benchmark::State& state)
{
    const EchoServer& server = EchoServer::instance();
    for (auto _ : state)
        state.SetIterationTime(std::max(server.activateOnce(), 0.0));
}
BENCHMARK(oneClientActivating)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
