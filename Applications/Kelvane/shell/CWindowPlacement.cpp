/*
 * Carries a window's position and state between sessions. Store reads them from a widget and Save
 * writes them as text; Load parses that text and Restore applies it to a widget. The public fields
 * are the shared record between these steps, and m_complete tells Restore whether they were filled
 * in full.
 */
#include "Applications/Kelvane/shell/CWindowPlacement.h"

#include "Platform/App/CWinApp.h"
#include "Platform/App/CommandIds.h"
#include "Platform/Text/NumberText.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

namespace kelvane {

namespace {

constexpr UINT placementLength = 44;
constexpr UINT restoreToMaximized = 2;
// Has to match the number of values that text() writes and parse() assigns.
constexpr int placementNumbers = 10;

} // namespace

void CWindowPlacement::Reset()
{
    length = placementLength;
    flags = restoreToMaximized;
    showCmd = platform::app::SW_SHOWNORMAL;
    minX = minY = maxX = maxY = 0;
    normalLeft = normalTop = normalRight = normalBottom = 0;
    m_complete = false;
}

void CWindowPlacement::Store(const QWidget* window)
{
    Reset();
    if (!window)
        return;
    // The flag is kept only for a window that is minimised and maximised at once. The show command
    // below then says minimised, so the flag alone records that it was maximised.
    flags = window->isMinimized() && window->isMaximized() ? restoreToMaximized : 0;
    if (window->isMinimized())
        showCmd = platform::app::SW_SHOWMINIMIZED;
    else if (window->isMaximized())
        showCmd = platform::app::SW_SHOWMAXIMIZED;
    const bool enlarged = window->isMaximized() || window->isMinimized() || window->isFullScreen();
    // An enlarged or minimised window's geometry is not the one it returns to, so the normal
    // geometry is taken instead.
    const QRect normal = enlarged ? window->normalGeometry() : window->geometry();
    normalLeft = normal.left();
    normalTop = normal.top();
    // Right and bottom lie one past the last pixel, unlike QRect::right(). Left 100 and width 800
    // give 900, and Restore gets 800 back by subtraction.
    normalRight = normal.left() + normal.width();
    normalBottom = normal.top() + normal.height();
    m_complete = true;
}

// Rejects a record cut short as well as a rectangle without width or height, such as the all-zero
// one after Reset.
bool CWindowPlacement::isApplicable() const
{
    return m_complete && normalRight > normalLeft && normalBottom > normalTop;
}

// A rectangle left on a screen that is gone would put the window where nobody sees it: it moves onto the
// primary screen, as much of it as fits.
QRect CWindowPlacement::onScreen(const QRect& normal)
{
    // Any overlap with a screen's available area is enough: a window that is mostly outside still
    // stays where it was.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(normal))
            return normal;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return normal;
    const QRect available = primary->availableGeometry();
    // On an available area of 1920 by 1040, a lost window of 2500 by 900 becomes 1920 by 900 at
    // the area's top left corner.
    return {available.topLeft(), normal.size().boundedTo(available.size())};
}

void CWindowPlacement::Restore(QWidget* window) const
{
    if (!window || !isApplicable())
        return;
    // The normal rectangle is set before the state, so that the window has it to return to when it
    // is no longer maximised or minimised.
    window->setGeometry(onScreen(QRect(normalLeft, normalTop, normalRight - normalLeft, normalBottom - normalTop)));
    if (showCmd == platform::app::SW_SHOWMAXIMIZED)
        window->setWindowState(Qt::WindowMaximized);
    else if (showCmd == platform::app::SW_SHOWMINIMIZED)
        window->setWindowState(Qt::WindowMinimized);
}

std::string CWindowPlacement::text() const
{
    // A normal window at (100, 50) of 800 by 600 gives "0, 1, 0, 0, 0, 0, 100, 50, 900, 650". The
    // order must stay that of parse().
    return platform::NumberText::format("%lu, %lu, %li, %li, %li, %li, %li, %li, %li, %li",
                                        static_cast<unsigned long>(flags), static_cast<unsigned long>(showCmd),
                                        static_cast<long>(minX), static_cast<long>(minY), static_cast<long>(maxX),
                                        static_cast<long>(maxY), static_cast<long>(normalLeft),
                                        static_cast<long>(normalTop), static_cast<long>(normalRight),
                                        static_cast<long>(normalBottom));
}

void CWindowPlacement::Save(const std::string& section, const std::string& entry) const
{
    if (platform::app::CWinApp* app = platform::app::AfxGetApp())
        app->WriteProfileString(section, entry, text());
}

bool CWindowPlacement::parse(const std::string& stored)
{
    Reset();
    if (stored.empty())
        return false;
    LONG numbers[placementNumbers];
    std::string rest = stored;
    int found = 0;
    // Each round reads the number at the front and cuts the text after the next comma. For "0, 3,
    // 5" the first three values are 0, 3 and 5; with no comma left, the text stays " 5" and the
    // other seven also become 5.
    for (LONG& number : numbers) {
        number = std::atoi(rest.c_str());
        const std::size_t comma = rest.find(',');
        if (comma == std::string::npos)
            continue;
        rest.erase(0, comma + 1);
        ++found;
    }
    // Commas are counted, not numbers: ten numbers have nine commas between them. The example
    // above reaches 2 and is incomplete.
    m_complete = found >= placementNumbers - 1;
    flags = static_cast<UINT>(numbers[0]);
    showCmd = MapShowCommand(static_cast<UINT>(numbers[1]));
    minX = numbers[2];
    minY = numbers[3];
    maxX = numbers[4];
    maxY = numbers[5];
    normalLeft = numbers[6];
    normalTop = numbers[7];
    normalRight = numbers[8];
    normalBottom = numbers[9];
    // True says only that there was text. An incomplete record also returns true, and Restore is
    // what turns it away.
    return true;
}

bool CWindowPlacement::Load(const std::string& section, const std::string& entry, const std::string& defaultText)
{
    platform::app::CWinApp* app = platform::app::AfxGetApp();
    // Without an application object the default text is parsed directly, and an empty default then
    // gives false.
    return parse(app ? app->GetProfileString(section, entry, defaultText) : defaultText);
}

UINT CWindowPlacement::MapShowCommand(UINT showCommand)
{
    switch (showCommand) {
    case platform::app::SW_MINIMIZE:
        return platform::app::SW_SHOWMINIMIZED;
    case platform::app::SW_SHOWMAXIMIZED:
    case platform::app::SW_SHOWMINIMIZED:
        return showCommand;
    default:
        return platform::app::SW_SHOWNORMAL;
    }
}

} // namespace kelvane
