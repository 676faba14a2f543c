#pragma once
// Told of each movement the scene draws while the whole program is built, so that a large program shows how far
// the build has come and the user can stop it. The program's window answers; tests answer in its place.

namespace kelvane {

class ISceneBuildProgress {
public:
    virtual ~ISceneBuildProgress() = default;
    // One more movement drawn; false once the user has cancelled, and then the build stops.
    virtual bool Step() = 0;
};

} // namespace kelvane
