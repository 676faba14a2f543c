#pragma once
// A data declaration of a module. No line of a colour-change file makes one; a model built over this one
// (with another ParseLine) may, and the containers keep and search them.

#include "Shared/ColourChangeModel/CLomar_Item.h"

namespace kvcolourchange {

class CLomar_Data : public CLomar_Item {
public:
    // The declared type name, such as "robtarget".
    virtual std::u16string GetTypeName() const = 0;
    // 0 when the line is this declaration.
    virtual int ParseString(std::u16string_view line) = 0;

protected:
    explicit CLomar_Data(int type) : CLomar_Item(type) {}
};

} // namespace kvcolourchange
