#pragma once
// A tab of the output window that lists messages pointing at program lines, one text line per record. A
// double-click on a record with a line, or the next-error key, opens the program text at that line.

#include "Applications/Kelvane/modeldoc/COutputError.h"
#include "Applications/Kelvane/shell/COutputPane.h"

#include <functional>
#include <memory>
#include <vector>

namespace kelvane {

class COutputErrorsWnd : public COutputPane {
public:
    using ProgramLineShower = std::function<void(const std::string& file, long line)>;

    explicit COutputErrorsWnd(ProgramLineShower showProgramLine, QWidget* parent = nullptr);

    // A record equal to one already listed is dropped.
    void AddError(std::unique_ptr<COutputError> record);
    void Clear() override;
    // Moves to the next record with a line, after the last one to the first; false when no record has one.
    bool GoToNextError();
    // The double-click on a text line (0-based).
    void OnDoubleClickLine(int lineIndex);

    int GetCurrentIndex() const { return m_nCurrent; }
    std::size_t GetRecordCount() const { return m_records.size(); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool isListed(const COutputError& record) const;
    void showRecord(int index);
    void selectLine(int index);

    ProgramLineShower m_showProgramLine;
    std::vector<std::unique_ptr<COutputError>> m_records;
    int m_nCurrent = -1;
    bool m_bSuppressDuplicates = true;
};

} // namespace kelvane
