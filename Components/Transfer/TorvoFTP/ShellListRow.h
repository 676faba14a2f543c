#pragma once
// One row of the shell list: its four column texts and its kind, and the order of rows under a sort state
// (2 x column + 0 ascending, 1 descending); folders come first in ascending order and last in descending order,
// whatever the column.

#include "Components/Transfer/TorvoFTP/TransferEntry.h"

#include <string>

namespace torvoftp {

struct ShellListRow {
    static constexpr int folderKind = -1;
    static constexpr int fileKind = 1;

    std::string name;
    std::string size;
    std::string type;
    std::string modified;
    int kind = fileKind;

    bool isFolder() const { return kind == folderKind; }
    const std::string& column(int index) const;

    static ShellListRow InsertRow(const TransferEntry& entry);
    // Negative when left goes before right.
    static int CompareRows(const ShellListRow& left, const ShellListRow& right, int sortState);
    static std::string folderTypeText();
    static std::string typeTextOf(const std::string& name);
};

} // namespace torvoftp
