#pragma once
// A window's placement as one profile string of ten numbers: flags, show command, minimised x and y,
// maximised x and y, normal left, top, right, bottom ("%lu, %lu, %li, %li, %li, %li, %li, %li, %li, %li").

#include "Platform/WinTypes.h"

#include <QRect>

#include <string>

class QWidget;

namespace kelvane {

class CWindowPlacement {
public:
    CWindowPlacement() { Reset(); }

    // Length 44, flags 2 (restore to maximised), show command 1, every position 0.
    void Reset();
    // The window's placement; without a window the record is reset.
    void Store(const QWidget* window);
    // Applies a complete placement with a normal rectangle; one that lies off every screen is moved onto the
    // primary screen. An incomplete or empty one is not applied.
    void Restore(QWidget* window) const;
    void Save(const std::string& section, const std::string& entry) const;
    // False for an empty string. Missing numbers repeat the last one read.
    bool Load(const std::string& section, const std::string& entry, const std::string& defaultText = {});
    // 6 (minimise) gives 2, 3 and 2 stay, every other value gives 1.
    static UINT MapShowCommand(UINT showCommand);

    // The stored form.
    std::string text() const;
    // Reads the stored form; false for an empty one.
    bool parse(const std::string& stored);

    UINT length;
    UINT flags;
    UINT showCmd;
    LONG minX, minY, maxX, maxY;
    LONG normalLeft, normalTop, normalRight, normalBottom;

private:
    bool isApplicable() const;
    static QRect onScreen(const QRect& normal);

    // All ten numbers were in the stored text.
    bool m_complete = false;
};

} // namespace kelvane
