#pragma once
// The side machine: converts the program files of a robot on a side machine.

#include "Components/Process/TorvoSideAndTopMachines/CMachine.h"

namespace torvosideandtopmachines {

class CSideMachine : public CMachine<CSideMachine, TORVOSIDEANDTOPMACHINESLib::ISideMachine> {};

} // namespace torvosideandtopmachines
