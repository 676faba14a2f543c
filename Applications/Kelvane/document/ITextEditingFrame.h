#pragma once
// Everything the main frame offers the documents and views, for the classes that stand for the whole frame:
// the main frame itself, what the application lends in its place, and NoFrame. Documents and views depend on
// the small interfaces alone, handed to them in FrameLinks.

#include "Applications/Kelvane/document/IApplicationState.h"
#include "Applications/Kelvane/document/IBrushDocuments.h"
#include "Applications/Kelvane/document/IChangeLogger.h"
#include "Applications/Kelvane/document/IEditorSettings.h"
#include "Applications/Kelvane/document/IFrameBars.h"
#include "Applications/Kelvane/document/IOutputWindow.h"

namespace kelvane {

class ITextEditingFrame : public IApplicationState,
                          public IOutputWindow,
                          public IChangeLogger,
                          public IFrameBars,
                          public IEditorSettings,
                          public IBrushDocuments {};

} // namespace kelvane
