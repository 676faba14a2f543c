#pragma once
// The base of what a document hands its views with an update hint; a view finds out what it got with
// dynamic_cast, so a hint of an unexpected kind is ignored rather than misread.

namespace platform::app {

class CObject {
public:
    virtual ~CObject() = default;
};

} // namespace platform::app
