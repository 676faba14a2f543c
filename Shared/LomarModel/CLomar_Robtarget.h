#pragma once

#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/CLomar_Data.h"

#include <memory>

namespace kelvane {

// A robtarget declaration; a new one is a local constant.
class CLomar_Robtarget : public CLomar_Data {
public:
    CLomar_Robtarget();
    // What a new declaration of that name and value text formats as, without making one.
    static std::string NewDeclarationText(const std::string& name, const std::string& valueText);
    // The declaration reading that text gives, made without reading it; null where the value's text would not
    // read back the way Format writes it.
    static std::unique_ptr<CLomar_Robtarget> FromNewDeclarationText(const std::string& name, const std::string& valueText);

    int ParseString(const std::string& line) override;
    void UpdateValueText() override;
    // 1 when the text reads as a robtarget, which then becomes the value; 0 and no change otherwise.
    virtual int SetValueText(const std::string& text);

    const CLomarRobtarget& GetValue() const { return m_value; }
    CLomarRobtarget& GetValue() { return m_value; }

private:
    CLomarRobtarget m_value;
};

} // namespace kelvane
