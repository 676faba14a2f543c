#pragma once
// A controller's LIST reply as entries, in the order the server sent them. Lines of no known form are passed
// over, and so are the folder's own "." and "..". An entry whose name no folder can hold (a slash, "..", a CR or
// a NUL in it) is left out: no step may ask for it or write it; its name goes to unplainNames, for the caller to
// tell the user what was not transferred.

#include "Components/Transfer/TorvoFTP/TransferEntry.h"

#include <string>
#include <string_view>
#include <vector>

namespace torvoftp {

class RemoteListing {
public:
    static std::vector<TransferEntry> entriesOf(std::string_view listing,
                                                std::vector<std::string>* unplainNames = nullptr);
};

} // namespace torvoftp
