#pragma once
// A controller's LIST reply as entries, in the order the server sent them. Lines of no known form are passed
// over.

#include "Components/Transfer/TorvoFTP/TransferEntry.h"

#include <string_view>
#include <vector>

namespace torvoftp {

class RemoteListing {
public:
    static std::vector<TransferEntry> entriesOf(std::string_view listing);
};

} // namespace torvoftp
