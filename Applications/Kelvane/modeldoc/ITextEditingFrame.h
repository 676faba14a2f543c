#pragma once
// Everything the main frame offers the documents and views, for the classes that stand for the whole frame:
// the main frame itself, what the application lends in its place, and NoFrame. Documents and views depend on
// the small interfaces alone, handed to them in FrameLinks.

#include "Applications/Kelvane/modeldoc/IApplicationState.h"
#include "Applications/Kelvane/modeldoc/IBrushDocuments.h"
#include "Applications/Kelvane/modeldoc/IChangeLogger.h"
#include "Applications/Kelvane/modeldoc/IEditorSettings.h"
#include "Applications/Kelvane/modeldoc/IFrameBars.h"
#include "Applications/Kelvane/modeldoc/IOutputWindow.h"

namespace kelvane {

class ITextEditingFrame : public IApplicationState,
                          public IOutputWindow,
                          public IChangeLogger,
                          public IFrameBars,
                          public IEditorSettings,
                          public IBrushDocuments {};

} // namespace kelvane
