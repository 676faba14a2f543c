// The main program as a local server (-Embedding) while one client holds its robtarget data object throughout,
// as a point editor does, and crowds of clients come, each on a connection of its own as client processes are:
// each activates the robtarget data class (which opens a document for it), reads its count and goes. Measured is
// the server's resident memory once each crowd has gone, above what it held before the first crowd: after the
// first crowd ("first_crowd_mb") and after the last ("kept_mb"; what grows between them grows with every crowd),
// beside its floor from the same run: the same crowds served by the plain platform test server, each client
// activating its class and echoing a text ("floor_kept_mb"). Both servers run offscreen in a registry store of
// their own.

#include "Applications/Kelvane/document/KelvaneInterfaces.h"
#include "Platform/Com/local/Connection.h"
#include "Platform/Com/local/LocalServerEndpoint.h"
#include "Platform/Com/local/tests/ChannelTestObject.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "bench/KelvaneBench/MainProgramRun.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using testing_support::ChildProcess;

const std::filesystem::path programFolder = testing_support::BuildFolders::programFolder();

constexpr int crowds = 3;

// The resident memory of a process in megabytes, from its status; 0 when it has gone.
double ResidentMegabytes(pid_t process)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// What a client does with the object it activated; its result is the call's.
using Use = std::function<HRESULT(IDispatch&)>;

HRESULT Invoke(IDispatch& object, DISPID member, DISPPARAMS parameters)
{
    VARIANT result;
    return object.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, nullptr,
                         nullptr);
}

// A server program started as a client's activation starts it, and ended with the run.
class ServerProgram {
public:
    ServerProgram(const std::filesystem::path& program, const CLSID& clsid, Use use)
        : m_endpoint(program), m_clsid(clsid), m_use(std::move(use)),
          m_process(ChildProcess::spawn({program.string(), "-Embedding"}))
    {
        ChildProcess::waitUntil([this] { return isListening(); }, std::chrono::seconds(30));
    }
    ~ServerProgram()
    {
        if (m_holder)
            m_holder->close();
        if (m_process > 0) {
            ::kill(m_process, SIGKILL);
            ChildProcess::waitForExit(m_process, std::chrono::seconds(10));
        }
    }
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    // The client that holds an object throughout, so that the server stays.
    bool hold()
    {
        m_holder = com::Connection::start(m_endpoint.connect());
        return SUCCEEDED(m_holder->activate(m_clsid, m_held.put())) && SUCCEEDED(m_use(*m_held.as<IDispatch>()));
    }

    // size clients at once, each on a connection of its own; the number that failed.
    int serveCrowd(int size) const
    {
        std::atomic<int> failures = 0;
        std::latch ready(size);
        std::vector<std::thread> clients;
        for (int i = 0; i < size; ++i) {
            clients.emplace_back([&] {
                ready.arrive_and_wait();
                if (FAILED(oneClient()))
                    ++failures;
            });
        }
        for (std::thread& client : clients)
            client.join();
        return failures;
    }

    // The server's resident memory once what the crowd left has settled: it closes their documents as its
    // loop comes round, so the reading is taken when it has not moved for two seconds, within a minute.
    double settledMegabytes() const
    {
        double last = ResidentMegabytes(m_process);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (auto steadySince = std::chrono::steady_clock::now();
             std::chrono::steady_clock::now() - steadySince < std::chrono::seconds(2) &&
             std::chrono::steady_clock::now() < deadline;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            const double now = ResidentMegabytes(m_process);
            if (now != last)
                steadySince = std::chrono::steady_clock::now();
            last = now;
        }
        return last;
    }

    bool isRunning() const { return ChildProcess::isRunning(m_process); }

private:
    bool isListening() const
    {
        const int socket = m_endpoint.connect();
        if (socket >= 0)
            ::close(socket);
        return socket >= 0;
    }

    HRESULT oneClient() const
    {
        const auto connection = com::Connection::start(m_endpoint.connect());
        com::ComPtr<IUnknown> object;
        HRESULT result = connection->activate(m_clsid, object.put());
        if (SUCCEEDED(result))
            result = m_use(*object.as<IDispatch>());
        object.reset();
        connection->close();
        return result;
    }

    com::LocalServerEndpoint m_endpoint;
    CLSID m_clsid;
    Use m_use;
    pid_t m_process;
    std::shared_ptr<com::Connection> m_holder;
    com::ComPtr<IUnknown> m_held;
};

HRESULT ReadCount(IDispatch& robtargetData)
{
    return Invoke(robtargetData, KelvaneLib::dispid::IRobtargetData::GetCount, {});
}

HRESULT Echo(IDispatch& channelObject)
{
    VARIANT text(BSTR(std::u16string(64, u'x')));
    return Invoke(channelObject, 1, {&text, nullptr, 1, 0});
}

// The memory a server keeps after crowds of the given size, above what it held before them.
struct Kept {
    double first = 0;
    double last = 0;
    int failures = 0;
};

Kept AfterCrowds(ServerProgram& server, int size)
{
    Kept kept;
    if (!server.hold()) {
        kept.failures = -1;
        return kept;
    }
    const double before = server.settledMegabytes();
    for (int crowd = 0; crowd < crowds; ++crowd) {
        kept.failures += server.serveCrowd(size);
        kept.last = server.settledMegabytes() - before;
        kept.first = crowd == 0 ? kept.last : kept.first;
    }
    if (!server.isRunning())
        kept.failures = -1;
    return kept;
}

void BM_MainProgramMemoryAfterCrowds(benchmark::State& state)
{
    testing_support::TemporaryRegistryStore store;
    testing_support::TemporaryFolder home;
    testing_support::ScopedEnvironmentVariable homeVariable("HOME", home.path().string().c_str());
    testing_support::ScopedEnvironmentVariable runtimeVariable("XDG_RUNTIME_DIR", home.path().string().c_str());
    testing_support::ScopedEnvironmentVariable display("QT_QPA_PLATFORM", "offscreen");
    // The test server ends when idle although a client holds its object: it outlasts the run.
    testing_support::ScopedEnvironmentVariable channelIdle("KV_CHANNEL_IDLE_MS", "3600000");
    kelvane_bench::RegisterComponents(kelvane_bench::programWindowLibraries);
    const int size = static_cast<int>(state.range(0));
    Kept main;
    Kept floor;
    for (auto _ : state) {
        ServerProgram kelvane(programFolder / KELVANE_PROGRAM, KelvaneLib::CLSID_RobtargetData, ReadCount);
        main = AfterCrowds(kelvane, size);
        ServerProgram channelServer(programFolder / KV_CHANNEL_SERVER, comlocaltest::CLSID_ChannelTestObject, Echo);
        floor = AfterCrowds(channelServer, size);
        if (main.failures != 0 || floor.failures != 0) {
            state.SkipWithError("a server failed its clients or ended");
            return;
        }
    }
    state.counters["kept_mb"] = main.last;
    state.counters["first_crowd_mb"] = main.first;
    state.counters["floor_kept_mb"] = floor.last;
}
BENCHMARK(BM_MainProgramMemoryAfterCrowds)
    ->Apply([](benchmark::internal::Benchmark* benchmark) { kelvane_bench::Sizes(benchmark, {10, 50, 200}); })
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
