#pragma once
// The dispensing plug-in's bead data for the program model: each beaddata declaration the model reads is parsed,
// and its value written back, by an object of the plug-in server ("TorvoBeadix.BeadData"). Without the server the
// model has no bead data, and the commands that edit a bead have nothing to edit.

#include "Shared/LomarModel/ILomarBeadDataServer.h"

namespace kelvane {

class BeadixBeadDataServer : public ILomarBeadDataServer {
public:
    std::unique_ptr<ILomarBeadData> CreateBeadData() override;
};

} // namespace kelvane
