#include "Shared/Ivf/tests/ViewerScreen.h"

#include "Shared/Ivf/IFrameSlices.h"
#include "Shared/Ivf/SliceableExaminerViewer.h"

#include <Inventor/Qt/viewers/SoQtViewer.h>
#include <Inventor/SoDB.h>
#include <Inventor/sensors/SoSensorManager.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

namespace ivftest {

namespace {

// Far above the few hundred milliseconds a loaded machine takes from a show or a resize to the next frame.
constexpr int waitMilliseconds = 30000;

QImage Pixels(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

bool HoldsDrawing(const QImage& image, SoQtViewer& viewer)
{
    const SbColor& colour = viewer.getBackgroundColor();
    const QRgb background = QColor::fromRgbF(colour[0], colour[1], colour[2]).rgb();
    bool holdsBackground = false;
    bool holdsOther = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            (image.pixel(x, y) == background ? holdsBackground : holdsOther) = true;
    return holdsBackground && holdsOther;
}

const kvshared::IFrameSlices* FrameSlicesOf(const SoQtViewer& viewer)
{
    const auto* sliceable = dynamic_cast<const kvshared::SliceableExaminerViewer*>(&viewer);
    return sliceable != nullptr ? sliceable->GetFrameSlices() : nullptr;
}

// A viewer that does not draw in slices is taken at its word.
bool ShowsLastWholeFrame(const SoQtViewer& viewer)
{
    const kvshared::IFrameSlices* slices = FrameSlicesOf(viewer);
    return slices == nullptr || slices->ShowsLastWholeFrame();
}

} // namespace

// A window resized has its viewer's new size at once, and is drawn when the window system's expose comes, which on
// a loaded machine comes well after: until then the screen shows the window's new size with the old frame in it.
bool ViewerScreen::waitForDrawnFrame(SoQtViewer& viewer)
{
    QWidget* widget = viewer.getGLWidget();
    return QTest::qWaitFor(
        [widget, &viewer] {
            const QWindow* window = widget->windowHandle();
            return window != nullptr && window->isExposed() && !isDrawing(viewer) && ShowsLastWholeFrame(viewer);
        },
        waitMilliseconds);
}

bool ViewerScreen::isDrawing(const SoQtViewer& viewer)
{
    const kvshared::IFrameSlices* slices = FrameSlicesOf(viewer);
    return SoDB::getSensorManager()->isDelaySensorPending() || (slices != nullptr && slices->AwaitsNextSlice());
}

QImage ViewerScreen::shown(SoQtViewer& viewer)
{
    return Pixels(QGuiApplication::primaryScreen()->grabWindow(viewer.getGLWidget()->winId()).toImage());
}

void ViewerScreen::expectShowsWhatItRedraws(SoQtViewer& viewer, const std::string& when)
{
    ASSERT_TRUE(waitForDrawnFrame(viewer)) << when;
    const QImage drawnByItself = shown(viewer);
    EXPECT_TRUE(HoldsDrawing(drawnByItself, viewer)) << when;
    viewer.render();
    EXPECT_EQ(differingPixels(drawnByItself, shown(viewer)), 0) << when;
}

void ViewerScreen::expectEachStartShowsWhatItRedraws(const std::function<SoQtViewer&()>& start, int startCount)
{
    for (int count = 1; count <= startCount; ++count)
        expectShowsWhatItRedraws(start(), "start " + std::to_string(count));
}

void ViewerScreen::expectShowsWhatItRedrawsAfterEach(SoQtViewer& viewer, const std::vector<Resize>& resizes)
{
    ASSERT_TRUE(waitForDrawnFrame(viewer));
    QWidget* widget = viewer.getGLWidget();
    for (const Resize& resize : resizes) {
        const QSize before = widget->size();
        resize.make();
        ASSERT_TRUE(QTest::qWaitFor([widget, before] { return widget->size() != before; }, waitMilliseconds))
            << resize.label;
        expectShowsWhatItRedraws(viewer, resize.label);
    }
}

int ViewerScreen::differingPixels(const QImage& first, const QImage& second)
{
    if (first.size() != second.size())
        return std::max(first.width() * first.height(), second.width() * second.height());
    const QImage left = Pixels(first);
    const QImage right = Pixels(second);
    int differing = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            differing += left.pixel(x, y) != right.pixel(x, y) ? 1 : 0;
    return differing;
}

} // namespace ivftest
