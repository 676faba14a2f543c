#pragma once
// Told of each movement the scene draws while the whole program is built, so that a large program shows how far
// the build has come and the user can stop it. The program's window answers; tests answer in its place.

namespace kelvane {

class ISceneBuildProgress {
public:
    virtual ~ISceneBuildProgress() = default;
    // One more movement made ready before the build draws any (its path events linked into the model): a large
    // program spends a while on these too. The user's Cancel is seen at the build's first step.
    virtual void StepPreparation() {}
    // One more movement drawn; false once the user has cancelled, and then the build stops.
    virtual bool Step() = 0;
    // The build is done and the graphics system is to draw the scene, which for a large one takes a while of its
    // own: true when the progress shows, and then says so, with its Cancel, until it goes.
    virtual bool ShowDrawing() = 0;
    // The drawing has come a stretch further; false once the user has cancelled, and then the drawing stops. Asked
    // from inside a frame: it says what it knows and serves no events.
    virtual bool StepDrawing() = 0;
};

} // namespace kelvane
