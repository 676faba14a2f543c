#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/shell/CExtStatusBar.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CMDIFrameWnd.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace kelvanetest {

namespace {

// The right edge of the darkest pixels (the text) of the image between two columns; -1 when none is there.
int rightEdgeOfText(const QImage& image, int from, int to)
{
    for (int x = std::min(to, image.width()) - 1; x >= std::max(from, 0); --x)
        for (int y = 0; y < image.height(); ++y)
            if (QColor(image.pixel(x, y)).lightness() < 96)
                return x;
    return -1;
}

const QLabel* labelShowing(const QWidget& bar, const std::string& text)
{
    for (const QLabel* label : bar.findChildren<QLabel*>())
        if (label->text().toStdString() == text)
            return label;
    return nullptr;
}

// A frame whose indicators all show a text, as the main frame's do over a program.
class FrameWithIndicators : public platform::app::CMDIFrameWnd {
public:
    FrameWithIndicators()
    {
        for (const UINT id : {kelvane::ID_INDICATOR_POSITION, kelvane::ID_INDICATOR_OVR, kelvane::ID_INDICATOR_CAPS,
                              kelvane::ID_INDICATOR_NUM, kelvane::ID_INDICATOR_SCRL})
            addUpdateRule(id, [](platform::app::CCmdUI& ui) {
                ui.Enable(true);
                ui.SetText("Ln: 1, Col: 1");
            });
    }
};

using KelvaneStatusBarProgress = ShellFixture;

// The work that reports its progress holds the event loop from its first step to its last: no case lets the
// loop run between a label set and the look at the bar.
TEST_F(KelvaneStatusBarProgress, EveryLabelIsShownWholeWhileTheWorkHoldsTheEventLoop)
{
    platform::app::CMDIFrameWnd frame;
    auto* bar = new kelvane::CExtStatusBar(frame);
    frame.setStatusBar(bar);
    frame.resize(1200, 400);
    frame.show();
    processEvents();

    // The progress labels of the program's long work, and one twice as long as the longest, as another
    // language may give it.
    const std::string labels[] = {"Synchronizing document:", "Creating path:",
                                  "Synchronisation du document avec ses vues en cours :"};
    int percent = 40;
    for (const std::string& label : labels) {
        bar->SetProgress(label, percent += 7);

        const QLabel* shown = labelShowing(*bar, label);
        const auto* progress = bar->findChild<QProgressBar*>();
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(progress, nullptr);
        const int textWidth = QFontMetrics(shown->font()).horizontalAdvance(QString::fromStdString(label));
        EXPECT_GE(shown->contentsRect().width(), textWidth) << label;
        EXPECT_LE(shown->geometry().right(), progress->geometry().left()) << label;
        EXPECT_EQ(bar->GetProgress(), percent);

        const QImage image = bar->grab().toImage();
        const int lastCharacter = QFontMetrics(shown->font()).horizontalAdvance(QString::fromStdString(label).back());
        EXPECT_GE(rightEdgeOfText(image, shown->geometry().left(), progress->geometry().left()),
                  shown->geometry().left() + textWidth - lastCharacter - 2)
            << label;
    }
}

// The panes get their texts on the first idle update after the frame showed: the bar grew then by two pixels and
// moved the views of the window, and a look at the window before that update and one after it differed.
TEST_F(KelvaneStatusBarProgress, TheBarKeepsItsHeightWhenItsPanesGetTheirTexts)
{
    FrameWithIndicators frame;
    auto* bar = new kelvane::CExtStatusBar(frame);
    frame.setStatusBar(bar);
    // Without the size grip, as over a maximised frame: the grip is as high as a line and would hide the change.
    bar->setSizeGripEnabled(false);
    frame.resize(1200, 400);
    frame.show();
    processEvents();
    const int emptyHeight = bar->sizeHint().height();

    bar->UpdatePanes();
    processEvents();

    ASSERT_NE(labelShowing(*bar, "Ln: 1, Col: 1"), nullptr);
    EXPECT_EQ(bar->sizeHint().height(), emptyHeight);
}

} // namespace

} // namespace kelvanetest
