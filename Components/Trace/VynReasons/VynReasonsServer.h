#pragma once
// The reasons server program: registration on -RegServer and -UnregServer, else serving Reasons and Language
// objects until 5 seconds after the last one has gone.

#include "Platform/Com/local/LocalServerMain.h"

namespace vynreasons {

class VynReasonsServer : public com::LocalServerMain {
public:
    VynReasonsServer();
};

} // namespace vynreasons
