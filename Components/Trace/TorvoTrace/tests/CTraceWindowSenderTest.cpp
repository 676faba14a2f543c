// The sender of one trace window's lines, with windows that stop at their first line until the test lets them
// go, as busy windows do: what they are sent once their queues, or their shares of the queues of all windows, are
// full.

#include "Components/Trace/TorvoTrace/CTraceWindowSender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <ranges>
#include <mutex>
#include <string>
#include <vector>

namespace {

using torvotrace::CTraceLine;
using torvotrace::CTraceQueueBudget;
using torvotrace::CTraceWindowSender;

// How long a window may take to hear what it is sent on a loaded machine: only a failure waits it out.
constexpr auto senderPatience = std::chrono::seconds(60);

// Hears lines on the sender's thread; holds the first until let go.
class HeldWindow final : public IDispatch {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*, UINT*) override
    {
        std::unique_lock lock(m_mutex);
        m_lines.push_back(parameters->rgvarg[1].bstrVal().toUtf8());
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_letGo; });
        return S_OK;
    }

    void letGo()
    {
        std::lock_guard lock(m_mutex);
        m_letGo = true;
        m_changed.notify_all();
    }
    // The lines heard once heard(lines) holds, or when the patience ran out.
    std::vector<std::string> linesOnce(const std::function<bool(const std::vector<std::string>&)>& heard)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, senderPatience, [&] { return heard(m_lines); });
        return m_lines;
    }
    std::vector<std::string> linesOnceHeard(std::size_t count)
    {
        return linesOnce([count](const std::vector<std::string>& lines) { return lines.size() >= count; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_lines;
    bool m_letGo = false;
};

// The number a line of the tests begins with; 0 for a notice of lines skipped.
std::size_t numberOf(const std::string& heard)
{
    return heard.ends_with(" lines skipped") ? 0 : std::stoul(heard.substr(0, heard.find(' ')));
}

bool isTraced(const std::string& heard)
{
    return numberOf(heard) != 0;
}

// The lines a window heard or was told it lost.
std::size_t toldOf(const std::vector<std::string>& heard)
{
    std::size_t told = 0;
    for (const std::string& line : heard)
        told += isTraced(line) ? 1 : std::stoul(line.substr(0, line.find(' ')));
    return told;
}

std::shared_ptr<const CTraceLine> line(const std::string& text)
{
    return std::make_shared<const CTraceLine>(CTraceLine{BSTR(u"App"), BSTR::fromUtf8(text), 0});
}

class CTraceWindowSenderTest : public ::testing::Test {
protected:
    CTraceQueueBudget budget{CTraceQueueBudget::processBound};
};

TEST_F(CTraceWindowSenderTest, AWindowWhoseQueueIsFullLosesLinesAndHearsHowManyWithItsNextLine)
{
    constexpr std::size_t lost = 3;
    constexpr std::size_t queued = CTraceWindowSender::maximumQueuedLines;
    HeldWindow window;
    CTraceWindowSender sender{com::ComPtr<IDispatch>(&window), budget};
    sender.post(line("held"));
    window.linesOnceHeard(1);
    for (std::size_t number = 0; number < queued + lost; ++number)
        sender.post(line("queued " + std::to_string(number)));
    window.letGo();
    EXPECT_EQ(window.linesOnceHeard(1 + queued + 1).back(), "3 lines skipped");
    sender.post(line("after"));
    const std::vector<std::string> heard = window.linesOnceHeard(1 + queued + 2);
    ASSERT_EQ(heard.size(), 1 + queued + 2);
    EXPECT_EQ(heard[queued], "queued " + std::to_string(queued - 1));
    EXPECT_EQ(heard[queued + 1], "3 lines skipped");
    EXPECT_EQ(heard[queued + 2], "after");
}

// The lines last traced are lost and none follows: the window is told all the same, once it has the lines before.
TEST_F(CTraceWindowSenderTest, AWindowThatLostTheLastLinesIsToldWithoutALaterLine)
{
    HeldWindow window;
    CTraceWindowSender sender{com::ComPtr<IDispatch>(&window), budget};
    sender.post(line("held"));
    window.linesOnceHeard(1);
    for (std::size_t number = 0; number < CTraceWindowSender::maximumQueuedLines + 2; ++number)
        sender.post(line("queued"));
    window.letGo();
    const std::vector<std::string> heard = window.linesOnceHeard(1 + CTraceWindowSender::maximumQueuedLines + 1);
    ASSERT_EQ(heard.size(), 1 + CTraceWindowSender::maximumQueuedLines + 1);
    EXPECT_EQ(heard.back(), "2 lines skipped");
}

// Windows that fall behind one after another, each on lines none of the others holds, beside a live window that
// hears every line as it comes (as the trace object queues each line for every window): the live window hears every
// line, and each window behind hears its lines in order, then how many it lost; what their queues hold stays within
// the bound of them all and a line each.
TEST_F(CTraceWindowSenderTest, ALiveWindowHearsEveryLineWhileWindowsBesideItFallBehindOneAfterAnother)
{
    constexpr std::size_t behindCount = 6;
    constexpr std::size_t linesEach = 16;
    constexpr std::size_t bound = 256 * 1024;
    const std::string text(8 * 1024, 'x');
    CTraceQueueBudget shared{bound};
    std::list<HeldWindow> behind(behindCount);
    HeldWindow live;
    live.letGo();
    std::vector<std::unique_ptr<CTraceWindowSender>> senders;
    senders.push_back(std::make_unique<CTraceWindowSender>(com::ComPtr<IDispatch>(&live), shared));
    std::size_t traced = 0;
    std::size_t mostHeld = 0;
    // Each window behind holds its first line until let go, and the lines after it wait in its queue.
    for (HeldWindow& window : behind) {
        senders.push_back(std::make_unique<CTraceWindowSender>(com::ComPtr<IDispatch>(&window), shared));
        for (std::size_t number = 0; number <= linesEach; ++number) {
            const auto queued = line(std::to_string(++traced) + " " + text);
            for (const auto& sender : senders)
                sender->post(queued);
            mostHeld = std::max(mostHeld, shared.inUse());
            EXPECT_EQ(numberOf(live.linesOnceHeard(traced).back()), traced);
        }
        window.linesOnceHeard(1);
    }
    EXPECT_LE(mostHeld, bound + senders.size() * CTraceQueueBudget::costOf(*line(text)));
    EXPECT_EQ(live.linesOnceHeard(traced).size(), traced);

    std::size_t heardBehind = 0;
    for (HeldWindow& window : behind) {
        window.letGo();
        const std::vector<std::string> heard = window.linesOnce([&](const std::vector<std::string>& lines) {
            return toldOf(lines) == traced - numberOf(lines.front()) + 1;
        });
        EXPECT_EQ(toldOf(heard), traced - numberOf(heard.front()) + 1);
        EXPECT_TRUE(std::ranges::is_sorted(heard | std::views::filter(isTraced) | std::views::transform(numberOf)));
        heardBehind += std::ranges::count_if(heard, isTraced);
    }
    EXPECT_LT(heardBehind, behindCount * (linesEach + 1));
}

} // namespace
