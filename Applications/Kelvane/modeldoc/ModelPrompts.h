#pragma once
// How the program model of an open document asks the user: through the application's prompt service, or the
// error stream where there is none. Without it the model's refusals (an external axis not in use, too many
// events) were dropped and a command seemed to work while changing nothing.

#include "Shared/LomarModel/ILomarPrompts.h"

namespace kelvane {

class ModelPrompts : public ILomarPrompts {
public:
    int MessageBox(const std::string& text, const std::string& caption, UINT style) override;
    void Beep() override;
};

} // namespace kelvane
