// What a closed graphic window gives back: the heap is trimmed once the window's viewer, its GL widget and the
// renderer's buffers with it, are gone, not while they still hold their memory.

#include "Applications/Kelvane/scene/tests/GraphicWindowFixture.h"

#include <QApplication>
#include <QGLWidget>
#include <QTest>

#include <atomic>
#include <cstddef>
#include <dlfcn.h>
#include <malloc.h>

namespace {

std::atomic<int> heapTrims{0};

} // namespace

// Every trim of the heap in this test program is counted on its way to the C library's own.
extern "C" int malloc_trim(std::size_t pad)
{
    using Trim = int (*)(std::size_t);
    static const auto libraryTrim = reinterpret_cast<Trim>(dlsym(RTLD_NEXT, "malloc_trim"));
    ++heapTrims;
    return libraryTrim(pad);
}

namespace kelvanetest {

namespace {

// A generous bound for a trim that the close leaves to the event loop.
constexpr int trimWaitMilliseconds = 10000;

// The renderer's buffers go with the GL context of the viewer's widget, which goes with the window's child
// widgets after the view's own destructor: a trim made there found them still held, and a drawn 60,000-movement
// view left about 130 MB of freed heap with the process after its window had closed.
TEST_F(KelvaneGraphicWindow, TheHeapIsTrimmedAfterTheClosedWindowsViewerHasGone)
{
    OpenOn("two_movel.prg");
    auto* glWidget = m_graphicFrame->findChild<QGLWidget*>();
    ASSERT_NE(glWidget, nullptr);
    int trimsWhenViewerWent = -1;
    QObject::connect(glWidget, &QObject::destroyed, [&] { trimsWhenViewerWent = heapTrims; });

    m_graphicFrame->close();
    processEvents();

    ASSERT_NE(trimsWhenViewerWent, -1) << "the closed window's viewer is still there";
    EXPECT_TRUE(QTest::qWaitFor([&] { return heapTrims > trimsWhenViewerWent; }, trimWaitMilliseconds))
        << "no trim of the heap after the viewer had gone";
}

} // namespace

} // namespace kelvanetest
