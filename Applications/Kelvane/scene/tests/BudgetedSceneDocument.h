#pragma once
// A scene document whose builds are counted and may be cancelled, with the memory its scene may take set by the
// test.

#include "Applications/Kelvane/scene/ISceneBuildProgress.h"
#include "Applications/Kelvane/scene/tests/TestSceneDocument.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace scene_test {

// Cancels at the given step (1 the first movement); counts every step it was told of, and every movement made
// ready before them.
struct CountingProgress : kelvane::ISceneBuildProgress {
    CountingProgress(int& steps, int& prepared, int cancelAt)
        : m_steps(steps), m_prepared(prepared), m_cancelAt(cancelAt)
    {
    }
    void StepPreparation() override { ++m_prepared; }
    bool Step() override { return ++m_steps != m_cancelAt; }
    bool ShowDrawing() override { return false; }
    bool StepDrawing() override { return true; }
    int& m_steps;
    int& m_prepared;
    int m_cancelAt;
};

class BudgetedSceneDocument : public TestSceneDocument {
public:
    using TestSceneDocument::TestSceneDocument;
    std::uint64_t m_availableBytes = std::numeric_limits<std::uint64_t>::max();
    int m_cancelAt = 0;
    // The movements made ready and built, and the movements each build set out to build.
    int m_prepared = 0;
    int m_steps = 0;
    std::vector<int> m_progressTotals;

protected:
    std::unique_ptr<kelvane::ISceneBuildProgress> NewBuildProgress(int movementCount) override
    {
        m_progressTotals.push_back(movementCount);
        return std::make_unique<CountingProgress>(m_steps, m_prepared, m_cancelAt);
    }
    std::uint64_t SceneMemoryAvailable() const override { return m_availableBytes; }
};

} // namespace scene_test
