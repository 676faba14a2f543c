#pragma once
// The top machine: converts the program files of a robot on a top machine.

#include "Components/Process/TorvoSideAndTopMachines/CMachine.h"

namespace torvosideandtopmachines {

class CTopMachine : public CMachine<CTopMachine, TORVOSIDEANDTOPMACHINESLib::ITopMachine> {};

} // namespace torvosideandtopmachines
