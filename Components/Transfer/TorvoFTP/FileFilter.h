#pragma once
// The file filter of the transfer server: patterns such as "*.prg;*.sys;*.mod" matched against a name's
// extension (from its last "." on, the whole name without one), without regard to case. Hidden and system
// entries, "." and ".." never pass; folders always do.

#include "Components/Transfer/TorvoFTP/TransferEntry.h"

#include <string_view>

namespace torvoftp {

class FileFilter {
public:
    // The command's walk: patterns split at every ";" as they are.
    static bool PassesFilter(std::string_view filter, const TransferEntry& entry);
    // Whether name is of a type the command's filter takes, whatever its entry is.
    static bool PassesNameFilter(std::string_view filter, std::string_view name);
    // The list: blanks around each pattern do not count, so "*.prg; *.mod" works like "*.prg;*.mod".
    static bool AcceptEntry(std::string_view filter, const TransferEntry& entry);

private:
    static bool isListable(const TransferEntry& entry);
    static bool matchesPattern(std::string_view pattern, std::string_view extension);
};

} // namespace torvoftp
