// The sender of one trace window's lines, with windows that stop at their first line until the test lets them
// go, as busy windows do: what they are sent once their queues, or the queues of all windows, are full.

#include "Components/Trace/TorvoTrace/CTraceWindowSender.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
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

// Windows that fall behind together on lines none of the others holds: what all their queues hold stays within
// the one bound, and each window hears its lines in order, then how many it lost.
TEST_F(CTraceWindowSenderTest, TheQueuesOfManyWindowsHoldNoMoreThanTheBoundOfThemAll)
{
    constexpr std::size_t windowCount = 8;
    constexpr std::size_t linesEach = 16;
    const std::string text(32 * 1024, 'x');
    CTraceQueueBudget shared{256 * 1024};
    std::list<HeldWindow> windows(windowCount);
    std::vector<std::unique_ptr<CTraceWindowSender>> senders;
    for (HeldWindow& window : windows) {
        senders.push_back(std::make_unique<CTraceWindowSender>(com::ComPtr<IDispatch>(&window), shared));
        senders.back()->post(shared.share(*line("held")));
        window.linesOnceHeard(1);
    }
    std::vector<std::size_t> refused(windowCount, 0);
    for (std::size_t number = 1; number <= linesEach; ++number) {
        for (std::size_t window = 0; window < windowCount; ++window) {
            const auto queued = shared.share(*line(std::to_string(number) + " " + text));
            if (queued)
                senders[window]->post(queued);
            else
                senders[window]->lose();
            EXPECT_LE(shared.inUse(), 256u * 1024u);
        }
    }
    std::size_t heardInAll = 0;
    for (HeldWindow& window : windows) {
        window.letGo();
        const std::vector<std::string> heard = window.linesOnce([](const std::vector<std::string>& lines) {
            return lines.back().ends_with("lines skipped");
        });
        ASSERT_GE(heard.size(), 2u);
        const std::size_t sent = heard.size() - 2;
        for (std::size_t number = 1; number <= sent; ++number)
            EXPECT_EQ(heard[number].substr(0, heard[number].find(' ')), std::to_string(number));
        EXPECT_EQ(heard.back(), std::to_string(linesEach - sent) + " lines skipped");
        heardInAll += sent;
    }
    EXPECT_GT(heardInAll, 0u);
    EXPECT_LT(heardInAll, 256u * 1024u / (text.size() * sizeof(char16_t)));
}

} // namespace
