#pragma once
// The splash window: a picture with the registered owner and the product version, always on top, closed by
// its time-out, a click or a key.

#include <QWidget>

#include <string>

namespace kelvane {

class CTorvoSplashWnd : public QWidget {
public:
    // The window deletes itself when it closes.
    CTorvoSplashWnd(int timeoutMilliseconds, std::string productVersion);

    // "Registered to: <owner>".
    const std::string& ownerLine() const { return m_ownerLine; }
    // The user's full name from the account, else "Preferred Customer".
    static std::string registeredOwner();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void drawPicture(QPainter& painter) const;
    void drawTexts(QPainter& painter) const;

    std::string m_ownerLine;
    std::string m_productVersion;
};

} // namespace kelvane
