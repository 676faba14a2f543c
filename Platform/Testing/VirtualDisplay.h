#pragma once
// A program that draws with OpenGL needs an X server: it runs itself again under a virtual one, with Qt on X.
// Under the sanitizers leaks are not looked for: Xvfb's GL driver is unloaded before LeakSanitizer reports, so its
// few allocations cannot be told apart by module and would fail every run; memory errors still are.

namespace testing_support {

class VirtualDisplay {
public:
    // Whether this run is the one under the virtual server.
    static bool IsUnderOne();
    // Runs the program again, with its arguments, under a virtual server in this process's place; returns only
    // when that cannot be started, having said why, with the exit code to end with.
    static int RunAgainUnderOne(int argc, char** argv);
};

} // namespace testing_support
