// The main of test programs that draw with OpenGL: each runs under a virtual X server of its own.

#include "Platform/Testing/VirtualDisplay.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!testing_support::VirtualDisplay::IsUnderOne())
        return testing_support::VirtualDisplay::RunAgainUnderOne(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
