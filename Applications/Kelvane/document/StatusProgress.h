#pragma once
// The status bar's progress indicator of one long piece of work, under its label: opened at 0, moved to each
// percentage done, and removed when the work ends, also when it ends by an error.

#include <string>

namespace kelvane {

class IFrameBars;

class StatusProgress {
public:
    StatusProgress(IFrameBars& bars, std::string label);
    ~StatusProgress();
    StatusProgress(const StatusProgress&) = delete;
    StatusProgress& operator=(const StatusProgress&) = delete;

    void Set(int percent);

    // The steps a parser reports: -1 opens the indicator at 0, -2 removes it, any other value moves it.
    static void Step(IFrameBars& bars, const std::string& label, int step);

private:
    IFrameBars& m_bars;
    std::string m_label;
};

} // namespace kelvane
