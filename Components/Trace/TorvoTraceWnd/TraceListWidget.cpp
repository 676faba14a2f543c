/*
 * Shows trace lines in a tree widget that fills the control, with pictures painted in code instead
 * of loaded. addLine turns a line's type into a picture number, which both selects the icon and is
 * kept on the row. resizeEvent shares the width out among the columns, and an event filter on the
 * list's viewport swallows left clicks before the list can select a row.
 */
#include "Components/Trace/TorvoTraceWnd/TraceListWidget.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>

#include <array>

namespace torvotracewnd {

namespace {

constexpr int pictureSize = 16;
constexpr int initialApplicationWidth = 150;
constexpr int initialMessageWidth = 500;
// At this width or less the columns keep their widths.
constexpr int smallestResizedWidth = 100;

// The mark is painted over the disc with the same painter, which has no pen at that point; a mark
// made of lines has to set one.
QPixmap disc(const QColor& colour, const std::function<void(QPainter&)>& mark)
{
    QPixmap picture(pictureSize, pictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(1, 1, 14, 14);
    mark(painter);
    return picture;
}

// Information, warning, error, and the empty picture of any other type.
const std::array<QIcon, 4>& pictures()
{
    // Built on the first call and then shared by all rows. A QPixmap needs a running QApplication,
    // so the icons cannot be constants set up at program start.
    static const std::array<QIcon, 4> icons = [] {
        const QIcon information(disc(QColor(30, 90, 200), [](QPainter& painter) {
            painter.setBrush(Qt::white);
            painter.drawRect(7, 7, 2, 6);
            painter.drawRect(7, 3, 2, 2);
        }));
        QPixmap triangle(pictureSize, pictureSize);
        triangle.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is made into an icon.
            QPainter painter(&triangle);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(240, 200, 0));
            painter.drawPolygon(QPolygon({QPoint(8, 1), QPoint(15, 15), QPoint(1, 15)}));
            painter.setBrush(Qt::black);
            painter.drawRect(7, 6, 2, 5);
            painter.drawRect(7, 12, 2, 2);
        }
        const QIcon error(disc(QColor(200, 30, 30), [](QPainter& painter) {
            painter.setPen(QPen(Qt::white, 2));
            painter.drawLine(5, 5, 11, 11);
            painter.drawLine(11, 5, 5, 11);
        }));
        QPixmap empty(pictureSize, pictureSize);
        empty.fill(Qt::transparent);
        return std::array<QIcon, 4>{information, QIcon(triangle), error, QIcon(empty)};
    }();
    return icons;
}

} // namespace

TraceListWidget::TraceListWidget(QWidget* parent) : QWidget(parent), m_list(new QTreeWidget(this))
{
    m_list->setObjectName("traceList");
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSortingEnabled(false);
    m_list->setIconSize(QSize(pictureSize, pictureSize));
    m_list->setHeaderLabels({QString(), "Application", "Message"});
    m_list->header()->setStretchLastSection(false);
    // The style's minimum would widen the picture column and narrow application columns.
    m_list->header()->setMinimumSectionSize(1);
    m_list->setColumnWidth(pictureColumn, pictureWidth);
    m_list->setColumnWidth(applicationColumn, initialApplicationWidth);
    m_list->setColumnWidth(messageColumn, initialMessageWidth);
    // Mouse events of a scrolling view go to its viewport, so a filter on m_list itself would not
    // see them.
    m_list->viewport()->installEventFilter(this);
    setFocusProxy(m_list);
    m_list->setGeometry(rect());
}

int TraceListWidget::pictureFor(long type)
{
    // The result indexes the four pictures, so it must stay within 0 to 3: 2 gives 2, while 99 and
    // -1 both give 3.
    return type >= 0 && type <= 2 ? static_cast<int>(type) : 3;
}

void TraceListWidget::addLine(const std::u16string& application, const std::u16string& line, long type)
{
    // Constructing the item with the list as parent appends it as the last row and gives the list
    // ownership.
    auto* item = new QTreeWidgetItem(m_list);
    const int picture = pictureFor(type);
    item->setIcon(pictureColumn, pictures()[static_cast<std::size_t>(picture)]);
    item->setData(pictureColumn, pictureRole, picture);
    item->setText(applicationColumn, QString::fromStdU16String(application));
    item->setText(messageColumn, QString::fromStdU16String(line));
    m_list->scrollToItem(item);
}

void TraceListWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_list->setGeometry(0, 0, width(), height());
    if (width() <= smallestResizedWidth)
        return;
    // The three columns add up to the window's width. At 101, the application gets (101 - 21) / 4
    // = 20 and the message 101 - 20 - 21 = 60; at 1000, the quarter of 244 is capped at 150 and
    // the message gets 829.
    const int applicationWidth = std::min((width() - pictureWidth) / 4, initialApplicationWidth);
    m_list->setColumnWidth(applicationColumn, applicationWidth);
    m_list->setColumnWidth(messageColumn, width() - applicationWidth - pictureWidth);
}

bool TraceListWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends a double click in place of the second press, so both kinds have to be caught. Other
    // buttons still reach the list.
    const bool isPress = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (isPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace torvotracewnd
