#pragma once
// Small program texts for the geometry and event tests, parsed by the real model.

#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/tests/ModelTextHost.h"

#include <memory>
#include <string>
#include <vector>

namespace model_testing {

// "CONST robtarget name:=[[x,y,z],[1,0,0,0],[0,0,0,0],[9E9,...,conveyor]]"
std::string RobtargetLine(const std::string& name, double x, double y, double z, double conveyor = 9E9);
// A module with the declarations and one routine "path" holding the instructions, parsed.
std::unique_ptr<ModelTextHost> ParsedProgram(const std::vector<std::string>& declarations,
                                             const std::vector<std::string>& instructions);
std::vector<std::string> ReadDataLines(const std::string& name);
std::string ReadDataText(const std::string& name);
kelvane::CLomarRobtarget TargetAt(double x, double y, double z, double conveyor = 9E9);

} // namespace model_testing
