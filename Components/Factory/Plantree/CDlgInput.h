#pragma once
// The small question for one name: a caption, a label and the answer. The same object asked again starts
// with the previous answer, which so becomes the proposal for the next question.

#include <string>

namespace torvoplantree {

class CDlgInput {
public:
    // False when the user cancelled; m_strInput then keeps what it held.
    bool DoModal();

    std::string m_strCaption;
    std::string m_strLabel;
    std::string m_strInput;
};

} // namespace torvoplantree
