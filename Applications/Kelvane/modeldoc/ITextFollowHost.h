#pragma once
// What the following of a program's text needs of the document that owns the text control.

namespace TextpaneLib {
struct ISourceDocument;
}

namespace kelvane {

class ITextFollowHost {
public:
    virtual ~ITextFollowHost() = default;

    // The control's document; throws the control's error when the control offers none.
    virtual TextpaneLib::ISourceDocument& SourceDocument() const = 0;
    // The document's modified flag follows the control's modified state.
    virtual void UpdateModifiedFlag() = 0;
    // The user's edits are followed in the running program while a view is active, not while it starts or ends.
    virtual bool FollowsUserEdits() const = 0;
};

} // namespace kelvane
