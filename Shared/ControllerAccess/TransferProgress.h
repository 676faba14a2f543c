#pragma once
// While a command waits on a controller: a window with a Cancel button that keeps painting, shown when the wait
// lasts. The command asks cancelled() as its transfers move (and about once a second when nothing moves).

#include <QString>

#include <memory>

class QProgressDialog;

namespace kvshared {

class TransferProgress {
public:
    // No window without a widget application.
    explicit TransferProgress(const QString& caption);
    ~TransferProgress();
    TransferProgress(const TransferProgress&) = delete;
    TransferProgress& operator=(const TransferProgress&) = delete;

    // Serves the windows' events, then answers whether the user pressed Cancel. The first call after the start
    // or a pause starts the time after which the window shows.
    bool cancelled();
    // Hides the window while the command asks the user something.
    void pause();

private:
    void showArrow(bool shown);

    std::unique_ptr<QProgressDialog> m_window;
    bool m_waiting = false;
    bool m_arrowShown = false;
};

} // namespace kvshared
