#pragma once
// The options sheet: its pages in one scrolling row of tabs. Every page is filled before it opens; OK reads
// every page back and stays open on the first page that holds a value it refuses.

#include <QDialog>

#include <vector>

class QTabWidget;

namespace kelvane {

class COptionsPage;

class COptionsSheet : public QDialog {
public:
    COptionsSheet(const QString& caption, QWidget* parent);

    // The sheet owns the page.
    void AddPage(COptionsPage* page);
    int exec() override;
    void accept() override;

private:
    QTabWidget* m_tabs;
    std::vector<COptionsPage*> m_pages;
};

} // namespace kelvane
