#pragma once
// What the graphic view shows of the pick or the selection: the main frame's information bar answers.

#include <string>

namespace kvmath {
class CVector3;
}

namespace kelvane {

class CLomarEventData;
class CLomarRobtarget;
class CLomar_SetBrush;
class CLomar_SetCCStart;

class IInfoBar {
public:
    virtual ~IInfoBar() = default;
    // No value only clears the fields.
    virtual void ShowRobtarget(const CLomarRobtarget* value, const std::string& routine) = 0;
    // The alias is the brush table's text for the brush, empty without a table.
    virtual void ShowEventData(const CLomarEventData* value, const std::string& routine, const std::string& alias) = 0;
    virtual void ShowSetBrush(const CLomar_SetBrush* instruction, const std::string& routine,
                              const std::string& alias) = 0;
    virtual void ShowCCPosition(const CLomar_SetCCStart* instruction, const std::string& type) = 0;
    // The workpiece's name and the point under the pointer, in millimetres.
    virtual void ShowWorkpiece(const std::string& path, const kvmath::CVector3& position) = 0;
};

} // namespace kelvane
