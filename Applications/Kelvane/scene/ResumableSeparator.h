#pragma once

#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoSubNode.h>

namespace kelvane {

// A separator over many groups drawn one after the other (a program's modules, a module's routines), through which a
// frame drawn in slices goes on where the last slice stopped: a slice leaves out each child that the slices before
// drew whole, one by one, and draws on from the stop. Coin's separator ends its children's traversal at the first
// child a slice leaves out, so every slice drew all the children before the stop again, and a frame's slices
// together cost the square of the scene. The names and markers of the routines' kept drawings below it are
// gathered and drawn together. Written to files as a plain separator.
class ResumableSeparator : public SoSeparator {
    SO_NODE_HEADER(ResumableSeparator);

public:
    static void initClass();
    ResumableSeparator();
    static ResumableSeparator* New(const char* name);

    void GLRenderBelowPath(SoGLRenderAction* action) override;

protected:
    ~ResumableSeparator() override = default;
    const char* getFileFormatName() const override;
};

} // namespace kelvane
