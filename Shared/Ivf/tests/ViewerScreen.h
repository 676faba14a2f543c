#pragma once
// What a viewer's window shows on the screen, for tests of what the viewer draws without being asked.

#include <QImage>
#include <QSize>

#include <functional>
#include <string>
#include <vector>

class SoQtViewer;

namespace ivftest {

class ViewerScreen {
public:
    // Waits a bounded time until the viewer's window is on the screen, the viewer has no redraw pending nor a
    // frame partway, and nothing its last whole frame was drawn for (its size among them) has changed since: what
    // the window shows then is what the viewer drew by itself.
    static bool waitForDrawnFrame(SoQtViewer& viewer);
    // The viewer has a redraw pending or a frame partway, which the event loop is still to draw.
    static bool isDrawing(const SoQtViewer& viewer);
    // The viewer's window as the screen shows it.
    static QImage shown(SoQtViewer& viewer);
    // Expects that, once the viewer has drawn by itself, its window shows its background with something drawn
    // over it, and the same as when the viewer is asked to draw again; when names the moment in a failure.
    static void expectShowsWhatItRedraws(SoQtViewer& viewer, const std::string& when);
    // Starts the program the number of times and expects each start's view to show what it redraws.
    static void expectEachStartShowsWhatItRedraws(const std::function<SoQtViewer&()>& start, int startCount);
    // A change of the windows around the viewer's that gives its window another size.
    struct Resize {
        std::string label;
        std::function<void()> make;
    };
    // Makes the resizes in turn and expects the viewer to show what it redraws after each.
    static void expectShowsWhatItRedrawsAfterEach(SoQtViewer& viewer, const std::vector<Resize>& resizes);
    // The pixels in which two images differ; all of them when their sizes differ.
    static int differingPixels(const QImage& first, const QImage& second);
};

} // namespace ivftest
