#pragma once
// A frame that a viewer draws in several redraws, one slice each, so that the window's events are served between
// them: the back buffer keeps what the slices before drew, and the window shows the frame only once it is whole.

namespace kvshared {

class IFrameSlices {
public:
    virtual ~IFrameSlices() = default;
    // Asked before a redraw: true when it goes on with the frame that the last redraw left unfinished in the back
    // buffer, which is then neither cleared nor drawn again; false when it begins a frame.
    virtual bool GoesOnWithFrame() = 0;
    // Asked after a redraw: true once the frame in the back buffer is whole, and the window may show it.
    virtual bool FrameIsWhole() = 0;
    // A frame stopped partway: its next slice is still to be drawn.
    virtual bool AwaitsNextSlice() const = 0;
    // Asked after a redraw that left the frame unfinished: true when the viewer is to ask for the next slice itself,
    // from the event loop; false when whoever drives the slices asks.
    virtual bool WantsNextSlice() = 0;
    // Nothing the last whole frame was drawn for has changed since (its scene, camera, size, render settings and
    // background), and no frame is partway: a window exposed now may be shown that frame again rather than drawn anew.
    virtual bool ShowsLastWholeFrame() const = 0;
};

} // namespace kvshared
