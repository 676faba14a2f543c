#pragma once
// The main program's document manager: File New always makes a program, with the first template.

#include "Platform/App/CDocManager.h"

namespace kelvane {

class CKelvaneDocManager : public platform::app::CDocManager {
public:
    void OnFileNew() override;
};

} // namespace kelvane
