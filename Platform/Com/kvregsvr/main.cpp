/*
 * Hands the arguments, without the program name, to the registration tool.
 */
#include "Platform/Com/kvregsvr/RegistrationTool.h"

#include <iostream>

int main(int argc, char** argv)
{
    return kvregsvr::RegistrationTool::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
