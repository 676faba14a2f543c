#pragma once
// A view of the program document: told of every change of the model, in the order the changes happen.

namespace kelvane {

class CHint;

class ILomarView {
public:
    virtual ~ILomarView() = default;
    virtual void OnUpdate(int hintNumber, CHint& hint) = 0;
};

} // namespace kelvane
