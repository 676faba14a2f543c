/*
 * Shows a fixed-size start-up window that paints itself and ends itself. The constructor prepares
 * the texts and starts the time-out, and the time-out, a click and a key all go through close().
 * That leads to closeEvent, the one place that decides whether the window may go yet. Once it
 * accepts, Qt deletes the object.
 */
#include "Applications/Kelvane/shell/CTorvoSplashWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

namespace kelvane {

namespace {

// The picture's size and the places of its texts.
constexpr int splashPictureWidth = 400;
constexpr int splashPictureHeight = 280;
const QColor ownerColor(100, 100, 100);
const QColor versionColor(80, 32, 32);
// The wait before another attempt when a dialog has held up the closing.
constexpr int closeRetryMilliseconds = 250;

} // namespace

CTorvoSplashWnd::CTorvoSplashWnd(int timeoutMilliseconds, std::string productVersion)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_ownerLine("Registered to: " + registeredOwner()),
      m_productVersion(std::move(productVersion))
{
    // Closing deletes the object, so it must be created with new, and a pointer to it must not be
    // used after an accepted close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Not the active window, so that the start-up's messages are not owned by the splash.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle("Kelvane");
    setFixedSize(splashPictureWidth, splashPictureHeight);
    // The window is the timer's context object, so a time-out still pending when the window is
    // deleted is dropped.
    QTimer::singleShot(timeoutMilliseconds, this, &QWidget::close);
}

// A comment field of "Full Name,Room 5,1234" gives "Full Name". Without a comma, find returns npos
// and substr keeps the whole text. A missing account, a null field or an empty name ends in the
// fallback.
std::string CTorvoSplashWnd::registeredOwner()
{
    std::string owner;
    if (const passwd* account = getpwuid(getuid()); account && account->pw_gecos)
        owner = account->pw_gecos;
    // The account's comment holds the full name first, then office and telephone after commas.
    owner = owner.substr(0, owner.find(','));
    return owner.empty() ? "Preferred Customer" : owner;
}

void CTorvoSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawPicture(painter);
    drawTexts(painter);
}

void CTorvoSplashWnd::drawPicture(QPainter& painter) const
{
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(235, 238, 244));
    background.setColorAt(1, QColor(196, 204, 220));
    painter.fillRect(rect(), background);
    QFont title = painter.font();
    title.setPointSize(28);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(40, 60, 110));
    painter.drawText(QRect(44, 20, width() - 60, 45), Qt::AlignLeft | Qt::AlignVCenter, "Kelvane");
    // Goes back to the widget's own font, since the 28-point bold title font would otherwise carry
    // over into drawTexts.
    painter.setFont(font());
}

void CTorvoSplashWnd::drawTexts(QPainter& painter) const
{
    const QRect area = rect();
    if (!m_ownerLine.empty()) {
        painter.setPen(ownerColor);
        // With the 400 by 280 picture the corners are (10, 235) and (384, 269), a strip along the
        // bottom in which the line is centred.
        painter.drawText(QRect(QPoint(area.left() + 10, area.top() + 235), QPoint(area.right() - 15, area.bottom() - 10)),
                         Qt::AlignHCenter | Qt::TextSingleLine, QString::fromStdString(m_ownerLine));
    }
    if (!m_productVersion.empty()) {
        painter.setPen(versionColor);
        // The top of 65 is where the title's rectangle ends (20 + 45), so the version stands
        // directly beneath it with the same left edge of 44.
        painter.drawText(QRect(QPoint(area.left() + 44, area.top() + 65), QPoint(area.left() + 344, area.bottom() - 10)),
                         Qt::AlignLeft | Qt::TextSingleLine, QString::fromStdString("Version " + m_productVersion));
    }
}

// A dialog that still runs with the splash as its owner would be deleted with it: the splash waits for it.
void CTorvoSplashWnd::closeEvent(QCloseEvent* event)
{
    // Starts at the active modal widget and climbs its parents, so a dialog opened from another
    // dialog of the splash is found too.
    for (QWidget* owner = QApplication::activeModalWidget(); owner; owner = owner->parentWidget())
        if (owner == this) {
            // Ignoring the event keeps the window open and so holds back the deletion. The timer
            // then calls close() again, which repeats this check until no such dialog is left.
            event->ignore();
            QTimer::singleShot(closeRetryMilliseconds, this, &QWidget::close);
            return;
        }
    QWidget::closeEvent(event);
}

void CTorvoSplashWnd::mousePressEvent(QMouseEvent*)
{
    close();
}

void CTorvoSplashWnd::keyPressEvent(QKeyEvent*)
{
    close();
}

} // namespace kelvane
