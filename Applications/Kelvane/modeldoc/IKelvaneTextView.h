#pragma once
// Marks the text view of a program document, so that the document can tell its text frame from other frames
// without knowing the view's class.

namespace kelvane {

class IKelvaneTextView {
public:
    virtual ~IKelvaneTextView() = default;
};

} // namespace kelvane
