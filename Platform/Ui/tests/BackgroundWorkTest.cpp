// While the work runs the window paints.

#include "Platform/Ui/BackgroundWork.h"
#include "Platform/Ui/tests/TestApplication.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

class CountingWidget : public QWidget {
public:
    // Atomic, because the window's thread counts here while the worker polls the value.
    std::atomic<int> paints{0};

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Asks the window to paint from the worker and waits, bounded, until it has.
bool paintedAgain(CountingWidget& widget)
{
    // Taken before the request is queued, so the paints caused by showing the window do not count.
    const int before = widget.paints;
    // Queued, because a widget may be painted only on its own thread: the call runs only if that
    // thread still handles events while the work runs.
    QMetaObject::invokeMethod(&widget, [&widget] { widget.repaint(); }, Qt::QueuedConnection);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Without a new paint the loop ends after 20 seconds and the function gives false.
    while (widget.paints == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return widget.paints > before;
}

TEST(BackgroundWork, TheWindowPaintsDuringTheWorkAndWhatTheWorkThrowsReachesTheCaller)
{
    platform_test::application();
    CountingWidget widget;
    widget.show();
    QCoreApplication::processEvents();

    bool painted = false;
    platform::BackgroundWork::run([&] { painted = paintedAgain(widget); });
    EXPECT_TRUE(painted);

    EXPECT_THROW(platform::BackgroundWork::run([] { throw std::runtime_error("compile failed"); }), std::runtime_error);
}

} // namespace
