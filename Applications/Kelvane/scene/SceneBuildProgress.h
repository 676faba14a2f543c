#pragma once
// The window that shows a long scene build with its Cancel button; nothing shows for a quick build or without
// a widget application.

#include "Applications/Kelvane/scene/ISceneBuildProgress.h"

#include <QElapsedTimer>

#include <memory>

class QProgressDialog;

namespace kelvane {

class SceneBuildProgress : public ISceneBuildProgress {
public:
    explicit SceneBuildProgress(int movementCount);
    ~SceneBuildProgress() override;
    SceneBuildProgress(const SceneBuildProgress&) = delete;
    SceneBuildProgress& operator=(const SceneBuildProgress&) = delete;

    void StepPreparation() override;
    bool Step() override;
    bool ShowDrawing() override;
    bool StepDrawing() override;

private:
    // The bar counts each movement twice, made ready and drawn.
    void Advance();

    std::unique_ptr<QProgressDialog> m_window;
    QElapsedTimer m_sinceRefresh;
    int m_steps = 0;
};

} // namespace kelvane
