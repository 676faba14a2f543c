#pragma once
// The window of the trace window control: a report list with a picture for each line's type, the application
// and the line, filling the window. Rows are only ever appended; a left click selects nothing.

#include <QWidget>

class QTreeWidget;

namespace torvotracewnd {

class TraceListWidget : public QWidget {
public:
    // Column 0 holds the picture, 1 the application, 2 the line.
    static constexpr int pictureColumn = 0;
    static constexpr int applicationColumn = 1;
    static constexpr int messageColumn = 2;
    static constexpr int pictureWidth = 21;
    // Each row keeps its picture's number (0 information, 1 warning, 2 error, 3 empty) under this role.
    static constexpr int pictureRole = Qt::UserRole;

    explicit TraceListWidget(QWidget* parent);

    // Appends a row and scrolls it into view.
    void addLine(const std::u16string& application, const std::u16string& line, long type);
    QTreeWidget* list() const { return m_list; }

    static int pictureFor(long type);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget* m_list;
};

} // namespace torvotracewnd
