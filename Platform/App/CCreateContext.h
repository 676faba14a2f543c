#pragma once
// What a new child frame needs to build its views: the document they show, how to make the template's view,
// and the template.

#include <functional>

namespace platform::app {

class CDocument;
class CMultiDocTemplate;
class CView;

struct CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
    std::function<CView*()> m_pNewViewClass;
    CMultiDocTemplate* m_pNewDocTemplate = nullptr;
};

} // namespace platform::app
