// A window that draws with OpenGL needs an X server: the program runs itself again under a virtual one, with Qt
// on X, unless it already is. Under the sanitizers leaks are not looked for: Xvfb's GL driver is unloaded
// before LeakSanitizer reports, so its few allocations cannot be told apart by module and would fail every
// case; memory errors still are.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    if (std::getenv("KELVANE_VIRTUAL_DISPLAY") == nullptr) {
        setenv("KELVANE_VIRTUAL_DISPLAY", "1", 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        if (const char* sanitizerOptions = std::getenv("ASAN_OPTIONS"))
            setenv("ASAN_OPTIONS", (std::string(sanitizerOptions) + ":detect_leaks=0").c_str(), 1);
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
