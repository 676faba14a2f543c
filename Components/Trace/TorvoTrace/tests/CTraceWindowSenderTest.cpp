// The sender of one trace window's lines, with a window that stops at its first line until the test lets it go,
// as a busy window does: what it is sent while its queue is full.

#include "Components/Trace/TorvoTrace/CTraceWindowSender.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace {

using torvotrace::CTraceLine;
using torvotrace::CTraceWindowSender;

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
    // The lines heard once there are count of them.
    std::vector<std::string> linesOnceHeard(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_lines.size() >= count; });
        return m_lines;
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

TEST(CTraceWindowSenderTest, AWindowWhoseQueueIsFullLosesLinesAndHearsHowManyWithItsNextLine)
{
    constexpr std::size_t lost = 3;
    constexpr std::size_t queued = CTraceWindowSender::maximumQueuedLines;
    HeldWindow window;
    CTraceWindowSender sender{com::ComPtr<IDispatch>(&window)};
    sender.post(line("held"));
    window.linesOnceHeard(1);
    for (std::size_t number = 0; number < queued + lost; ++number)
        sender.post(line("queued " + std::to_string(number)));
    window.letGo();
    EXPECT_EQ(window.linesOnceHeard(1 + queued).back(), "queued " + std::to_string(queued - 1));
    sender.post(line("after"));
    const std::vector<std::string> heard = window.linesOnceHeard(1 + queued + 2);
    ASSERT_EQ(heard.size(), 1 + queued + 2);
    EXPECT_EQ(heard[queued + 1], "3 lines skipped");
    EXPECT_EQ(heard[queued + 2], "after");
}

} // namespace
