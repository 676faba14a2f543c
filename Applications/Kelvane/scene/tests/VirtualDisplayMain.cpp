// The graphic window needs OpenGL on an X server: the program runs itself again under a virtual one, with Qt
// on X, unless it already is.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    if (std::getenv("KELVANE_VIRTUAL_DISPLAY") == nullptr) {
        setenv("KELVANE_VIRTUAL_DISPLAY", "1", 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        std::vector<char*> command{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                                   const_cast<char*>("-screen 0 1280x1024x24")};
        command.insert(command.end(), argv, argv + argc);
        command.push_back(nullptr);
        execvp(command.front(), command.data());
        std::perror("xvfb-run");
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
