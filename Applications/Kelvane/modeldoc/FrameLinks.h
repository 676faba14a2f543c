#pragma once
// What the application lends a document (and the views over it) of its main frame, one small interface each.
// A link left empty answers as if there were no main window, so a document made without links, as in tests,
// behaves as the program does before its main window exists.

#include "Applications/Kelvane/modeldoc/NoFrame.h"

#include <memory>

namespace kelvane {

struct FrameLinks {
    std::shared_ptr<IApplicationState> application;
    std::shared_ptr<IOutputWindow> outputWindow;
    std::shared_ptr<IChangeLogger> changeLog;
    std::shared_ptr<IFrameBars> bars;
    std::shared_ptr<IEditorSettings> editorSettings;
    std::shared_ptr<IBrushDocuments> brushDocuments;

    // Every link to the one object.
    static FrameLinks Of(const std::shared_ptr<ITextEditingFrame>& frame)
    {
        return {frame, frame, frame, frame, frame, frame};
    }

    // The links with every empty one answering as without a main window.
    FrameLinks Completed() const
    {
        const FrameLinks noFrame = Of(std::make_shared<NoFrame>());
        return {either(application, noFrame.application),       either(outputWindow, noFrame.outputWindow),
                either(changeLog, noFrame.changeLog),           either(bars, noFrame.bars),
                either(editorSettings, noFrame.editorSettings), either(brushDocuments, noFrame.brushDocuments)};
    }

private:
    template <class Link>
    static std::shared_ptr<Link> either(const std::shared_ptr<Link>& link, const std::shared_ptr<Link>& otherwise)
    {
        return link ? link : otherwise;
    }
};

} // namespace kelvane
